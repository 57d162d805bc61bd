// The preference store on SQLite. Reads come from a cache loaded at open;
// a write goes to the cache, and then to the file as one commit with every
// key the file does not hold yet (a batch's writes wait for its end).
//
// Durability: the rollback journal with synchronous=FULL. A commit is in the
// main file (handed to the kernel) before sqlite3_step returns, so a killed
// process loses nothing it was told was written, and the journal is synced
// before the file is touched, so even a power cut cannot damage the store
// (it may only drop the newest write).
#include "platform/prefs.h"

#include <sqlite3.h>

#include <cmath>

#include "platform/log.h"
#include "platform/prefs_sql.h"

namespace zk {

namespace {
// Indexed by Prefs::Type.
constexpr const char* kTypeNames[] = {"int", "float", "string"};
}  // namespace

Prefs::~Prefs() { close(); }

void Prefs::close() {
    if (db_ && (!unsaved_.empty() || clearUnsaved_)) {
        sqlite3_busy_timeout(db_, prefs_sql::kCloseBusyMs);
        batchDepth_ = 0;
        flush();
    }
    closeDb();
    cache_.clear();
    unreadable_.clear();
    unsaved_.clear();
    clearUnsaved_ = false;
    writeFailing_ = false;
    batchDepth_ = 0;
    mode_ = Mode::Memory;
    lock_.release();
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
    unreadable_.erase(key);
    unsaved_.insert(key);
    flush();
}

void Prefs::deleteKey(const std::string& key) {
    cache_.erase(key);
    unreadable_.erase(key);
    unsaved_.insert(key);
    flush();
}

void Prefs::deleteAll() {
    cache_.clear();
    unreadable_.clear();
    unsaved_.clear();
    clearUnsaved_ = true;
    flush();
}

void Prefs::beginBatch() { ++batchDepth_; }

void Prefs::endBatch() {
    // A batch that outlived a close (or a reopen) of its store ends harmlessly.
    if (batchDepth_ > 0 && --batchDepth_ == 0) flush();
}

/// Writes every unsaved key at once; what fails stays unsaved for the next write.
void Prefs::flush() {
    if (!db_ || batchDepth_ > 0 || (unsaved_.empty() && !clearUnsaved_)) return;
    std::string why;
    const std::string what = unsaved_.size() == 1 && !clearUnsaved_ ? *unsaved_.begin() : "";
    if (!flushAll(why)) {
        // Once per spell of failures: a full disk would otherwise log every write.
        if (!writeFailing_)
            log(what.empty() ? "Preferences not saved (" + why + "), kept for the next save"
                             : "Preference not saved: " + what + " (" + why + "), kept for the next save");
        writeFailing_ = true;
        return;
    }
    if (writeFailing_) log("Preferences saved again: " + path_);
    writeFailing_ = false;
    unsaved_.clear();
    clearUnsaved_ = false;
    ++commits_;
}

/// One commit of every unsaved key: a single key is one statement, more are
/// one transaction; a transaction that cannot begin writes nothing.
bool Prefs::flushAll(std::string& why) {
    const bool single = unsaved_.size() == 1 && !clearUnsaved_;
    if (!single && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    bool ok = !clearUnsaved_ || step(clear_, why);
    for (auto k = unsaved_.begin(); ok && k != unsaved_.end(); ++k) {
        const std::string& key = *k;
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            sqlite3_bind_text64(remove_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            ok = step(remove_, why);
            continue;
        }
        const Value& v = it->second;
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text(upsert_, 2, kTypeNames[v.index()], -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&v)) sqlite3_bind_int(upsert_, 3, *i);
        if (const float* f = std::get_if<float>(&v)) sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        if (const std::string* s = std::get_if<std::string>(&v))
            sqlite3_bind_text64(upsert_, 3, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
        ok = step(upsert_, why);
    }
    if (single) return ok;
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (ok) why = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

/// Steps one write, ready for the next; `why` says what went wrong.
bool Prefs::step(sqlite3_stmt* stmt, std::string& why) {
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) why = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

}  // namespace zk
