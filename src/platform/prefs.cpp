// The preference store on SQLite. Reads come from a cache loaded at open;
// each write is one autocommit statement, so it is committed when it returns.
//
// Durability: WAL journal with synchronous=NORMAL. A commit is in the WAL
// file (handed to the kernel) before sqlite3_step returns, so a killed
// process loses nothing it was told was written; NORMAL still syncs around
// checkpoints, so even a power cut cannot damage the file (it may only drop
// the newest writes). Where WAL is not available the rollback journal is
// used with synchronous=FULL, its safe level.
#include "platform/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/log.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL)";
// The shape the store must have: name, declared type, not null, primary key.
constexpr const char* kShape =
    "SELECT lower(name), upper(type), \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClear = "DELETE FROM prefs";
constexpr const char* kLoad = "SELECT key, type, value FROM prefs";

// Long enough for a second copy of the game to finish its own write.
constexpr int kBusyTimeoutMs = 1000;

// Indexed by Prefs::Type.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

using Rows = std::vector<std::vector<std::string>>;

/// Runs fixed SQL (never anything from outside) and collects its rows as text.
int query(sqlite3* db, const char* sql, Rows& rows) {
    rows.clear();
    auto collect = [](void* out, int n, char** values, char**) -> int {
        auto& row = static_cast<Rows*>(out)->emplace_back();
        for (int i = 0; i < n; ++i) row.emplace_back(values[i] ? values[i] : "");
        return 0;
    };
    return sqlite3_exec(db, sql, collect, &rows, nullptr);
}

bool isSingle(const Rows& rows, std::string_view value) {
    return rows.size() == 1 && rows[0].size() == 1 && rows[0][0] == value;
}

std::string_view columnText(sqlite3_stmt* s, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string_view();
}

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

/// Moves a bad store (and its journal files, so they stay a pair) to
/// `<path>.damaged`, replacing an older one. False when it could not be moved.
bool setAside(const std::string& path) {
    const std::string aside = path + ".damaged";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::remove_all(aside + suffix, ec);
        const bool present = fs::symlink_status(path + suffix, ec).type() != fs::file_type::not_found;
        if (!present) {
            if (*suffix == '\0') return false;  // nothing there to set aside
            continue;
        }
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec && *suffix == '\0') return false;
    }
    return true;
}

}  // namespace

Prefs::~Prefs() { close(); }

bool Prefs::open(const std::string& path) {
    close();
    path_ = path;
    makeParentFolder(path);
    std::string why;
    OpenResult result = openFile(path, why);
    if (result == OpenResult::Damaged || result == OpenResult::CantOpen) {
        if (setAside(path)) {
            log((result == OpenResult::Damaged ? "Preference store damaged, starting empty: "
                                               : "Preference store cannot be opened, starting empty: ") + path);
            result = openFile(path, why);
        }
    }
    if (result == OpenResult::Ok) return true;
    log("Preference store unavailable (" + why + "), keeping preferences in memory for this run: " + path);
    return false;
}

void Prefs::close() {
    finalize();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    cache_.clear();
}

Prefs::OpenResult Prefs::openFile(const std::string& path, std::string& why) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult result = rc == SQLITE_OK ? OpenResult::Ok : OpenResult::CantOpen;
    if (result == OpenResult::Ok) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        result = checkIntact();
    }
    // Both checks only read: a bad file is set aside exactly as it was found.
    if (result == OpenResult::Ok) result = checkShape();
    if (result == OpenResult::Ok) result = configure();
    if (result == OpenResult::Ok) result = prepare();
    if (result == OpenResult::Ok) result = load();
    if (result == OpenResult::Ok) return result;
    why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    if (why == "not an error") why = "not a preference store";
    close();
    return result;
}

/// Only evidence about the file itself makes it "damaged"; a lock or a disk
/// error says nothing about the store, which is then left as it is.
Prefs::OpenResult Prefs::classify(int sqliteResult) {
    switch (sqliteResult & 0xff) {
        case SQLITE_OK: return OpenResult::Ok;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_ERROR: return OpenResult::Damaged;
        case SQLITE_CANTOPEN: return OpenResult::CantOpen;
        default: return OpenResult::Unavailable;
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
    return rows == expected ? OpenResult::Ok : OpenResult::Damaged;
}

Prefs::OpenResult Prefs::configure() {
    Rows rows;
    if (OpenResult r = classify(query(db_, "PRAGMA journal_mode = WAL", rows)); r != OpenResult::Ok) return r;
    const char* sync = isSingle(rows, "wal") ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
    if (OpenResult r = classify(sqlite3_exec(db_, sync, nullptr, nullptr, nullptr)); r != OpenResult::Ok) return r;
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

Prefs::OpenResult Prefs::load() {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, kLoad, -1, &s, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::string key(columnText(s, 0));
        if (auto value = readValue(s))
            cache_[key] = std::move(*value);
        else
            log("Preference store: skipped an entry with a bad type or value: " + key);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? OpenResult::Ok : classify(rc);
}

std::string Prefs::getString(const std::string& key, const std::string& def) const {
    auto it = cache_.find(key);
    return it != cache_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                 : def;
}

int Prefs::getInt(const std::string& key, int def) const {
    auto it = cache_.find(key);
    return it != cache_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : def;
}

float Prefs::getFloat(const std::string& key, float def) const {
    auto it = cache_.find(key);
    return it != cache_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : def;
}

void Prefs::setString(const std::string& key, const std::string& value) { write(key, value); }
void Prefs::setInt(const std::string& key, int value) { write(key, value); }
void Prefs::setFloat(const std::string& key, float value) { write(key, value); }

bool Prefs::hasKey(const std::string& key) const { return cache_.count(key) > 0; }

void Prefs::write(const std::string& key, const Value& v) {
    // SQLite keeps no NaN (it would store NULL), so such a value cannot be kept.
    if (const float* f = std::get_if<float>(&v); f && std::isnan(*f)) {
        log("Preference not saved, not a number: " + key);
        return;
    }
    cache_[key] = v;
    if (!db_) return;
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text(upsert_, 2, kTypeNames[v.index()], -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&v)) sqlite3_bind_int(upsert_, 3, *i);
    if (const float* f = std::get_if<float>(&v)) sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    if (const std::string* s = std::get_if<std::string>(&v))
        sqlite3_bind_text64(upsert_, 3, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
    run(upsert_, key);
}

void Prefs::deleteKey(const std::string& key) {
    cache_.erase(key);
    if (!db_) return;
    sqlite3_bind_text64(remove_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    run(remove_, key);
}

void Prefs::deleteAll() {
    cache_.clear();
    if (db_) run(clear_, "(all)");
}

void Prefs::beginBatch() {
    if (batchDepth_++ > 0 || !db_) return;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        log(std::string("Preference batch not started: ") + sqlite3_errmsg(db_));
}

void Prefs::endBatch() {
    if (--batchDepth_ > 0 || !db_ || sqlite3_get_autocommit(db_)) return;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log(std::string("Preferences not saved: ") + sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    ++commits_;
}

/// Steps a write to its commit; a failure is logged and the run goes on with the cache.
void Prefs::run(sqlite3_stmt* stmt, const std::string& what) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) log("Preference not saved: " + what + " (" + sqlite3_errmsg(db_) + ")");
    else if (sqlite3_get_autocommit(db_)) ++commits_;  // inside a batch, its end commits
}

std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/zarnok";
    const char* h = std::getenv("HOME");
    return std::string(h ? h : ".") + "/.local/share/zarnok";
}

}  // namespace zk
