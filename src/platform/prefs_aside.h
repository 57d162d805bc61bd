#pragma once
// Damaged stores set aside beside the store: each under a name of its own,
// numbered in the order they were found, the newest few kept.
#include <string>

namespace zk::prefs_aside {

// The journal files that go with a store (and with each copy set aside).
constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};

/// Moves a damaged store (and its journal files, so they stay a pair) to
/// "prefs.sqlite3.damaged-<number>-<UTC time>", the number one past the
/// highest kept; an earlier copy is never replaced. False when it could not be moved.
bool setAside(const std::string& path);

}  // namespace zk::prefs_aside
