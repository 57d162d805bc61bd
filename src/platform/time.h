#pragma once
/// The frame's clocks. Game time is real time times the time scale; a scale
/// of 0 stops game time, fixed steps, physics, game-time waits and tweens.

namespace zk {

struct Time {
    float deltaTime = 0;          ///< game seconds of this frame (the fixed step inside fixedUpdate)
    float unscaledDeltaTime = 0;  ///< real seconds of this frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;  ///< a hitch never runs more game time than this in one frame
    double time = 0;                     ///< game seconds since the engine started
    double unscaledTime = 0;             ///< real seconds since the engine started
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace zk
