// One rendered frame of the game scene at 1280x720, offscreen: the whole
// frame loop plus drawing, waited for until the GL has finished it, over four
// seconds of a four-team game (throws, dice in flight, pawns walking).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/desktop_game.h"
#include "game_driver.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/temporary_dir.h"
#include "platform/ui.h"

namespace {

/// Starts a game against three computer teams, the player's turns played by
/// the autopilot, and lets it run until pawns are out on the board.
bool startGame(zarnok::DesktopGame& game, driver::GameDriver& drive) {
    if (!game.open()) return false;
    game.engine().prefs().setInt("tutorialStart", 0);
    game.startScene("zarnok");
    game.renderer().setDrawing(false);
    auto runFor = [&](float seconds) {
        const double end = zk::time().time + seconds;
        while (zk::time().time < end) drive.pilot(driver::Policy::Easy);
    };
    runFor(3);
    drive.ui("button_easy");
    runFor(2);
    drive.ui("button_blue");
    runFor(2);
    drive.ui("button_opp3");
    runFor(30);
    game.renderer().setDrawing(true);
    return true;
}

/// Arguments: samples per pixel, shadow map size (0: no shadows), drawing
/// profile (0 full, 1 software).
void BM_RenderGameFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    zk::Log::setEcho(false);
    zarnok::DesktopOptions o;
    o.offscreen = true;
    o.sound = false;
    o.repeatable = true;
    o.msaaSamples = static_cast<int>(state.range(0));
    o.shadowMapSize = static_cast<int>(state.range(1));
    o.quality = state.range(2) ? zk::RenderQuality::Software : zk::RenderQuality::Full;
    std::string why;
    o.dataDir = zk::makeTemporaryDir("zarnok-bench", why);
    // Never the player's own store.
    if (o.dataDir.empty()) {
        state.SkipWithError(("no store for the run: " + why).c_str());
        return;
    }
    {
        zarnok::DesktopGame game(o);
        long frames = 0;
        driver::GameDriver drive([&] {
            game.frame(1.f / 60.f);
            ++frames;
        });
        if (!startGame(game, drive)) {
            state.SkipWithError(("no GL context: " + game.error()).c_str());
            std::filesystem::remove_all(o.dataDir);
            return;
        }
        frames = 0;
        for (auto _ : state) {
            drive.pilot(driver::Policy::Easy);  // one frame; two where it taps
            game.renderer().finish();
        }
        state.counters["framesPerIteration"] =
            benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
        state.counters["drawCalls"] = game.renderer().stats().drawCalls;
        state.counters["meshes"] = game.renderer().stats().meshes;
        state.counters["triangles"] = static_cast<double>(game.renderer().stats().triangles);
    }
    std::filesystem::remove_all(o.dataDir);
}
// The game's settings under each profile, then what multisampling and shadows cost.
BENCHMARK(BM_RenderGameFrame)
    ->ArgNames({"msaa", "shadow", "software"})
    ->Args({4, 1536, 0})
    ->Args({4, 1536, 1})
    ->Args({1, 1536, 0})
    ->Args({4, 0, 0});

}  // namespace
