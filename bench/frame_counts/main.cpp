// zarnok-frame-counts: what the game draws at each moment a player meets,
// counted in figures that do not depend on how busy the machine is. The real
// game runs offscreen at fixed 1/60 s frames with the window's skip of
// unchanged frames on; at each moment it prints the frames drawn per second
// (of real time at 60 frames a second), the triangles and draw calls of a drawn frame, and the CPU time
// per drawn frame and per second (the CPU figures do depend on load).
//   zarnok-frame-counts [--size WxH] [--quality auto|full|software] [--seconds S] [--menu-only]
// Moments: the menu, the wait for the player's roll (the camera's sway), the
// die's flight, play with the autopilot (throws, moves, the computer's turns)
// and the winner's fireworks.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop_game.h"
#include "game/gameEngine.h"
#include "game_commands.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/sdl/gl.h"
#include "platform/temporary_dir.h"
#include "shot_script.h"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Counts {
    long frames = 0, drawn = 0;
    double triangles = 0, drawCalls = 0, pixels = 0, cpu = 0, seconds = 0;
};

void print(const char* moment, const Counts& c) {
    const double d = c.drawn > 0 ? static_cast<double>(c.drawn) : 1;
    std::printf("%-10s %6.1f s  drawn %5ld of %5ld  %5.1f /s  triangles %7.0f  draw calls %5.0f  "
                "pixels shaded %8.0f  CPU %6.1f ms a drawn frame, %5.0f %% of a core at 60 Hz\n",
                moment, c.seconds, c.drawn, c.frames, static_cast<double>(c.drawn) / std::max(c.seconds, 1e-9),
                c.triangles / d, c.drawCalls / d, c.pixels / d, c.cpu / d * 1000,
                c.cpu / std::max(c.seconds, 1e-9) * 100);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    zarnok::DesktopOptions o;
    double seconds = 10;
    bool menuOnly = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i], v = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--menu-only") {
            menuOnly = true;
            --i;
            continue;
        }
        if (a == "--size" && zarnok::parseWindowSize(v, o.width, o.height)) continue;
        if (a == "--quality" && zk::parseQuality(v, o.quality)) continue;
        if (a == "--seconds" && (seconds = std::atof(v.c_str())) > 0) continue;
        std::fprintf(stderr,
                     "usage: zarnok-frame-counts [--size WxH] [--quality auto|full|software] [--seconds S] "
                     "[--menu-only]\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    zk::Log::setEcho(false);
    o.offscreen = true;
    o.sound = false;
    o.repeatable = true;
    std::string why;
    o.dataDir = zk::makeTemporaryDir("zarnok-frame-counts", why);
    if (o.dataDir.empty()) {
        std::fprintf(stderr, "zarnok-frame-counts: no store for the run: %s\n", why.c_str());
        return 1;
    }
    int rc = 0;
    {
        zarnok::DesktopGame game(o);
        if (!game.open()) {
            std::fprintf(stderr, "zarnok-frame-counts: %s\n", game.error().c_str());
            return 1;
        }
        zk::Engine& engine = game.engine();
        zk::GlRenderer& r = game.renderer();
        Counts* counting = nullptr;
        // Fragment shader runs (pixels shaded, every pass and the shadow map's
        // included), where the GL counts them; -1 a frame otherwise.
        GLuint query = 0;
        if (epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) glGenQueries(1, &query);
        auto frame = [&] {
            if (query && counting) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
            game.frame(1.f / 60.f);
            if (!counting) return;
            GLuint64 shaded = 0;
            if (query) {
                glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
                glGetQueryObjectui64v(query, GL_QUERY_RESULT, &shaded);
            }
            ++counting->frames;
            if (!r.drewLastFrame()) return;
            ++counting->drawn;
            counting->triangles += static_cast<double>(r.stats().triangles);
            counting->drawCalls += r.stats().drawCalls;
            counting->pixels += query ? static_cast<double>(shaded) : -1;
        };
        shot::GameCommands commands(frame);
        auto run = [&](const std::string& command, std::vector<std::string> args = {}) {
            shot::ScriptLine line;
            line.command = command;
            line.args = std::move(args);
            const std::string fail = commands.run(line);
            if (!fail.empty()) std::fprintf(stderr, "zarnok-frame-counts: %s: %s\n", command.c_str(), fail.c_str());
            return fail.empty();
        };
        // Counts the frames of one moment, drawn as a window draws them.
        auto measure = [&](const char* moment, double most, const std::function<bool()>& over = {}) {
            Counts c;
            r.setDrawing(true);
            r.setSkipUnchanged(true);
            counting = &c;
            const double cpu0 = cpuSeconds();
            shot::runGameTime([&] { commands.frame(); }, [&] { return engine.time().time; }, most, over);
            c.cpu = cpuSeconds() - cpu0;
            c.seconds = static_cast<double>(c.frames) / 60.0;
            counting = nullptr;
            r.setSkipUnchanged(false);
            r.setDrawing(false);
            print(moment, c);
        };
        auto warmUp = [&](double s) {
            r.setDrawing(true);
            shot::runGameTime([&] { commands.frame(); }, [&] { return engine.time().time; }, s);
            r.setDrawing(false);
        };

        game.startScene("menu");
        warmUp(3);  // past the menu's entry
        measure("menu", seconds);
        if (menuOnly) {
            std::filesystem::remove_all(o.dataDir);
            return 0;
        }

        engine.prefs().setInt("tutorialStart", 0);
        game.startScene("zarnok");
        r.setDrawing(false);
        if (!run("setup", {"easy", "Blue", "3"}) || !run("autopilot", {"easy"}) || !run("until", {"roll", "900"})) {
            rc = 1;
        } else {
            run("autopilot", {"off"});
            warmUp(8);  // the camera settles on its spot, the turn's notice fades
            measure("roll", seconds);
            run("roll");
            measure("flight", 8, [] {
                const zarnok::gameEngine* g = zk::findObjectOfType<zarnok::gameEngine>();
                return g && g->receivedDiceResultForTests();
            });
            run("autopilot", {"easy"});
            measure("play", 3 * seconds);
            if (run("until", {"winner", "7200"})) {
                warmUp(0.5);
                measure("fireworks", seconds);
            } else {
                rc = 1;
            }
        }
    }
    std::filesystem::remove_all(o.dataDir);
    return rc;
}
