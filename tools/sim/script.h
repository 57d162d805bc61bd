#pragma once
// Scripts for the simulator: one command a line.
//   wait SECONDS      run game time
//   frames N          run N frames
//   press X Y         pointer down at a pixel of the 1280x720 screen (top-left origin)
//   release X Y       pointer up there
//   click NAME        press and release at the screen point of a named object
//   ui NAME           press the named button through the event system
//   slide NAME VALUE  move the named slider to VALUE as a drag would
//   dump              print the state as one JSON line
//   quit              stop
// Blank lines and lines starting with # are skipped. The whole script is
// read and checked before its first line runs: a line that does not read, a
// number out of its range, a file too large or a folder is a usage error.
#include <string>

namespace sim {

class GameSession;

/// Checks a script file whole; empty when every line reads, else the first
/// problem ("FILE:LINE: ...").
std::string checkScript(const std::string& path);
/// Runs a script file against a started session; 0 on success, 1 when a
/// command could not be carried out, 2 when the script does not read (the
/// line is reported on stderr). A stop signal ends it after the frame.
int runScript(GameSession& session, const std::string& path);

}  // namespace sim
