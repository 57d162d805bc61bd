// One rendered frame of the game scene at 1280x720, offscreen: the whole
// frame loop plus drawing, waited for until the GL has finished it.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/desktop_game.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace {

/// Starts a game against three computer teams and lets it run a while.
bool startGame(zarnok::DesktopGame& game) {
    if (!game.open()) return false;
    game.engine().prefs().setInt("tutorialStart", 0);
    game.startScene("zarnok");
    game.renderer().setDrawing(false);
    auto runFor = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) game.frame(1.f / 60.f);
    };
    auto press = [&](const char* name) {
        if (zk::GameObject* o = zk::find(name))
            if (auto* b = o->getComponent<zk::Button>()) b->click();
    };
    runFor(3);
    press("button_easy");
    runFor(2);
    press("button_blue");
    runFor(2);
    press("button_opp3");
    runFor(5);
    game.renderer().setDrawing(true);
    return true;
}

/// Arguments: samples per pixel, shadow map size (0: no shadows).
void BM_RenderGameFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    zk::Log::setEcho(false);
    zarnok::DesktopOptions o;
    o.offscreen = true;
    o.repeatable = true;
    o.msaaSamples = static_cast<int>(state.range(0));
    o.shadowMapSize = static_cast<int>(state.range(1));
    char dir[] = "/tmp/zarnok-bench-XXXXXX";
    o.dataDir = mkdtemp(dir) ? dir : "";
    zarnok::DesktopGame game(o);
    if (!startGame(game)) {
        state.SkipWithError(("no GL context: " + game.error()).c_str());
        return;
    }
    for (auto _ : state) {
        game.frame(1.f / 60.f);
        game.renderer().finish();
    }
    state.counters["drawCalls"] = game.renderer().stats().drawCalls;
    state.counters["meshes"] = game.renderer().stats().meshes;
    state.counters["triangles"] = static_cast<double>(game.renderer().stats().triangles);
}
// The game's settings first, then what multisampling and shadows cost.
BENCHMARK(BM_RenderGameFrame)
    ->ArgNames({"msaa", "shadow"})
    ->Args({4, 1536})
    ->Args({1, 1536})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
