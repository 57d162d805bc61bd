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
// Blank lines and lines starting with # are skipped.
#include <string>

namespace sim {

class GameSession;

/// Runs a script file against a started session; 0 on success, 1 when a
/// command could not be carried out (the line is reported on stderr).
int runScript(GameSession& session, const std::string& path);
/// Runs one line; false when it failed. `quit` is set by the quit command.
bool runScriptLine(GameSession& session, const std::string& line, bool& quit);

}  // namespace sim
