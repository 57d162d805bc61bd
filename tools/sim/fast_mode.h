#pragma once
// Whole games by the rules alone: the same rule functions and computer
// choice the game's components call, a fair die, no scene, no waits.
namespace sim {

class Args;

/// zarnok-sim --fast --games N [--seed S] [--opponents K] [--difficulty D]
///   [--player easy|strategic|random] [--color C] [--trace]
int runFastMode(Args& args);

}  // namespace sim
