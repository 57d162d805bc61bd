#pragma once
// A monkey at the screen: random presses and releases anywhere, and random
// presses of whatever buttons show (the settings panel, its speed and
// new-game buttons among them), at any moment of the game.
#include <cstdint>
#include <random>

namespace sim {

class GameSession;

class Monkey {
public:
    explicit Monkey(uint32_t seed) : rng_(seed) {}
    /// Maybe does something this frame.
    void act(GameSession& s);

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    std::mt19937 rng_;
    bool holding_ = false;
};

}  // namespace sim
