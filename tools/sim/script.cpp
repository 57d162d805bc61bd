/*
 * Plays a text script against a game session, one command a line. The whole file is read and
 * checked into steps before the first one runs, so a mistake on the last line stops the script
 * before any frame is played. runScript() then takes the steps in order until one fails, quit is
 * met or a stop is requested. checkScript() does the reading alone and needs no session.
 */
#include "script.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "game_session.h"
#include "platform/input.h"
#include "platform/number_text.h"
#include "platform/screen.h"
#include "platform/stop_signal.h"
#include "platform/text_lines.h"
#include "platform/ui.h"

namespace sim {

namespace {

// The bounds of a script's numbers: a day of game time, a million frames
// (hours of headless play), a screen's pixels.
constexpr double kMaxWaitSeconds = 86400;
constexpr int64_t kMaxFrames = 1'000'000;
constexpr double kMaxPixel = 16384;
constexpr double kMaxSlide = 1e6;

/// One checked line.
struct Step {
    std::string command;
    std::string name;  // click, ui, slide
    double x = 0, y = 0;  // wait: x seconds; press, release: the pixel; slide: x the value
    int64_t frames = 0;
};

/// Script pixels count from the top-left; the platform's from the bottom-left.
zk::Vec2 toPlatform(double x, double y) {
    // On a screen 720 pixels high, a script's y of 100 becomes 620.
    return {static_cast<float>(x), zk::screenSize().y - static_cast<float>(y)};
}

/// Reads one line into `step`; false with `why` when it does not read.
/// An empty command is a blank line or a comment.
bool parseLine(const std::string& text, Step& step, std::string& why) {
    std::istringstream in(text);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    // Words from the stream are never empty, so the first character exists. Only a leading # makes
    // a comment; one later in the line counts as an argument.
    if (w.empty() || w[0][0] == '#') return true;
    step.command = w[0];
    const struct {
        const char* command;
        size_t args;
    } arity[] = {{"wait", 1}, {"frames", 1}, {"press", 2}, {"release", 2}, {"click", 1},
                 {"ui", 1},   {"slide", 2},  {"dump", 0},  {"quit", 0}};
    bool known = false;
    for (const auto& a : arity)
        if (step.command == a.command) {
            known = true;
            // The command itself is a word too: slide takes 2 arguments, so 3 words. The indexing
            // of w[1] and w[2] further down relies on this check.
            if (w.size() != a.args + 1) {
                why = "'" + step.command + "' takes " + std::to_string(a.args) + " argument(s)";
                return false;
            }
        }
    if (!known) {
        why = "unknown command '" + step.command + "'";
        return false;
    }
    auto real = [&](const std::string& t, double min, double max, double& out) {
        const std::optional<double> v = zk::readReal(t, min, max);
        if (!v) why = zk::realProblem(step.command, t, min, max);
        // A number that does not read leaves 0 in the step and the reason in `why`.
        out = v.value_or(0);
        return v.has_value();
    };
    if (step.command == "wait") return real(w[1], 0, kMaxWaitSeconds, step.x);
    if (step.command == "frames") {
        const std::optional<int64_t> n = zk::readWhole(w[1], 0, kMaxFrames);
        if (!n) why = zk::wholeProblem("frames", w[1], 0, kMaxFrames);
        step.frames = n.value_or(0);
        return n.has_value();
    }
    if (step.command == "press" || step.command == "release")
        return real(w[1], 0, kMaxPixel, step.x) && real(w[2], 0, kMaxPixel, step.y);
    // dump and quit get this far with one word and keep an empty name.
    if (w.size() > 1) step.name = w[1];
    if (step.command == "slide") return real(w[2], -kMaxSlide, kMaxSlide, step.x);
    return true;
}

bool runFrames(GameSession& s, int64_t n) {
    // A stop request cuts the run short but is not a failure; the loop in runScript() sees the
    // same request and ends there.
    for (int64_t i = 0; i < n && !zk::stopRequested(); ++i) s.frame();
    return true;
}

bool runGameSeconds(GameSession& s, double seconds) {
    // The small slack keeps rounding in the summed frame times from costing one frame more than
    // asked.
    double end = s.engine().time().time + seconds - 1e-6;
    long guard = 0;
    while (s.engine().time().time < end && !zk::stopRequested()) {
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
    // The value's share of the slider's range: on a slider from 0 to 2, a value of 1 gives 0.5,
    // the middle of the rectangle. Values outside the range are clamped to an end when the target
    // point is made.
    float t = static_cast<float>((value - slider->minValue) / (slider->maxValue - slider->minValue));
    zk::Vec2 from = rect->center();
    zk::Vec2 to{rect->min.x + (rect->max.x - rect->min.x) * zk::clamp01(t), from.y};
    zk::EventSystem* events = zk::EventSystem::current();
    // The drag starts at the centre wherever the handle stands, and all three events go out
    // without a frame between them; runStep() runs one afterwards.
    events->pressAt(from);
    events->dragTo(to);
    events->releaseAt(to);
    return true;
}

/// Runs one checked step; false when it could not be done. `quit` is set by the quit command.
bool runStep(GameSession& s, const Step& step, bool& quit) {
    const std::string& cmd = step.command;
    if (cmd.empty()) return true;
    if (cmd == "quit") {
        quit = true;
        return true;
    }
    if (cmd == "dump") {
        std::printf("%s\n", s.dump().c_str());
        return true;
    }
    if (cmd == "wait") return runGameSeconds(s, step.x);
    if (cmd == "frames") return runFrames(s, step.frames);
    if (cmd == "press" || cmd == "release") {
        zk::Vec2 p = toPlatform(step.x, step.y);
        if (cmd == "press")
            zk::pointer().press(p.x, p.y);
        else
            zk::pointer().release(p.x, p.y);
        s.frame();
        return true;
    }
    if (cmd == "click") {
        // The point is taken once, so the release lands where the press did even if the object
        // moves in the frame between. Each half gets a frame of its own.
        auto at = driver::screenPointOf(zk::find(step.name));
        if (!at) return false;
        zk::pointer().press(at->x, at->y);
        s.frame();
        zk::pointer().release(at->x, at->y);
        s.frame();
        return true;
    }
    if (cmd == "ui") return s.drive().ui(step.name);
    // Only slide is left, as parseLine() turns unknown commands away. The frame runs even when the
    // slide could not be done.
    bool ok = slide(step.name, step.x);
    s.frame();
    return ok;
}

bool readSteps(const std::string& path, std::vector<std::string>& lines, std::vector<Step>& steps, std::string& why) {
    if (!zk::readTextLines(path, lines, why)) return false;
    // Blank lines and comments keep an empty step, so steps[i] belongs to lines[i] and i + 1 is
    // the line number in messages.
    steps.assign(lines.size(), Step{});
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string problem;
        if (!parseLine(lines[i], steps[i], problem)) {
            why = path + ":" + std::to_string(i + 1) + ": " + problem;
            return false;
        }
    }
    return true;
}

}  // namespace

std::string checkScript(const std::string& path) {
    std::vector<std::string> lines;
    std::vector<Step> steps;
    std::string why;
    // An empty answer means the script reads well.
    return readSteps(path, lines, steps, why) ? "" : why;
}

int runScript(GameSession& s, const std::string& path) {
    std::vector<std::string> lines;
    std::vector<Step> steps;
    std::string why;
    if (!readSteps(path, lines, steps, why)) {
        std::fprintf(stderr, "zarnok-sim: %s\n", why.c_str());
        return 2;
    }
    bool quit = false;
    // The result tells how far it came: 2 when the script did not read and nothing ran, 1 when a
    // step failed, 0 otherwise, a requested stop included.
    for (size_t i = 0; i < steps.size() && !quit && !zk::stopRequested(); ++i) {
        if (!runStep(s, steps[i], quit)) {
            std::fprintf(stderr, "zarnok-sim: %s:%zu: could not do \"%s\"\n", path.c_str(), i + 1, lines[i].c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace sim
