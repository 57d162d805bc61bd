#pragma once
// A small runner for game scripts, one command a line, the same language the
// simulator's scripts use:
//   wait SECONDS     run frames until this much game time has passed
//   frames N         run N frames
//   press X Y        pointer down at pixel (X, Y), origin bottom-left
//   release X Y      pointer up there
//   click NAME       press and release at the named object's place on screen
//   ui NAME          click the named UI button through its button
//   shot FILE        write what the screen shows now as a PNG
//   quit             stop here
// and the game's own commands (game_commands.h): setup, autopilot, roll,
// select, until.
// Blank lines and lines starting with '#' are skipped.
#include <functional>
#include <string>
#include <vector>

namespace shot {

struct ScriptLine;

/// What a script needs from the game it drives.
struct ScriptHost {
    std::function<void()> frame;                         ///< one frame of fixed length
    std::function<double()> gameTime;                    ///< game seconds so far
    /// PNG of the screen now: empty when the whole file was written, else why not.
    std::function<std::string(const std::string&)> writeShot;
    /// Runs a game command (setup, until, ...): empty when done, else why not.
    std::function<std::string(const ScriptLine&)> gameCommand;
};

/// Runs `frame` until `seconds` of game time have passed or `done` holds
/// (checked before each frame). A paused game (time scale 0) would never get
/// there: real frames bound the run. True when `done` held.
bool runGameTime(const std::function<void()>& frame, const std::function<double()>& gameTime, double seconds,
                 const std::function<bool()>& done = {});

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
};

class ShotScript {
public:
    /// Reads a script; false with error() on a line it does not understand.
    bool parse(const std::string& text);
    bool load(const std::string& path);
    /// Runs every line; false with error() when a line fails (an object that is not there).
    bool run(const ScriptHost& host);
    const std::string& error() const { return error_; }
    const std::vector<ScriptLine>& lines() const { return lines_; }

private:
    bool runLine(const ScriptLine& line, const ScriptHost& host, bool& quit);
    bool fail(const ScriptLine& line, const std::string& why);

    std::vector<ScriptLine> lines_;
    std::string error_;
};

}  // namespace shot
