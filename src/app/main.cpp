// zarnok: the desktop game. Opens the window on the main menu and plays
// until the window is closed (or SIGTERM), leaving the store as the game wrote it.
//
//   zarnok [--size WxH] [--data-dir DIR] [--scene NAME] [--frames N] [--msaa N] [--shadow SIZE]
//          [--quality auto|full|software]
//
// The options are for developers and measurements: a window size, a store
// folder other than the per-user one, a first scene other than "menu", a
// stop after N frames, the renderer's samples per pixel and shadow map
// size (0: no shadows), and its drawing profile (auto: the cheap one where
// the GL draws in software).
//
// Exit status: 0 after play, 1 when the game cannot start, 2 for a usage
// error, 3 when the game is already open on the same store (the player is
// told so, and that copy plays on).
#include <cstdio>
#include <string>

#include "app/desktop_game.h"
#include "app/desktop_message.h"
#include "platform/log.h"
#include "platform/number_text.h"
#include "platform/stop_signal.h"

namespace {

int usage(const std::string& problem) {
    std::fprintf(stderr, "zarnok: %s\nusage: zarnok [--size WxH] [--data-dir DIR] [--scene NAME] [--frames N] [--msaa N] [--shadow SIZE]\n"
                 "              [--quality auto|full|software]\n",
                 problem.c_str());
    return 2;
}

/// Reads a whole number option into `out`; the usage message when it does not read.
template <class T>
std::string whole(const char* option, const char* text, int64_t min, int64_t max, T& out) {
    const std::optional<int64_t> v = zk::readWhole(text, min, max);
    if (!v) return zk::wholeProblem(option, text, min, max);
    out = static_cast<T>(*v);
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    zk::Log::setEcho(true);
    zarnok::DesktopOptions options;
    std::string scene = "menu";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage("unknown option or missing value: " + a);
        const char* v = argv[++i];
        std::string problem;
        if (a == "--size") {
            if (!zarnok::parseWindowSize(v, options.width, options.height))
                problem = "--size wants WIDTHxHEIGHT, each from 16 to 16384, e.g. 1280x720";
        } else if (a == "--data-dir") {
            options.dataDir = v;
            // An empty folder would mean the player's own store, which is had without the option.
            if (options.dataDir.empty()) problem = "--data-dir needs a folder";
        } else if (a == "--scene") {
            scene = v;
        } else if (a == "--frames") {
            problem = whole("--frames", v, 1, 100'000'000, options.maxFrames);
        } else if (a == "--msaa") {
            problem = whole("--msaa", v, 1, 16, options.msaaSamples);
        } else if (a == "--shadow") {
            problem = whole("--shadow", v, 0, 8192, options.shadowMapSize);
        } else if (a == "--quality") {
            if (!zk::parseQuality(v, options.quality)) problem = "--quality wants auto, full or software";
        } else {
            problem = "unknown option " + a;
        }
        if (!problem.empty()) return usage(problem);
    }
    // From the first moment: a stop asked for while the window and the
    // renderer are made ends the run at its first frame (or, should the start
    // hang, by the stop's watchdog), never half-way through the start.
    zk::stopOnSignals();
    zarnok::DesktopGame game(options);
    if (!game.open()) {
        if (game.alreadyOpen()) {
            zarnok::tellThePlayer("Zarnok is already open. Switch to its window to play on.");
            return 3;
        }
        std::fprintf(stderr, "zarnok: %s\n", game.error().c_str());
        return 1;
    }
    if (!game.engine().scenes().isRegistered(scene)) return usage("no scene named " + scene);
    game.startScene(scene);
    game.run();
    return 0;
}
