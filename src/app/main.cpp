// zarnok: the desktop game. Opens the window on the main menu and plays
// until the window is closed (or SIGTERM), leaving the store as the game wrote it.
#include <cstdio>

#include "app/desktop_game.h"
#include "platform/log.h"

int main() {
    zk::Log::setEcho(true);
    zarnok::DesktopGame game;
    if (!game.open()) {
        std::fprintf(stderr, "zarnok: %s\n", game.error().c_str());
        return 1;
    }
    game.startScene("menu");
    game.run();
    return 0;
}
