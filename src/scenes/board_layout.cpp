#include "scenes/board_layout.h"

#include <cmath>

namespace zarnok::layout {

namespace {
constexpr float kStepDegrees = 360.f / 28.f;
// Blue's corner is the near right (+x, -z). Seen from above with the near
// side at the bottom (the player's seat), angles from +x toward +z turn
// counter-clockwise, so the track counts down in angle: clockwise play.
constexpr float kBlueCorner = 315.f;

zk::Vec3 onBoard(float degrees, float radius) {
    float a = glm::radians(degrees);
    return {radius * std::cos(a), kSpaceY, radius * std::sin(a)};
}
}  // namespace

int startSpace(int team) { return 1 + (21 + 7 * team) % 28; }

float cornerAngle(int team) { return kBlueCorner - 90.f * static_cast<float>(team); }

zk::Vec3 cornerDirection(int team) {
    zk::Vec3 p = onBoard(cornerAngle(team), 1.f);
    return {p.x, 0, p.z};
}

zk::Vec3 trackSpace(int n) {
    // Blue's corner lies between its finish space 21 and its start 22.
    return onBoard(kBlueCorner - (static_cast<float>(n) - 21.5f) * kStepDegrees, kRingRadius);
}

zk::Vec3 goalSpace(int team, int k) {
    return onBoard(cornerAngle(team), kRingRadius - kGoalStep * static_cast<float>(k) - 0.2f);
}

zk::Vec3 pitSpace(int team, int p) {
    // A 2x2 square facing the centre: pits 1 and 2 nearer the ring.
    zk::Vec3 out = cornerDirection(team);
    zk::Vec3 side{out.z, 0, -out.x};
    float row = (p <= 2 ? -0.5f : 0.5f) * kPitSpacing;
    float col = (p % 2 == 1 ? -0.5f : 0.5f) * kPitSpacing;
    zk::Vec3 c = onBoard(cornerAngle(team), kPitRadius);
    return c + out * row + side * col;
}

}  // namespace zarnok::layout
