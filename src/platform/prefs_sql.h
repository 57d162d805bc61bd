#pragma once
// What the preference store's two halves (opening the file, writing to it)
// share: the fixed SQL and a few small helpers over sqlite3.
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace zk::prefs_sql {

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

// Opening may wait a moment for another program's write to end: nobody is
// playing yet. A write during play never waits longer than a frame; what
// could not be written is kept for the next write.
constexpr int kOpenBusyMs = 1000;
constexpr int kPlayBusyMs = 10;
constexpr int kCloseBusyMs = 500;

using Rows = std::vector<std::vector<std::string>>;

/// Runs fixed SQL (never anything from outside) and collects its rows as text.
int query(sqlite3* db, const char* sql, Rows& rows);

inline bool isSingle(const Rows& rows, std::string_view value) {
    return rows.size() == 1 && rows[0].size() == 1 && rows[0][0] == value;
}

inline std::string_view columnText(sqlite3_stmt* s, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string_view();
}

}  // namespace zk::prefs_sql
