#include "platform/stop_signal.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace zk {

namespace {

std::atomic<bool> g_stop{false};
std::atomic<int> g_signal{0};
unsigned g_watchdog = kStopWatchdogSeconds;

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

void say(const char* text) {
    size_t n = 0;
    while (text[n]) ++n;
    if (write(STDERR_FILENO, text, n) < 0) return;  // nothing more to do about it in a handler
}

/// Ends the process by `sig` as if nobody had caught it (only calls safe in a handler).
[[noreturn]] void endBy(int sig) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(sig, &plain, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    _exit(128 + sig);
}

extern "C" void onStopSignal(int sig) {
    if (g_signal.exchange(sig) != 0) {
        say("stopping at once: a second stop signal\n");
        endBy(sig);
    }
    g_stop = true;
    if (g_watchdog > 0) alarm(g_watchdog);
}

extern "C" void onWatchdog(int) {
    if (g_signal == 0) return;  // an alarm of somebody else's: no stop was asked for
    say("stopping at once: the run did not end after the stop signal\n");
    endBy(g_signal);
}

void handle(int sig, void (*handler)(int)) {
    struct sigaction a {};
    a.sa_handler = handler;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    sigaction(sig, &a, nullptr);
}

}  // namespace

void stopOnSignals(unsigned watchdogSeconds) {
    g_watchdog = watchdogSeconds;
    for (int sig : kStopSignals) handle(sig, onStopSignal);
    handle(SIGALRM, onWatchdog);
}

bool stopRequested() { return g_stop; }
int stopSignal() { return g_signal; }
void requestStop() { g_stop = true; }

}  // namespace zk
