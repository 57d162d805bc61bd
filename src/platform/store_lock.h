#pragma once
/// One copy of the game per store: an advisory lock (flock) on a file beside
/// it, held while the store is open. The kernel drops it when the process
/// ends, however it ends, so a killed game never leaves a stale lock.
#include <string>

namespace zk {

class StoreLock {
public:
    enum class Result {
        Held,         ///< this process holds the lock
        InUse,        ///< another process holds it
        Unavailable,  ///< no lock file could be made (a read-only folder): nobody can write there either
    };

    StoreLock() = default;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock() { release(); }

    /// Takes the lock on `lockPath` without waiting.
    Result acquire(const std::string& lockPath);
    void release();

private:
    int fd_ = -1;
};

}  // namespace zk
