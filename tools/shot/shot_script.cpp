#include "shot_script.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "game_commands.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace shot {

namespace {

struct Arity {
    const char* command;
    size_t args;
};
constexpr Arity kCommands[] = {{"wait", 1},  {"frames", 1}, {"press", 2}, {"release", 2},
                               {"click", 1}, {"ui", 1},     {"shot", 1},  {"quit", 0}};

std::optional<double> number(const std::string& s) {
    std::istringstream in(s);
    double v = 0;
    if (!(in >> v) || !in.eof()) return std::nullopt;
    return v;
}

/// The camera whose picture is on screen: the enabled one with the highest depth.
zk::Camera* cameraSeen() {
    zk::Camera* best = nullptr;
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
    if (p.z <= 0) return std::nullopt;
    return zk::Vec2(p.x, p.y);
}

}  // namespace

bool runGameTime(const std::function<void()>& frame, const std::function<double()>& gameTime, double seconds,
                 const std::function<bool()>& done) {
    const double end = gameTime() + seconds;
    const long maxFrames = static_cast<long>(seconds * 60 * 8) + 2;
    for (long i = 0; i < maxFrames && gameTime() < end - 1e-6; ++i) {
        if (done && done()) return true;
        frame();
    }
    return false;
}

bool ShotScript::parse(const std::string& text) {
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    for (int n = 1; std::getline(in, raw); ++n) {
        std::istringstream words(raw);
        ScriptLine line;
        line.number = n;
        if (!(words >> line.command) || line.command[0] == '#') continue;
        for (std::string w; words >> w;) line.args.push_back(w);
        std::optional<size_t> arity = GameCommands::arity(line.command);
        for (const Arity& a : kCommands)
            if (line.command == a.command) arity = a.args;
        if (!arity) return fail(line, "unknown command '" + line.command + "'");
        if (line.args.size() != *arity)
            return fail(line, "'" + line.command + "' takes " + std::to_string(*arity) + " argument(s)");
        const bool numeric = line.command == "wait" || line.command == "frames" || line.command == "press" ||
                             line.command == "release";
        for (const std::string& a : line.args)
            if (numeric && !number(a)) return fail(line, "'" + a + "' is not a number");
        lines_.push_back(line);
    }
    return true;
}

bool ShotScript::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        error_ = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

bool ShotScript::fail(const ScriptLine& line, const std::string& why) {
    error_ = "line " + std::to_string(line.number) + ": " + why;
    return false;
}

bool ShotScript::run(const ScriptHost& host) {
    bool quit = false;
    for (const ScriptLine& line : lines_) {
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
        runGameTime(host.frame, host.gameTime, *number(line.args[0]));
    } else if (c == "frames") {
        for (long i = 0; i < static_cast<long>(*number(line.args[0])); ++i) host.frame();
    } else if (c == "press" || c == "release") {
        const float x = static_cast<float>(*number(line.args[0])), y = static_cast<float>(*number(line.args[1]));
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
        zk::pointer().press(at->x, at->y);
        host.frame();
        zk::pointer().release(at->x, at->y);
        host.frame();
    } else if (c == "ui") {
        const zk::GameObject* o = zk::find(line.args[0]);
        zk::Button* b = o ? o->getComponent<zk::Button>() : nullptr;
        if (!b) return fail(line, "no active button named '" + line.args[0] + "'");
        if (!b->click()) return fail(line, "the button '" + line.args[0] + "' cannot be clicked now");
        host.frame();
    } else if (c == "shot") {
        if (!host.writeShot(line.args[0])) return fail(line, "cannot write " + line.args[0]);
    } else {
        const std::string why = host.gameCommand ? host.gameCommand(line) : "no game to run it in";
        if (!why.empty()) return fail(line, why);
    }
    return true;
}

}  // namespace shot
