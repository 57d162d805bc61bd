#pragma once
/// SIGINT and SIGTERM (Ctrl-C, `timeout`, a logout) ask a run to stop. The
/// handler only sets a flag; the frame loops look at it and end the run as
/// they would at its end, so the store keeps its last commit and a tool's
/// temporary store folder is removed.
namespace zk {

/// From now on SIGINT and SIGTERM set the flag instead of killing the process.
void stopOnSignals();
/// A stop was asked for (by a signal or requestStop).
bool stopRequested();
/// The signal that asked for the stop; 0 for none or requestStop.
int stopSignal();
/// Asks for a stop as a signal would (safe in a signal handler).
void requestStop();

}  // namespace zk
