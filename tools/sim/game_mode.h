#pragma once
// Whole games in the real scene, the player played by an autopilot or a script.
namespace sim {

class Args;

/// zarnok-sim [--games N] [--seed S] [--opponents 1|2|3] [--color C]
///   [--difficulty easy|strategic] [--player easy|strategic|random]
///   [--speed 0|1|2] [--data-dir DIR] [--script FILE] [--max-game-seconds T] [--trace]
///   [--scene zarnok|menu]
int runGameMode(Args& args);

}  // namespace sim
