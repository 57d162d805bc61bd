/*
 * While shooting is on, update adds up frame time and, once it passes a random interval, copies
 * the burst template near its own canvas position, plays a bang and counts the burst; at the limit
 * it switches itself off.
 */
#include "effects/startPumpum.h"

#include "audio/soundHandler.h"
#include "game/accessSettings.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace zarnok {

void startPumpum::update() {
    if (!shooting) return;
    myTime += zk::time().deltaTime;
    if (!(myTime > randomTimer)) return;
    myTime = 0;
    randomTimer = zk::random().range(0.6f, 2.3f);
    // Stretches the range of 0.6 to 2.3 seconds to 1.5 to 5.75.
    if (reducedMotion()) randomTimer *= 2.5f;  // fewer bursts on the screen
    float dx = zk::random().range(-200.f, 200.f);
    float dy = zk::random().range(-150.f, 150.f);
    if (pum) {
        zk::GameObject* burst = gameObject()->scene()->instantiate(pum, gameObject());
        burst->setActive(true);
        burst->setLocalRotation({1, 0, 0, 0});
        auto* rt = burst->getComponent<zk::RectTransform>();
        auto* here = gameObject()->getComponent<zk::RectTransform>();
        if (rt && here) rt->setCanvasPosition(here->canvasPosition() + zk::Vec2(dx, dy));
        burst->setAsFirstSibling();  // behind the winner screen and earlier bursts
    }
    // The cast drops the fraction: 3.7 plays sound_pum3.
    int n = static_cast<int>(zk::random().range(1.f, 5.f));
    soundHandler::playSound("sound_pum" + std::to_string(n), 0);
    if (++fired_ >= (reducedMotion() ? kCalmBursts : kBursts)) shooting = false;
}

}  // namespace zarnok
