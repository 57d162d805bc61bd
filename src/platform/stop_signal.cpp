/*
 * Turns SIGINT and SIGTERM into a flag the program can poll.
 */
#include "platform/stop_signal.h"

#include <atomic>
#include <csignal>

namespace zk {

namespace {

std::atomic<bool> g_stop{false};
std::atomic<int> g_signal{0};

extern "C" void onStopSignal(int sig) {
    // Stored before the flag, so whoever sees this handler's flag finds the number.
    g_signal = sig;
    g_stop = true;
}

}  // namespace

void stopOnSignals() {
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
}

bool stopRequested() { return g_stop; }
int stopSignal() { return g_signal; }
void requestStop() { g_stop = true; }

}  // namespace zk
