/*
 * Takes an exclusive flock through a replaceable call and keeps the open descriptor as the mark of
 * ownership: fd_ is -1 unless the lock is held.
 */
#include "platform/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zk {

namespace {
StoreLock::LockCall lockCall = ::flock;
}  // namespace

void StoreLock::setLockCall(LockCall call) { lockCall = call ? call : ::flock; }

StoreLock::Result StoreLock::acquire(const std::string& lockPath) {
    // Any lock held before is dropped first, so a failed attempt leaves this object holding none.
    release();
    why_.clear();
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file left in a folder that is read-only now still locks.
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why_ = std::string("its lock file cannot be opened: ") + std::strerror(errno);
        return Result::Unavailable;
    }
    int rc;
    // LOCK_NB makes a taken lock fail at once; only an interrupting signal causes another try.
    do rc = lockCall(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::InUse;
        why_ = std::string("its lock cannot be taken: ") + std::strerror(error);
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Held;
}

void StoreLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

}  // namespace zk
