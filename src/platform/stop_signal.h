#pragma once
/// SIGINT, SIGTERM and SIGHUP (Ctrl-C, `timeout`, a logout, a closed
/// terminal) ask a run to stop. The handler only sets a flag; the frame loops
/// look at it and end the run as they would at its end, so the store keeps
/// its last commit and a tool's temporary store folder is removed. A run
/// that does not end (a frame hung in the GL driver never looks at the flag)
/// is ended by the signal itself: at once on a second stop signal, or by a
/// watchdog some seconds after the first. The store is safe either way: it
/// holds the last commit, as after any kill.
namespace zk {

/// Seconds a run has to end after the first stop signal.
inline constexpr unsigned kStopWatchdogSeconds = 5;

/// From now on SIGINT, SIGTERM and SIGHUP set the flag instead of killing the process.
void stopOnSignals(unsigned watchdogSeconds = kStopWatchdogSeconds);
/// A stop was asked for (by a signal or requestStop).
bool stopRequested();
/// The signal that asked for the stop; 0 for none or requestStop.
int stopSignal();
/// Asks for a stop as a signal would (safe in a signal handler).
void requestStop();

}  // namespace zk
