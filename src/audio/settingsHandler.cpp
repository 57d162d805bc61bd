#include "audio/settingsHandler.h"

#include "platform/engine.h"

namespace zarnok {

float settingsHandler::scaleOfSpeed(int speed) {
    static const float scales[3] = {1.5f, 2.f, 4.f};
    return scales[speed < 0 || speed > 2 ? 0 : speed];
}

void settingsHandler::start() {
    // The panel starts closed, so the game runs at the stored speed.
    zk::time().timeScale = scaleOfSpeed(zk::prefs().getInt("s_speed", 0));
}

}  // namespace zarnok
