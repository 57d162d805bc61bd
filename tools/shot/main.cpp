// zarnok-shot: renders the real game offscreen after a script and writes a PNG.
//
//   zarnok-shot --size 1280x720 [--data-dir DIR] [--script FILE] [--set KEY=VALUE ...]
//               [--scene NAME] [--seed N] [--frame-time S] --out FILE.png
//
// Without a script the game starts with the tutorial flag off and runs 30
// seconds of game time before the picture is taken. Without --data-dir the
// store is a fresh one in a temporary folder, removed afterwards.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop_game.h"
#include "platform/log.h"
#include "platform/sdl/png_file.h"
#include "game_commands.h"
#include "shot_script.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    int width = 1280, height = 720;
    std::string dataDir, script, out;
    std::string scene = "zarnok";
    std::vector<std::pair<std::string, std::string>> prefs;
    uint32_t seed = 1;
    float frameSeconds = 1.f / 60;  // real time of every frame; a slow device runs long ones
    bool verbose = false;
};

int usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "zarnok-shot: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: zarnok-shot --size WxH [--data-dir DIR] [--script FILE] [--set KEY=VALUE ...]\n"
                 "                   [--scene NAME] [--seed N] [--frame-time S] [--verbose] --out FILE.png\n"
                 "  Without --script: the game scene with the tutorial flag off, 30 s of game time.\n");
    return 2;
}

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
            if (!zarnok::parseWindowSize(v, o.width, o.height)) problem = "--size wants WIDTHxHEIGHT, e.g. 1280x720";
        } else if (a == "--data-dir") {
            o.dataDir = value();
        } else if (a == "--script") {
            o.script = value();
        } else if (a == "--scene") {
            o.scene = value();
        } else if (a == "--out") {
            o.out = value();
        } else if (a == "--seed") {
            o.seed = static_cast<uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
        } else if (a == "--set") {
            const std::string v = value();
            const size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                problem = "--set wants KEY=VALUE";
            else
                o.prefs.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--frame-time") {
            const std::string v = value();
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(s > 0) || s > 1)
                problem = "--frame-time wants seconds above 0, at most 1, e.g. 0.125";
            else
                o.frameSeconds = static_cast<float>(s);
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

/// Writes a value as the store's type it reads as: an integer, a number with a point, else text.
void store(zk::Prefs& prefs, const std::string& key, const std::string& value) {
    char* end = nullptr;
    const long i = std::strtol(value.c_str(), &end, 10);
    if (!value.empty() && *end == '\0') return prefs.setInt(key, static_cast<int>(i));
    const float f = std::strtof(value.c_str(), &end);
    if (!value.empty() && *end == '\0') return prefs.setFloat(key, f);
    prefs.setString(key, value);
}

/// A fresh folder for a store nobody keeps.
std::string temporaryDir() {
    std::string tmpl = (fs::temp_directory_path() / "zarnok-shot-XXXXXX").string();
    return mkdtemp(tmpl.data()) ? tmpl : "";
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string problem;
    if (!parse(argc, argv, o, problem)) return usage(problem);
    // Offscreen EGL needs no display at all; under Xvfb the caller may choose x11.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);  // pictures need no sound card
    zk::Log::setEcho(o.verbose);

    shot::ShotScript script;
    if (!o.script.empty() && !script.load(o.script)) {
        std::fprintf(stderr, "zarnok-shot: %s\n", script.error().c_str());
        return 2;
    }

    const bool ownDir = o.dataDir.empty();
    zarnok::DesktopOptions d;
    d.width = o.width;
    d.height = o.height;
    d.offscreen = true;
    d.repeatable = true;
    d.seed = o.seed;
    d.dataDir = ownDir ? temporaryDir() : o.dataDir;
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
            return zk::writePng(path, game.renderer().frameWidth(), game.renderer().frameHeight(),
                                game.renderer().readPixels());
        };
        if (o.script.empty()) script.parse("wait 30\n");
        if (!script.run(host)) {
            std::fprintf(stderr, "zarnok-shot: %s\n", script.error().c_str());
            rc = 1;
        }
        if (!host.writeShot(o.out)) {
            std::fprintf(stderr, "zarnok-shot: cannot write %s\n", o.out.c_str());
            rc = 1;
        }
    }
    if (ownDir && !d.dataDir.empty()) {
        std::error_code ec;
        fs::remove_all(d.dataDir, ec);
    }
    return rc;
}
