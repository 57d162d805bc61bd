#include "camera/MovingDecal.h"

#include "game/accessSettings.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace zarnok {

void MovingDecal::start() {
    origin = gameObject()->position();
    // The whole-number draw is divided by 100, giving a period of roughly 2 to 3 seconds; 250
    // gives 2.5.
    float every = static_cast<float>(zk::random().range(200, 300)) / 100.f;
    zk::invokeRepeating(this, "ChangeTarget", 0.1f, every, [this] { ChangeTarget(); });
}

void MovingDecal::update() {
    // Per rendered frame, not per second: the sway goes on while game time stands still.
    if (!lerping) return;
    zk::Vec3 p = gameObject()->position();
    gameObject()->setPosition(p + (target - p) * zk::clamp01(rate));
}

void MovingDecal::startLerping(const zk::Vec3& targetPosition) {
    gameObject()->setPosition(targetPosition);
    origin = targetPosition;
    if (reducedMotion()) target = origin;  // not the last spot's drift either
    lerping = true;
}

void MovingDecal::ChangeTarget() {
    // Drawn either way, so reduced motion leaves every later random draw (and the game's course) as it was.
    float a = zk::random().range(-0.96f, 0.96f);
    float b = zk::random().range(-0.96f, 0.96f);
    target = reducedMotion() ? origin : zk::Vec3{origin.x + a, origin.y + b, origin.z};  // no sway: it rests on its spot
}

}  // namespace zarnok
