#pragma once
/// The preference store: strings, integers and floats by key, one type per
/// key, in SQLite. Every write is committed before the call returns, so a
/// killed process never loses an acknowledged write nor leaves a damaged
/// store. A store that cannot be opened or is damaged is reported in the log
/// and replaced by an empty one; the game goes on.
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace zk {

class Prefs {
public:
    enum class Type { Int, Float, String };
    using Value = std::variant<int, float, std::string>;

    Prefs() = default;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    ~Prefs();

    /// Opens (creating folders and file as needed) the store at `path`.
    /// Returns false when no file could be used (not even a fresh empty one,
    /// or the file is locked by another program); the store then lives in
    /// memory for this run.
    bool open(const std::string& path);
    void close();
    const std::string& path() const { return path_; }

    /// A read of a missing key, or of a key stored with another type, gives the default.
    std::string getString(const std::string& key, const std::string& def = "") const;
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;

    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    /// Groups writes: what is written while a Batch lives is committed
    /// together when the outermost Batch ends, so a killed process keeps all
    /// of it or none of it (a save of the whole board is one commit).
    class Batch {
    public:
        explicit Batch(Prefs& p) : prefs_(p) { prefs_.beginBatch(); }
        ~Batch() { prefs_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Prefs& prefs_;
    };

    /// How many commits reached the file so far (a web page copies the file
    /// to the browser's storage after each).
    long commits() const { return commits_; }

    /// Every key with its value (tools dump the store).
    const std::map<std::string, Value>& all() const { return cache_; }
    static Type typeOf(const Value& v) { return static_cast<Type>(v.index()); }

private:
    /// How an attempt to open the file went: a damaged file (or one that
    /// cannot be opened at all) is set aside; an unavailable one (locked,
    /// disk error) is left alone and the run goes on in memory.
    enum class OpenResult { Ok, Damaged, CantOpen, Unavailable };

    static OpenResult classify(int sqliteResult);
    OpenResult openFile(const std::string& path, std::string& why);
    OpenResult checkIntact();
    OpenResult checkShape();
    OpenResult configure();
    OpenResult load();
    void write(const std::string& key, const Value& v);
    void beginBatch();
    void endBatch();
    void run(sqlite3_stmt* stmt, const std::string& what);
    OpenResult prepare();
    void finalize();

    std::string path_;
    sqlite3* db_ = nullptr;  // null: the store lives in memory only
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::map<std::string, Value> cache_;  // reads never touch the disk
    int batchDepth_ = 0;
    long commits_ = 0;
};

/// The per-user data folder: $XDG_DATA_HOME/zarnok, else ~/.local/share/zarnok.
std::string defaultDataDir();

}  // namespace zk
