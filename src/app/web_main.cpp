// zarnok in a web page: opens the game on the page's canvas at the main
// menu and hands the frames to the browser (one per display refresh).
//
// The page's address may carry the renderer's quality for slow devices and
// tests: ?msaa=N (samples per pixel, 1 to 8), ?shadow=SIZE (0: no shadows) and
// ?ratio=N (at most N pixels per CSS pixel, 1 or 2); ?redraw=1 draws every
// frame, unchanged or not (measurements compare the two).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/web_game.h"
#include "platform/web/canvas_size.h"
#include "platform/log.h"

// The number after NAME= in the page's address; -1 when there is none.
EM_JS(int, pageAddressNumber, (const char* name), {
    const p = new URLSearchParams(location.search).get(UTF8ToString(name));
    return p === null || p === "" || isNaN(Number(p)) ? -1 : Number(p) | 0;
});

// Tells the page the game could not start.
EM_JS(void, pageFailed, (const char* why), {
    if (Module.zarnokFailed) Module.zarnokFailed(UTF8ToString(why));
});

namespace {

std::unique_ptr<zarnok::WebGame> g_game;
double g_last = 0;

/// A whole number from the page's address, or `fallback`.
int urlNumber(const char* name, int fallback, int low, int high) {
    const int v = pageAddressNumber(name);
    return v < low || v > high ? fallback : v;
}

void frame() {
    const double now = emscripten_get_now();
    // Real frame times; a page that was hidden (no frames at all) goes on
    // where it stopped, as after a short frame.
    const float dt = std::clamp(static_cast<float>((now - g_last) / 1000.0), 0.f, 0.25f);
    g_last = now;
    g_game->frame(dt);
}

}  // namespace

int main() {
    zk::Log::setEcho(true);
    zk::Log::setCapture(true);  // the page's probe reads the last lines
    zarnok::WebOptions options;
    options.msaaSamples = urlNumber("msaa", options.msaaSamples, 1, 8);
    options.shadowMapSize = urlNumber("shadow", options.shadowMapSize, 0, 4096);
    options.skipUnchanged = urlNumber("redraw", 0, 0, 1) == 0;
    zk::setMaxPixelRatio(urlNumber("ratio", static_cast<int>(zk::kMaxPixelRatio), 1, 2));
    g_game = std::make_unique<zarnok::WebGame>(options);
    if (!g_game->open()) {
        std::fprintf(stderr, "zarnok: %s\n", g_game->error().c_str());
        pageFailed(g_game->error().c_str());
        return 1;
    }
    g_game->startScene("menu");
    g_last = emscripten_get_now();
    emscripten_set_main_loop(frame, 0, 1);  // 0: at the display's pace (requestAnimationFrame)
    return 0;
}

/// The browser suite's view of the game (web_probe.cpp).
zarnok::WebGame* webGame() { return g_game.get(); }
