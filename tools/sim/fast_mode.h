#pragma once
// Whole games by the rules alone: the same rule functions and computer
// choice the game's components call, a fair die, no scene, no waits.
namespace sim {

class Args;

/// zarnok-sim --fast --games N [--seed S] [--opponents K] [--difficulty D]
///   [--player easy|strategic|hard|expert|random|hint] [--color C] [--trace]
/// --difficulty takes the four levels, and "random" (opponents that move at
/// random, for measuring the levels); --player hint follows every hint;
/// --think adds the searching levels' thinking time per decision (median, p99).
int runFastMode(Args& args);

}  // namespace sim
