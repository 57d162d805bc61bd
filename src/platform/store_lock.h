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
        Unavailable,  ///< the lock cannot be taken (no lock file, or the file system refuses): nobody may write
    };

    /// The call that takes the lock, flock's shape. Tests put in one that
    /// fails as a file system without locks does.
    using LockCall = int (*)(int fd, int operation);

    StoreLock() = default;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock() { release(); }

    /// Takes the lock on `lockPath` without waiting.
    Result acquire(const std::string& lockPath);
    void release();
    /// Why the last acquire gave Unavailable.
    const std::string& why() const { return why_; }

    /// Null puts flock back.
    static void setLockCall(LockCall call);

private:
    int fd_ = -1;
    std::string why_;
};

}  // namespace zk
