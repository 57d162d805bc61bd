// A stop signal ends a run: through its own loop when the loop looks at the
// flag; when it never does (a frame hung in a driver), at once on a second
// stop signal, or by the watchdog after the first.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/stop_signal.h"

namespace {

struct StopCase {
    const char* name;
    int first;
    int second;        // 0: none
    bool looks;        // the run's loop looks at the flag
    unsigned watchdog; // seconds
    int exitCode;      // the run's own exit (40 + the signal it saw), or -1
    int killedBy;      // the signal that ended it, or 0
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

/// In the child: tells the parent each time a signal woke it ("w"), never
/// returns. A run that looks ends by itself once the flag is up. The stop
/// signals are let in only while it waits, so none slips in between.
[[noreturn]] void run(const StopCase& c, int fd) {
    zk::stopOnSignals(c.watchdog);
    sigset_t stops, waiting;
    sigemptyset(&stops);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, sig);
    sigprocmask(SIG_BLOCK, &stops, &waiting);
    if (write(fd, "r", 1) != 1) _exit(2);
    for (;;) {
        sigsuspend(&waiting);
        if (c.looks && zk::stopRequested()) _exit(40 + zk::stopSignal());
        if (write(fd, "w", 1) != 1) _exit(2);
    }
}

bool readByte(int fd) {
    pollfd p{fd, POLLIN, 0};
    char ch;
    return poll(&p, 1, 60000) > 0 && read(fd, &ch, 1) == 1;
}

/// The child's end status; SIGKILL after a minute (a run that never ends).
int endOf(pid_t& child) {
    int status = 0;
    for (int i = 0; i < 600; ++i) {
        if (waitpid(child, &status, WNOHANG) == child) {
            child = -1;
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    child = -1;
    return status;
}

/// A child still running when a check gives up is killed with the test.
struct Reaped {
    pid_t& child;
    ~Reaped() {
        if (child <= 0) return;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
};

class StopSignal : public ::testing::TestWithParam<StopCase> {};

}  // namespace

TEST_P(StopSignal, TheRunEnds) {
    const StopCase& c = GetParam();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        run(c, fds[1]);
    }
    Reaped reaped{child};
    close(fds[1]);
    ASSERT_TRUE(readByte(fds[0])) << "the child never got ready";
    kill(child, c.first);
    if (c.second) {
        ASSERT_TRUE(readByte(fds[0])) << "the first signal never woke the child";
        kill(child, c.second);
    }
    const int status = endOf(child);
    close(fds[0]);
    if (c.killedBy) {
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        EXPECT_EQ(WTERMSIG(status), c.killedBy);
    } else {
        ASSERT_TRUE(WIFEXITED(status)) << "killed by " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    }
}

// A watchdog of 600 s never fires within the test: a run that ends did so by
// its loop or by the second signal.
INSTANTIATE_TEST_SUITE_P(
    Platform, StopSignal,
    ::testing::Values(StopCase{"TermThroughTheLoop", SIGTERM, 0, true, 600, 40 + SIGTERM, 0},
                      StopCase{"IntThroughTheLoop", SIGINT, 0, true, 600, 40 + SIGINT, 0},
                      StopCase{"HupThroughTheLoop", SIGHUP, 0, true, 600, 40 + SIGHUP, 0},
                      StopCase{"HungSecondTermAtOnce", SIGTERM, SIGTERM, false, 600, -1, SIGTERM},
                      StopCase{"HungSecondIntAtOnce", SIGTERM, SIGINT, false, 600, -1, SIGINT},
                      StopCase{"HungHupThenTermAtOnce", SIGHUP, SIGTERM, false, 600, -1, SIGTERM},
                      StopCase{"HungTermByTheWatchdog", SIGTERM, 0, false, 1, -1, SIGTERM},
                      StopCase{"HungHupByTheWatchdog", SIGHUP, 0, false, 1, -1, SIGHUP}),
    [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.name); });
