#pragma once
// A game played in a child process that reports lines on a pipe and is then
// killed with SIGKILL: the crash tests' way of stopping a game at any moment.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs.h"

namespace zk::test {

/// Where a killed game keeps its store: in memory where there is a memory
/// file system. A kill loses what the kernel was not handed, never what it
/// was, so the disk is not on trial; and its syncs, slow on a busy disk,
/// would move the moments the kills land on.
inline std::filesystem::path killedStoreFolder() {
    if (::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

/// The stored game's keys in one line, to compare what a killed game committed
/// with what the next start finds.
inline std::string storedGameLine(const zk::Prefs& p) {
    static const char* const keys[] = {"pawns_Blue", "pawns_Green", "pawns_Red", "pawns_Yellow", "currentColor", "player_Color"};
    std::string s;
    for (const char* k : keys) s += p.getString(k, "-") + "|";
    return s;
}

class KilledPlayer {
public:
    /// Forks; the child runs `play(fd)`, which writes its reports to fd and never returns.
    template <class Play>
    bool start(Play&& play) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        child_ = fork();
        if (child_ < 0) return false;
        if (child_ == 0) {
            close(fds[0]);
            play(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        fd_ = fds[0];
        return true;
    }

    /// Waits (a minute at most) until the child's first line has come, and keeps it.
    void awaitFirstLine() {
        char c;
        pollfd p{fd_, POLLIN, 0};
        while (reports_.find('\n') == std::string::npos && poll(&p, 1, 60000) > 0 && read(fd_, &c, 1) == 1)
            reports_ += c;
    }

    /// Kills the child, reaps it and returns all it reported.
    std::string killAndCollect() {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
        char chunk[4096];
        ssize_t n;
        while ((n = read(fd_, chunk, sizeof chunk)) > 0) reports_.append(chunk, static_cast<size_t>(n));
        close(fd_);
        return reports_;
    }

private:
    pid_t child_ = -1;
    int fd_ = -1;
    std::string reports_;
};

}  // namespace zk::test
