// zarnok-shot: renders the real game offscreen after a script and writes a PNG.
//
//   zarnok-shot --size 1280x720 [--data-dir DIR] [--script FILE] [--set KEY=VALUE ...]
//               [--scene NAME] [--seed N] [--frame-time S] [--quality auto|full|software] --out FILE.png
//
// Without a script the game starts with the tutorial flag off and runs 30
// seconds of game time before the picture is taken. Without --data-dir the
// store is a fresh one in a temporary folder, removed afterwards.
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop_game.h"
#include "audio/settings_values.h"
#include "platform/log.h"
#include "platform/number_text.h"
#include "platform/sdl/png_file.h"
#include "platform/stop_signal.h"
#include "platform/temporary_dir.h"
#include "game_commands.h"
#include "shot_script.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    int width = 1280, height = 720;
    std::string dataDir, script, out;
    bool ownDataDir = true;  // no --data-dir: a fresh temporary store
    std::string scene = "zarnok";
    std::vector<std::pair<std::string, std::string>> prefs;
    uint32_t seed = 1;
    float frameSeconds = 1.f / 60;  // real time of every frame; a slow device runs long ones
    zk::RenderQuality quality = zk::RenderQuality::Auto;
    bool verbose = false;
};

int usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "zarnok-shot: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: zarnok-shot --size WxH [--data-dir DIR] [--script FILE] [--set KEY=VALUE ...]\n"
                 "                   [--scene NAME] [--seed N] [--frame-time S] [--quality auto|full|software]\n"
                 "                   [--verbose] --out FILE.png\n"
                 "  Without --script: the game scene with the tutorial flag off, 30 s of game time.\n");
    return 2;
}

std::string storable(const std::string& key, const std::string& value);

bool parse(int argc, char** argv, Options& o, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                problem = a + " needs a value";
                return "";
            }
            return argv[++i];
        };
        if (a == "--size") {
            const std::string v = value();
            if (!zarnok::parseWindowSize(v, o.width, o.height))
                problem = "--size wants WIDTHxHEIGHT, each from 16 to 16384, e.g. 1280x720";
        } else if (a == "--data-dir") {
            o.dataDir = value();
            o.ownDataDir = false;
            if (problem.empty() && o.dataDir.empty()) problem = "--data-dir needs a folder";
        } else if (a == "--script") {
            o.script = value();
            if (problem.empty() && o.script.empty()) problem = "--script needs a file";
        } else if (a == "--scene") {
            o.scene = value();
        } else if (a == "--out") {
            o.out = value();
        } else if (a == "--seed") {
            const std::string v = value();
            const std::optional<int64_t> seed = zk::readWhole(v, 0, UINT32_MAX);
            if (problem.empty() && !seed) problem = zk::wholeProblem("--seed", v, 0, UINT32_MAX);
            o.seed = static_cast<uint32_t>(seed.value_or(1));
        } else if (a == "--set") {
            const std::string v = value();
            const size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                problem = "--set wants KEY=VALUE";
            else if (std::string why = storable(v.substr(0, eq), v.substr(eq + 1)); !why.empty())
                problem = why;
            else
                o.prefs.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--quality") {
            if (!zk::parseQuality(value(), o.quality)) problem = "--quality wants auto, full or software";
        } else if (a == "--frame-time") {
            // Far shorter frames would take hours to reach a moment of the game.
            const std::string v = value();
            const std::optional<double> seconds = zk::readReal(v, 0.001, 1);
            if (problem.empty() && !seconds) problem = zk::realProblem("--frame-time", v, 0.001, 1);
            o.frameSeconds = static_cast<float>(seconds.value_or(o.frameSeconds));
        } else if (a == "--verbose") {
            o.verbose = true;
        } else {
            problem = "unknown option " + a;
        }
        if (!problem.empty()) return false;
    }
    if (o.out.empty()) problem = "--out FILE.png is needed";
    return problem.empty();
}

/// A number that fits the store's 32-bit integers and floats.
std::optional<int64_t> storedInt(const std::string& v) { return zk::readWhole(v, INT32_MIN, INT32_MAX); }
std::optional<double> storedFloat(const std::string& v) { return zk::readReal(v, -FLT_MAX, FLT_MAX); }

/// Why `--set key=value` cannot be stored; empty when it can. A setting takes
/// only the values the settings panel can hold.
std::string storable(const std::string& key, const std::string& value) {
    if (const zarnok::SettingRange* r = zarnok::settingRange(key)) {
        const std::string what = "--set " + key;
        if (r->type == zk::Prefs::Type::Float)
            return zk::readReal(value, r->min, r->max) ? "" : zk::realProblem(what, value, r->min, r->max);
        const auto min = static_cast<int64_t>(r->min), max = static_cast<int64_t>(r->max);
        return zk::readWhole(value, min, max) ? "" : zk::wholeProblem(what, value, min, max);
    }
    // A number too large for the store's type would be kept as something else.
    const bool number = zk::readReal(value, -HUGE_VAL, HUGE_VAL).has_value();
    const bool whole = number && value.find_first_of(".eE") == std::string::npos;
    if ((whole && !storedInt(value)) || (number && !storedFloat(value)))
        return "--set " + key + ": " + value + " is too large for the store";
    return "";
}

/// Writes a checked value as the store's type it reads as: a setting as the
/// panel stores it; else an integer, a number with a point, or text.
void store(zk::Prefs& prefs, const std::string& key, const std::string& value) {
    const zarnok::SettingRange* r = zarnok::settingRange(key);
    if (r && r->type == zk::Prefs::Type::Float) return prefs.setFloat(key, static_cast<float>(*storedFloat(value)));
    if (const std::optional<int64_t> i = storedInt(value)) return prefs.setInt(key, static_cast<int>(*i));
    if (const std::optional<double> f = storedFloat(value)) return prefs.setFloat(key, static_cast<float>(*f));
    prefs.setString(key, value);
}

/// A temporary store's folder, removed however the run ends.
struct OwnedDir {
    std::string path;
    ~OwnedDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string problem;
    if (!parse(argc, argv, o, problem)) return usage(problem);
    // Ctrl-C and `timeout` stop the run after a frame, the store as the game left it.
    zk::stopOnSignals();
    // Offscreen EGL needs no display at all; under Xvfb the caller may choose x11.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);  // pictures need no sound card
    zk::Log::setEcho(o.verbose);

    shot::ShotScript script;
    if (!o.script.empty() && !script.load(o.script)) {
        std::fprintf(stderr, "zarnok-shot: %s\n", script.error().c_str());
        return 2;
    }

    // Without --data-dir a fresh store of its own, never the player's.
    OwnedDir temporary;
    if (o.ownDataDir) {
        std::string why;
        temporary.path = zk::makeTemporaryDir("zarnok-shot", why);
        if (temporary.path.empty()) {
            std::fprintf(stderr, "zarnok-shot: no store for the run: %s\n", why.c_str());
            return 1;
        }
    }
    zarnok::DesktopOptions d;
    d.width = o.width;
    d.height = o.height;
    d.offscreen = true;
    d.sound = false;  // pictures need no sound card
    d.repeatable = true;
    d.seed = o.seed;
    d.quality = o.quality;
    d.dataDir = o.ownDataDir ? temporary.path : o.dataDir;
    int rc = 0;
    {
        zarnok::DesktopGame game(d);
        if (!game.open()) {
            std::fprintf(stderr, "zarnok-shot: %s\n", game.error().c_str());
            return 1;
        }
        zk::Engine& engine = game.engine();
        if (o.script.empty()) engine.prefs().setInt("tutorialStart", 0);
        for (const auto& [key, v] : o.prefs) store(engine.prefs(), key, v);
        if (!engine.scenes().isRegistered(o.scene)) {
            std::fprintf(stderr, "zarnok-shot: no scene named %s\n", o.scene.c_str());
            return 2;
        }
        game.startScene(o.scene);

        shot::ScriptHost host;
        // Frames between pictures are not drawn: only the frame before a picture is.
        game.renderer().setDrawing(false);
        shot::GameCommands commands([&] { game.frame(o.frameSeconds); });
        host.frame = [&] { commands.frame(); };
        host.gameCommand = [&](const shot::ScriptLine& line) { return commands.run(line); };
        host.gameTime = [&] { return engine.time().time; };
        host.writeShot = [&](const std::string& path) {
            game.renderer().setDrawing(true);
            game.frame(o.frameSeconds);
            game.renderer().setDrawing(false);
            std::string why;
            zk::writePng(path, game.renderer().frameWidth(), game.renderer().frameHeight(), game.renderer().readPixels(),
                         &why);
            return why;
        };
        if (o.script.empty()) script.parse("wait 30\n");
        const bool ran = script.run(host);
        // A stop cuts a line short: that is no failure of the line.
        if (zk::stopRequested()) {
            std::fprintf(stderr, "zarnok-shot: stopped; no picture written\n");
            return 0;
        }
        if (!ran) {
            std::fprintf(stderr, "zarnok-shot: %s\n", script.error().c_str());
            rc = 1;
        }
        if (const std::string why = host.writeShot(o.out); !why.empty()) {
            std::fprintf(stderr, "zarnok-shot: cannot write %s: %s\n", o.out.c_str(), why.c_str());
            rc = 1;
        }
    }
    return rc;
}
