#include "script.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "args.h"
#include "game_session.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace sim {

namespace {

/// Script pixels count from the top-left; the platform's from the bottom-left.
zk::Vec2 toPlatform(double x, double y) {
    return {static_cast<float>(x), zk::screenSize().y - static_cast<float>(y)};
}

bool runFrames(GameSession& s, long n) {
    for (long i = 0; i < n; ++i) s.frame();
    return true;
}

bool runGameSeconds(GameSession& s, double seconds) {
    double end = s.engine().time().time + seconds - 1e-6;
    long guard = 0;
    while (s.engine().time().time < end) {
        // At time scale 0 game time never comes: stop after an hour of real time.
        if (++guard > 60L * 60 * 60) return false;
        s.frame();
    }
    return true;
}

bool slide(const std::string& name, double value) {
    zk::GameObject* o = zk::find(name);
    auto* slider = o ? o->getComponent<zk::Slider>() : nullptr;
    if (!slider || !slider->interactable || !zk::EventSystem::current()) return false;
    auto rect = zk::EventSystem::screenRectOf(o);
    if (!rect) return false;
    float t = static_cast<float>((value - slider->minValue) / (slider->maxValue - slider->minValue));
    zk::Vec2 from = rect->center();
    zk::Vec2 to{rect->min.x + (rect->max.x - rect->min.x) * zk::clamp01(t), from.y};
    zk::EventSystem* events = zk::EventSystem::current();
    events->pressAt(from);
    events->dragTo(to);
    events->releaseAt(to);
    return true;
}

}  // namespace

bool runScriptLine(GameSession& s, const std::string& text, bool& quit) {
    std::istringstream in(text);
    std::string cmd;
    if (!(in >> cmd) || cmd[0] == '#') return true;
    std::string a, b;
    in >> a >> b;
    auto number = [](const std::string& w) { return parseNumber(w); };
    if (cmd == "quit") {
        quit = true;
        return true;
    }
    if (cmd == "dump") {
        std::printf("%s\n", s.dump().c_str());
        return true;
    }
    if (cmd == "wait" && number(a)) return runGameSeconds(s, *number(a));
    if (cmd == "frames" && number(a)) return runFrames(s, static_cast<long>(*number(a)));
    if ((cmd == "press" || cmd == "release") && number(a) && number(b)) {
        zk::Vec2 p = toPlatform(*number(a), *number(b));
        if (cmd == "press")
            zk::pointer().press(p.x, p.y);
        else
            zk::pointer().release(p.x, p.y);
        s.frame();
        return true;
    }
    if (cmd == "click" && !a.empty()) {
        auto at = driver::screenPointOf(zk::find(a));
        if (!at) return false;
        zk::pointer().press(at->x, at->y);
        s.frame();
        zk::pointer().release(at->x, at->y);
        s.frame();
        return true;
    }
    if (cmd == "ui" && !a.empty()) {
        if (!s.drive().ui(a)) return false;
        return true;
    }
    if (cmd == "slide" && !a.empty() && number(b)) {
        bool ok = slide(a, *number(b));
        s.frame();
        return ok;
    }
    return false;
}

int runScript(GameSession& s, const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "zarnok-sim: cannot read the script %s\n", path.c_str());
        return 1;
    }
    std::string text;
    int lineNo = 0;
    bool quit = false;
    while (!quit && std::getline(file, text)) {
        ++lineNo;
        if (!runScriptLine(s, text, quit)) {
            std::fprintf(stderr, "zarnok-sim: %s:%d: could not do \"%s\"\n", path.c_str(), lineNo, text.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace sim
