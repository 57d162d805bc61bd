#pragma once
/// The preference store: strings, integers and floats by key, one type per
/// key, in SQLite. Every write is committed before the call returns, so a
/// killed process never loses an acknowledged write nor leaves a damaged
/// store; after each commit the main file alone holds the whole store (a
/// rollback journal of a few pages lives only during the commit). Only a
/// file SQLite read and found damaged is set aside (and a new one started);
/// a file that cannot be opened is left as it is and the run goes on in
/// memory, and one that cannot be written is read and not saved.
/// One copy of the game at a time holds a store (`StoreLock`); a copy that
/// cannot take the lock reads the store and writes nothing to it.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "platform/store_lock.h"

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

    /// Where what the game writes goes.
    enum class Mode {
        Memory,    ///< nowhere: no file could be used (or none was opened); the store lives in memory
        File,      ///< the file
        ReadOnly,  ///< nowhere: the file was read, but it cannot be written (or its lock cannot be taken)
        InUse,     ///< nowhere: another copy of the game holds this store
    };

    /// Opens (creating folders and file as needed) the store at `path`. From
    /// then on the process ignores SIGXFSZ: a write past a file-size limit
    /// fails, and is told, as on a full disk.
    /// Returns false when no file could be read (not even a fresh empty one,
    /// the file is locked by another program, or another copy of the game
    /// has it); the store then lives in memory for this run.
    bool open(const std::string& path);
    /// Writes what is still unsaved (one last try) and closes the file.
    void close();
    const std::string& path() const { return path_; }
    Mode mode() const { return mode_; }
    /// True while what is written reaches the file: false in memory, read
    /// only, in use elsewhere, and while writes fail (a full disk).
    bool canSave() const { return mode_ == Mode::File && !writeFailing_ && !copyFailing_; }
    /// Where the file is copied on after each commit (a web page's copy into
    /// the browser's storage), whether the last copy failed: canSave() is
    /// false until a copy succeeds again.
    void setCopyFailing(bool failing) { copyFailing_ = failing; }

    /// A read of a missing key, or of a key stored with another type, gives the default.
    std::string getString(const std::string& key, const std::string& def = "") const;
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;

    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);

    bool hasKey(const std::string& key) const;
    /// True when the file holds an entry of `key` that could not be read (a
    /// type or value this store never writes): reads of it give the default,
    /// as if it were missing, until it is written again.
    bool isUnreadable(const std::string& key) const { return unreadable_.count(key) > 0; }
    void deleteKey(const std::string& key);
    void deleteAll();

    /// Groups writes: what is written while a Batch lives is committed
    /// together when the outermost Batch ends, so a killed process keeps all
    /// of it or none of it (a save of the whole board is one commit). A
    /// commit that fails keeps every unsaved key for the next one, so the
    /// file always holds the store as it was after some write, never a mix.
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
    /// How an attempt to open the file went. Only a damaged file is set
    /// aside; an unusable one (locked by another program, a link to nothing)
    /// is left alone and the run goes on in memory; an unwritable one is
    /// read without saving.
    enum class OpenResult { Ok, Damaged, Unusable, Unwritable };

    static OpenResult classify(int sqliteResult);
    OpenResult openFile(const std::string& path, std::string& why);
    OpenResult openReadOnly(const std::string& path, bool heldAlone, std::string& why);
    OpenResult checkIntact();
    OpenResult checkShape();
    OpenResult configure();
    OpenResult load();
    void closeDb();
    void write(const std::string& key, const Value& v);
    void beginBatch();
    void endBatch();
    void flush();
    bool flushAll(std::string& why);
    bool step(sqlite3_stmt* stmt, std::string& why);
    OpenResult prepare();
    void finalize();

    std::string path_;
    sqlite3* db_ = nullptr;  // null: nothing is written to a file
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::map<std::string, Value> cache_;  // reads never touch the disk
    std::set<std::string> unreadable_;    // keys of entries skipped at load
    std::set<std::string> unsaved_;       // keys whose value (or deletion) the file does not hold yet
    bool clearUnsaved_ = false;           // deleteAll not yet in the file
    bool writeFailing_ = false;           // the last commit failed
    bool copyFailing_ = false;            // the last copy beyond the file failed
    int batchDepth_ = 0;
    Mode mode_ = Mode::Memory;
    StoreLock lock_;
    long commits_ = 0;
};

/// The per-user data folder, as the XDG rules place it: $XDG_DATA_HOME/zarnok
/// when that is an absolute path, else $HOME/.local/share/zarnok, with the
/// home from the user database when HOME is not set. Empty when there is no home.
std::string defaultDataDir();

}  // namespace zk
