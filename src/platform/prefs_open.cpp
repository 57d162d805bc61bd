// Opening the preference store: the instance lock, the checks that tell a
// damaged file from one that merely cannot be opened or written now, the
// set-aside of a damaged file and the read-only fallback.
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prefs_aside.h"
#include "platform/prefs_sql.h"

namespace zk {

namespace prefs_sql {

int query(sqlite3* db, const char* sql, Rows& rows) {
    rows.clear();
    auto collect = [](void* out, int n, char** values, char**) -> int {
        auto& row = static_cast<Rows*>(out)->emplace_back();
        for (int i = 0; i < n; ++i) row.emplace_back(values[i] ? values[i] : "");
        return 0;
    };
    return sqlite3_exec(db, sql, collect, &rows, nullptr);
}

}  // namespace prefs_sql

namespace {

namespace fs = std::filesystem;
using namespace prefs_sql;

using prefs_aside::kJournals;

/// A value as the game wrote it, or nothing when the row was not written by us.
std::optional<Prefs::Value> readValue(sqlite3_stmt* s) {
    const std::string_view type = columnText(s, 1);
    const int stored = sqlite3_column_type(s, 2);
    if (type == "int" && stored == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(s, 2);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    } else if (type == "float" && stored == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(s, 2);
        if (std::isinf(v) || std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
    } else if (type == "string" && stored == SQLITE_TEXT) {
        return std::string(columnText(s, 2));
    }
    return std::nullopt;
}

void makeParentFolder(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
}

bool present(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

bool hasBytes(const std::string& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec) && fs::file_size(file, ec) > 0;
}

uint32_t word(const unsigned char* b, bool bigEndian) {
    return bigEndian ? uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]
                     : uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0];
}

/// True when a WAL left by an earlier version holds bytes but no sound
/// header: SQLite would skip it without a word, and the game kept in it
/// would be lost with it. A sound header has the magic, the version and its
/// own checksum.
bool walHeaderDamaged(const std::string& path) {
    if (!hasBytes(path + "-wal")) return false;
    std::ifstream in(path + "-wal", std::ios::binary);
    unsigned char h[32] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return true;
    const uint32_t magic = word(h, true);
    if ((magic & ~1u) != 0x377f0682u || word(h + 4, true) != 3007000u) return true;
    const bool bigEndian = magic & 1;
    uint32_t s0 = 0, s1 = 0;
    for (int i = 0; i < 24; i += 8) {
        s0 += word(h + i, bigEndian) + s1;
        s1 += word(h + i + 4, bigEndian) + s0;
    }
    return s0 != word(h + 24, true) || s1 != word(h + 28, true);
}

/// True when the file's header says WAL mode (its read and write versions are 2).
bool inWalMode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    return in.read(header, sizeof header) && header[18] == 2 && header[19] == 2;
}

void removeIfEmpty(const std::string& file) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(file, ec)) && fs::file_size(file, ec) == 0) fs::remove(file, ec);
}

/// A journal file this program cannot write (SQLite gives a new "-shm" the
/// store's mode, so a store once read-only leaves a read-only "-shm") is
/// given the store's own mode again; false when that is not possible.
bool journalsWritable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;  // a new store: its journals come with it
    for (const char* j : kJournals) {
        const std::string file = path + j;
        if (::access(file.c_str(), F_OK) != 0 || ::access(file.c_str(), W_OK) == 0) continue;
        if (::chmod(file.c_str(), st.st_mode & 07777) != 0 || ::access(file.c_str(), W_OK) != 0) return false;
    }
    return true;
}

/// Why the store cannot be written, or empty when it may be.
std::string whyUnwritable(const std::string& path) {
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return "the file is read-only";
    if (::access(folderOf(path).c_str(), F_OK) != 0) return "its folder cannot be made";
    if (::access(folderOf(path).c_str(), W_OK | X_OK) != 0) return "its folder is read-only";
    if (!journalsWritable(path)) return "its journal is read-only";
    return "";
}

/// Why a commit's journal cannot be written beside the store (a full disk,
/// a file-size limit), or empty when a first block of it can: a store that
/// could be read but never saved is opened read-only from the start.
std::string whyNoRoomForTheJournal(const std::string& path) {
    const std::string journal = path + "-journal";
    if (present(journal)) return "";  // SQLite rolls it back or reuses it
    const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return std::string("its journal cannot be made: ") + std::strerror(errno);
    const char block[512] = {};  // all zero: never taken for a journal to replay
    const bool written = ::write(fd, block, sizeof block) == static_cast<ssize_t>(sizeof block);
    const int error = errno;
    ::close(fd);
    ::unlink(journal.c_str());
    return written ? "" : std::string("no room for its journal: ") + std::strerror(error);
}

/// A path as an SQLite URI (every byte that could mean something there escaped).
std::string fileUri(const std::string& path) {
    std::error_code ec;
    const std::string abs = fs::absolute(path, ec).lexically_normal().string();
    std::string uri = "file://";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : abs) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

}  // namespace

bool Prefs::open(const std::string& path) {
    close();
    path_ = path;
    // A write past a file-size limit (ulimit -f) then fails as on a full disk,
    // and is told as such, instead of ending the game by SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    if (path.empty()) {
        log("Preference store: no data folder, keeping preferences in memory for this run");
        return false;
    }
    makeParentFolder(path);
    const StoreLock::Result lock = lock_.acquire(path + ".lock");
    if (lock == StoreLock::Result::InUse) {
        mode_ = Mode::InUse;
        log("Preference store in use by another copy of the game, keeping preferences in memory for this run: " + path);
        return false;
    }
    std::string why;
    OpenResult result = OpenResult::Unwritable;
    if (lock == StoreLock::Result::Held) {
        result = openFile(path, why);
        if (result == OpenResult::Damaged && prefs_aside::setAside(path)) {
            log("Preference store damaged, starting empty: " + path);
            result = openFile(path, why);
        }
    } else {
        // Without the lock another copy may be writing this store: it is read, never written.
        why = whyUnwritable(path);
        if (why.empty()) why = lock_.why();
    }
    if (result == OpenResult::Ok) {
        mode_ = Mode::File;
        return true;
    }
    if (result == OpenResult::Unwritable) {
        std::string readWhy;
        if (openReadOnly(path, lock == StoreLock::Result::Held, readWhy) == OpenResult::Ok) {
            mode_ = Mode::ReadOnly;
            log("Preference store cannot be written (" + why + "), reading it without saving this run: " + path);
            return true;
        }
    }
    log("Preference store unavailable (" + why + "), keeping preferences in memory for this run: " + path);
    return false;
}

Prefs::OpenResult Prefs::openFile(const std::string& path, std::string& why) {
    // A link to a file that is not there (a folder on a drive not mounted):
    // opening would make a new store wherever the link points.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec)) && !fs::exists(path, ec)) {
        why = "it is a link to a missing file";
        return OpenResult::Unusable;
    }
    if (fs::is_directory(path, ec)) {
        why = "a folder is in its place";
        return OpenResult::Unusable;
    }
    if (why = whyUnwritable(path); !why.empty()) return OpenResult::Unwritable;
    if (walHeaderDamaged(path)) {
        why = "its WAL is damaged";
        return OpenResult::Damaged;
    }
    // Journals this attempt makes and leaves empty when it fails (a full disk) go again.
    const bool hadWal = present(path + "-wal"), hadShm = present(path + "-shm"), hadJournal = present(path + "-journal");
    // A store an earlier version kept in WAL mode is read with the WAL's
    // index on the heap (exclusive locking), never through a mapped "-shm"
    // that another program could cut short under us.
    const bool walStore = hadWal || inWalMode(path);
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult result = classify(rc);
    if (result == OpenResult::Ok) {
        sqlite3_busy_timeout(db_, kOpenBusyMs);
        if (sqlite3_db_readonly(db_, "main") == 1) {
            why = "the file is read-only";
            closeDb();
            return OpenResult::Unwritable;
        }
        if (why = whyNoRoomForTheJournal(path); !why.empty()) {
            closeDb();
            return OpenResult::Unwritable;
        }
        if (walStore) result = classify(sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr));
    }
    if (result == OpenResult::Ok) result = checkIntact();
    // Both checks only read: a bad file is set aside exactly as it was found.
    if (result == OpenResult::Ok) result = checkShape();
    if (result == OpenResult::Ok) result = configure();
    // Out of WAL mode, the store is shared with other programs as any file is.
    if (result == OpenResult::Ok && walStore) {
        result = classify(sqlite3_exec(db_, "PRAGMA locking_mode = NORMAL", nullptr, nullptr, nullptr));
        if (fs::is_regular_file(fs::symlink_status(path + "-shm", ec))) fs::remove(path + "-shm", ec);
    }
    if (result == OpenResult::Ok) result = prepare();
    if (result == OpenResult::Ok) result = load();
    if (result == OpenResult::Ok) {
        sqlite3_busy_timeout(db_, kPlayBusyMs);
        return result;
    }
    why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    if (why == "not an error") why = "not a preference store";
    closeDb();
    cache_.clear();
    unreadable_.clear();
    if (!hadWal) removeIfEmpty(path + "-wal");
    if (!hadShm) removeIfEmpty(path + "-shm");
    if (!hadJournal) removeIfEmpty(path + "-journal");
    return result;
}

/// Reads a store that cannot be written, then lets the file go: nothing is
/// written to it this run. Held alone and without a journal to replay, it is
/// read as immutable, so SQLite makes no file beside it either.
Prefs::OpenResult Prefs::openReadOnly(const std::string& path, bool heldAlone, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        why = "no file";
        return OpenResult::Unusable;
    }
    // A journal left by a killed commit must be replayed (or rolled back)
    // first, and a store another copy may be writing is read under SQLite's
    // locks: read as immutable, the file could show half a commit.
    const bool immutable = heldAlone && !hasBytes(path + "-wal") && !hasBytes(path + "-journal");
    const std::string uri = fileUri(path) + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
    OpenResult result = classify(sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr));
    if (result == OpenResult::Ok) {
        sqlite3_busy_timeout(db_, kOpenBusyMs);
        result = checkIntact();
    }
    Rows rows;
    if (result == OpenResult::Ok) result = classify(query(db_, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", rows));
    if (result == OpenResult::Ok && !rows.empty()) result = checkShape();
    if (result == OpenResult::Ok && !rows.empty()) result = load();
    if (result != OpenResult::Ok) {
        why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        cache_.clear();
        unreadable_.clear();
    }
    closeDb();
    return result;
}

/// Only what SQLite read and found damaged makes the file "damaged"; a lock,
/// a missing permission, a full disk or a disk error says nothing about the
/// store, which is then left as it is.
Prefs::OpenResult Prefs::classify(int sqliteResult) {
    switch (sqliteResult & 0xff) {
        case SQLITE_OK: return OpenResult::Ok;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return OpenResult::Damaged;
        // Another program is writing: reading past its lock could see half a write.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM: return OpenResult::Unusable;
        default: return OpenResult::Unwritable;
    }
}

Prefs::OpenResult Prefs::checkIntact() {
    Rows rows;
    if (OpenResult r = classify(query(db_, "PRAGMA quick_check", rows)); r != OpenResult::Ok) return r;
    // A row whose type breaks the table's CHECK is skipped at load, like any other bad row.
    const bool intact = !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const auto& row) {
        return row.size() == 1 && (row[0] == "ok" || row[0] == "CHECK constraint failed in prefs");
    });
    return intact ? OpenResult::Ok : OpenResult::Damaged;
}

Prefs::OpenResult Prefs::checkShape() {
    Rows rows;
    if (OpenResult r = classify(query(db_, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", rows));
        r != OpenResult::Ok)
        return r;
    if (rows.empty()) return OpenResult::Ok;  // a new store: the table is made next
    if (!isSingle(rows, "table")) return OpenResult::Damaged;
    if (OpenResult r = classify(query(db_, kShape, rows)); r != OpenResult::Ok) return r;
    const Rows expected{{"key", "TEXT", "1", "1"}, {"type", "TEXT", "1", "0"}, {"value", "", "1", "0"}};
    if (rows != expected) return OpenResult::Damaged;
    // A trigger or a view would change what a read or a write does: not a file the game wrote.
    if (OpenResult r = classify(query(db_, "SELECT 1 FROM sqlite_schema WHERE type IN ('trigger', 'view')", rows));
        r != OpenResult::Ok)
        return r;
    return rows.empty() ? OpenResult::Ok : OpenResult::Damaged;
}

Prefs::OpenResult Prefs::configure() {
    Rows rows;
    // The rollback journal: each commit writes the main file itself, so the
    // file alone holds the whole store after every commit (a copy of it is a
    // backup), the journal lives only during a commit and holds a few pages
    // (a nearly full disk keeps saving), and there is no shared-memory index.
    // A store an earlier version kept in WAL mode moves back into its file here.
    if (OpenResult r = classify(query(db_, "PRAGMA journal_mode = DELETE", rows)); r != OpenResult::Ok) return r;
    if (!isSingle(rows, "delete")) return OpenResult::Unusable;
    if (OpenResult r = classify(sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr));
        r != OpenResult::Ok)
        return r;
    // Otherwise each write sets up (and tears down) a temporary pager: a
    // third of the cost of a write. Temporary data never has to outlive a crash.
    if (OpenResult r = classify(sqlite3_exec(db_, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr));
        r != OpenResult::Ok)
        return r;
    return classify(sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr));
}

Prefs::OpenResult Prefs::prepare() {
    int rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kRemove, -1, SQLITE_PREPARE_PERSISTENT, &remove_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kClear, -1, SQLITE_PREPARE_PERSISTENT, &clear_, nullptr);
    return classify(rc);
}

void Prefs::finalize() {
    for (sqlite3_stmt** s : {&upsert_, &remove_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void Prefs::closeDb() {
    finalize();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

Prefs::OpenResult Prefs::load() {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, kLoad, -1, &s, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::string key(columnText(s, 0));
        if (auto value = readValue(s))
            cache_[key] = std::move(*value);
        else if (unreadable_.insert(key).second)
            log("Preference store: skipped an entry with a bad type or value: " + key);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? OpenResult::Ok : classify(rc);
}

}  // namespace zk
