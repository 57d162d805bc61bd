/*
 * Plays one burst through three tweens of scale, colour and rotation that share one random
 * duration; the end of the rotation destroys the object.
 */
#include "effects/pumpum.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace zarnok {

void pumpum::start() {
    float t = zk::random().range(2.5f, 4.f);
    float a = zk::random().range(0.f, 360.f);
    float b = zk::random().range(-20.f, 20.f);
    zk::GameObject* me = gameObject();
    me->rotate({0, 0, 1}, a, zk::Space::Self);
    zk::tweens().scale(me, {2, 2, 2}, t).setEase(zk::Ease::OutQuad);
    if (targetImg)
        zk::tweens()
            .color(targetImg->gameObject(), targetImg->color, targetColor, t, [this](const zk::Color& c) { OnColorUpdated(c); })
            .setEase(zk::Ease::OutQuint);
    // b adds at most 20 degrees either way to the random angle a, and this tween also ends the
    // burst's life.
    zk::tweens().rotate(me, {0, 0, a + b}, t).setEase(zk::Ease::OutQuad).onComplete([this] { killMe(); });
}

void pumpum::OnColorUpdated(const zk::Color& color) {
    if (targetImg) targetImg->color = color;
}

void pumpum::killMe() { zk::destroy(gameObject()); }

}  // namespace zarnok
