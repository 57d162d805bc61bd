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
#include <cstdlib>
#include <string>

#include "app/desktop_game.h"
#include "app/desktop_message.h"
#include "platform/log.h"

namespace {

int usage(const char* problem) {
    std::fprintf(stderr, "zarnok: %s\nusage: zarnok [--size WxH] [--data-dir DIR] [--scene NAME] [--frames N] [--msaa N] [--shadow SIZE]\n"
                 "              [--quality auto|full|software]\n",
                 problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    zk::Log::setEcho(true);
    zarnok::DesktopOptions options;
    std::string scene = "menu";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage(("unknown option or missing value: " + a).c_str());
        const char* v = argv[++i];
        if (a == "--size") {
            if (!zarnok::parseWindowSize(v, options.width, options.height))
                return usage("--size wants WIDTHxHEIGHT, e.g. 1280x720");
        } else if (a == "--data-dir") {
            options.dataDir = v;
        } else if (a == "--scene") {
            scene = v;
        } else if (a == "--frames") {
            options.maxFrames = std::strtol(v, nullptr, 10);
            if (options.maxFrames <= 0) return usage("--frames wants a positive count");
        } else if (a == "--msaa") {
            options.msaaSamples = std::atoi(v);
            if (options.msaaSamples < 1 || options.msaaSamples > 16) return usage("--msaa wants 1 to 16 samples");
        } else if (a == "--shadow") {
            options.shadowMapSize = std::atoi(v);
            if (options.shadowMapSize < 0 || options.shadowMapSize > 8192) return usage("--shadow wants 0 to 8192");
        } else if (a == "--quality") {
            if (!zk::parseQuality(v, options.quality)) return usage("--quality wants auto, full or software");
        } else {
            return usage(("unknown option " + a).c_str());
        }
    }
    zarnok::DesktopGame game(options);
    if (!game.open()) {
        if (game.alreadyOpen()) {
            zarnok::tellThePlayer("Zarnok is already open. Switch to its window to play on.");
            return 3;
        }
        std::fprintf(stderr, "zarnok: %s\n", game.error().c_str());
        return 1;
    }
    if (!game.engine().scenes().isRegistered(scene)) return usage(("no scene named " + scene).c_str());
    game.startScene(scene);
    game.run();
    return 0;
}
