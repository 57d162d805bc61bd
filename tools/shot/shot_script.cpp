/*
 * Turns a picture script into checked lines and plays them through the functions of a ScriptHost.
 * parse() checks each command's argument count and values before anything runs, so runLine() can
 * index its arguments freely. run() then goes line by line: the first line that fails ends it with
 * the line's number and the reason in error_, while `quit` or a stop request ends it as a success.
 * Commands not built in go to the host's game command. runGameTime() serves both `wait` here and
 * the game's `until`.
 */
#include "shot_script.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "game_commands.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/number_text.h"
#include "platform/stop_signal.h"
#include "platform/text_lines.h"
#include "platform/keys.h"
#include "platform/ui.h"

namespace shot {

namespace {

struct Arity {
    const char* command;
    size_t args;
};
// parse() lets an entry here win over a game command of the same name. Each entry needs its branch
// in runLine(), or the line falls through to the host's game command.
constexpr Arity kCommands[] = {{"wait", 1},  {"frames", 1}, {"press", 2}, {"release", 2},
                               {"click", 1}, {"ui", 1},     {"shot", 1},  {"quit", 0}, {"key", 1}};

/// The keys a script taps by name.
std::optional<zk::Key> keyNamed(const std::string& name) {
    static const std::pair<const char*, zk::Key> kNames[] = {
        {"enter", zk::Key::Enter}, {"space", zk::Key::Space}, {"tab", zk::Key::Tab},   {"backtab", zk::Key::BackTab},
        {"left", zk::Key::Left},   {"right", zk::Key::Right}, {"up", zk::Key::Up},     {"down", zk::Key::Down},
        {"escape", zk::Key::Escape}};
    for (const auto& [n, k] : kNames)
        if (name == n) return k;
    return std::nullopt;
}

// The bounds of a script's numbers: a day of game time, a million frames, a screen's pixels.
constexpr double kMaxWaitSeconds = 86400;
constexpr int64_t kMaxFrames = 1'000'000;
constexpr double kMaxPixel = 16384;

/// Why an argument of a built-in command does not read; empty when it does.
std::string argumentProblem(const ScriptLine& line) {
    const std::string& c = line.command;
    // `quit` has no arguments, so `a` falls back to the command's name instead of indexing an
    // empty list. The arity was checked before, so the other built-in commands do have a first
    // argument.
    const std::string& a = line.args.empty() ? c : line.args[0];
    if (c == "wait") return zk::readReal(a, 0, kMaxWaitSeconds) ? "" : zk::realProblem(c, a, 0, kMaxWaitSeconds);
    if (c == "frames") return zk::readWhole(a, 0, kMaxFrames) ? "" : zk::wholeProblem(c, a, 0, kMaxFrames);
    if (c == "key" && !keyNamed(a)) return "key: '" + a + "' is no key (enter, space, tab, backtab, arrows, escape)";
    if (c == "press" || c == "release")
        for (const std::string& pixel : line.args)
            if (!zk::readReal(pixel, 0, kMaxPixel)) return zk::realProblem(c, pixel, 0, kMaxPixel);
    return "";
}

// The bounds are left open because parse() has already held the value to its command's own range.
double realArg(const ScriptLine& line, size_t i) { return zk::readReal(line.args[i], -HUGE_VAL, HUGE_VAL).value_or(0); }

/// The camera whose picture is on screen: the enabled one with the highest depth.
zk::Camera* cameraSeen() {
    zk::Camera* best = nullptr;
    // With >=, the later of two cameras at equal depth wins: depths 0, 1, 1 give the third.
    for (zk::Camera* c : zk::Camera::allEnabled())
        if (c->gameObject()->activeInHierarchy() && (!best || c->depth() >= best->depth())) best = c;
    return best;
}

/// Where an object shows: a UI element by its rectangle, a scene object through the camera.
std::optional<zk::Vec2> screenPoint(const zk::GameObject* o) {
    if (zk::UiPlacement ui = zk::uiPlacement(o)) return ui.toScreen().apply(ui.rect.center());
    zk::Camera* cam = cameraSeen();
    if (!cam) return std::nullopt;
    const zk::Vec3 p = cam->worldToScreenPoint(o->position());
    // At or behind the camera the projected x and y name no place in the picture.
    if (p.z <= 0) return std::nullopt;
    return zk::Vec2(p.x, p.y);
}

}  // namespace

bool runGameTime(const std::function<void()>& frame, const std::function<double()>& gameTime, double seconds,
                 const std::function<bool()>& done) {
    const double end = gameTime() + seconds;
    // A cap on frames, so that a game clock standing still cannot hang the run: 30 seconds allow
    // 30 * 480 + 2 = 14402 frames. The 1e-6 below keeps rounding in the summed frame times from
    // costing an extra frame.
    const long maxFrames = static_cast<long>(seconds * 60 * 8) + 2;
    for (long i = 0; i < maxFrames && gameTime() < end - 1e-6 && !zk::stopRequested(); ++i) {
        // Tested before the frame, so a moment already there returns without running one.
        if (done && done()) return true;
        frame();
    }
    return false;
}

bool ShotScript::parse(const std::string& text) {
    // A failed parse leaves the lines before the bad one in place, so run() should follow only a
    // parse that returned true.
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    for (int n = 1; std::getline(in, raw); ++n) {
        std::istringstream words(raw);
        ScriptLine line;
        line.number = n;
        if (!(words >> line.command) || line.command[0] == '#') continue;
        // Words split at white space, so an argument cannot hold a space. A # after the command is
        // an argument too: `wait 3 # pause` is refused for having three.
        for (std::string w; words >> w;) line.args.push_back(w);
        std::optional<size_t> arity = GameCommands::arity(line.command);
        for (const Arity& a : kCommands)
            if (line.command == a.command) arity = a.args;
        if (!arity) return fail(line, "unknown command '" + line.command + "'");
        if (line.args.size() != *arity)
            return fail(line, "'" + line.command + "' takes " + std::to_string(*arity) + " argument(s)");
        if (std::string why = argumentProblem(line); !why.empty()) return fail(line, why);
        if (std::string why = GameCommands::argumentProblem(line); !why.empty()) return fail(line, why);
        lines_.push_back(line);
    }
    return true;
}

bool ShotScript::load(const std::string& path) {
    std::vector<std::string> lines;
    if (!zk::readTextLines(path, lines, error_)) return false;
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    if (parse(text)) return true;
    error_ = path + ": " + error_;
    return false;
}

// Returns false so that a caller can record the fault and leave in one statement.
bool ShotScript::fail(const ScriptLine& line, const std::string& why) {
    error_ = "line " + std::to_string(line.number) + ": " + why;
    return false;
}

bool ShotScript::run(const ScriptHost& host) {
    bool quit = false;
    for (const ScriptLine& line : lines_) {
        // A stop still returns true; the caller has to ask stopRequested() itself to tell it from
        // a finished script.
        if (zk::stopRequested()) break;
        if (!runLine(line, host, quit)) return false;
        if (quit) break;
    }
    return true;
}

bool ShotScript::runLine(const ScriptLine& line, const ScriptHost& host, bool& quit) {
    const std::string& c = line.command;
    if (c == "quit") {
        quit = true;
    } else if (c == "wait") {
        // The result says nothing here: without a `done` test it is false however the wait ended.
        runGameTime(host.frame, host.gameTime, realArg(line, 0));
    } else if (c == "frames") {
        const int64_t n = zk::readWhole(line.args[0], 0, kMaxFrames).value_or(0);
        for (int64_t i = 0; i < n && !zk::stopRequested(); ++i) host.frame();
    } else if (c == "press" || c == "release") {
        // The pointer stays down after `press` until a `release`, so a `wait` between the two
        // holds it.
        const float x = static_cast<float>(realArg(line, 0)), y = static_cast<float>(realArg(line, 1));
        if (c == "press")
            zk::pointer().press(x, y);
        else
            zk::pointer().release(x, y);
        host.frame();
    } else if (c == "click") {
        const zk::GameObject* o = zk::find(line.args[0]);
        if (!o) return fail(line, "no active object named '" + line.args[0] + "'");
        std::optional<zk::Vec2> at = screenPoint(o);
        if (!at) return fail(line, "'" + line.args[0] + "' is not on screen");
        // Down and up get a frame each, so the game can see both. The point is worked out once, so
        // the release lands there even if the object has moved.
        zk::pointer().press(at->x, at->y);
        host.frame();
        zk::pointer().release(at->x, at->y);
        host.frame();
    } else if (c == "ui") {
        const zk::GameObject* o = zk::find(line.args[0]);
        // Clicks the button directly, without the pointer, so its place on screen plays no part,
        // unlike `click`.
        zk::Button* b = o ? o->getComponent<zk::Button>() : nullptr;
        if (!b) return fail(line, "no active button named '" + line.args[0] + "'");
        if (!b->click()) return fail(line, "the button '" + line.args[0] + "' cannot be clicked now");
        host.frame();
    } else if (c == "key") {
        // Down in one frame, up in the next, as a quick tap.
        zk::keys().tap(*keyNamed(line.args[0]));
        // Both frames of the tap run here, so the next line starts with the key up again.
        host.frame();
        host.frame();
    } else if (c == "shot") {
        const std::string why = host.writeShot(line.args[0]);
        if (!why.empty()) return fail(line, "cannot write " + line.args[0] + ": " + why);
    } else {
        // The host may leave gameCommand unset, and calling an empty std::function would throw.
        const std::string why = host.gameCommand ? host.gameCommand(line) : "no game to run it in";
        if (!why.empty()) return fail(line, why);
    }
    return true;
}

}  // namespace shot
