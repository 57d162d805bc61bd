#pragma once
// `zarnok-sim --dice N [--seed S] [--steer] [--time-scale X] [--tune key=value ...]`: throws
// the die N times through the real dome press and measures the rolls.
#include <array>
#include <cstdint>
#include <string>

#include "scenes/dome_fragment.h"

namespace sim {

class Args;

struct DiceRun {
    long throws = 0;
    uint32_t seed = 1;
    bool steer = false;  ///< every throw under the six guarantee's steering
    float timeScale = 1; ///< game time per real time (the game's speeds are 1.5, 2 and 4)
    zarnok::DomeTuning tuning;
};

struct DiceReport {
    long throws = 0;
    std::array<long, 6> faces{};                        ///< throws per face 1..6
    std::array<std::array<long, 6>, 6> transitions{};   ///< [previous face][this face]
    long timeouts = 0;                                  ///< rolls read by the 8-second time-out
    double medianSettle = 0;                            ///< game seconds from launch to reading
    double apexEdges = 0;                               ///< median flight apex above the resting height, in die edges
    double chi2 = 0;                                    ///< of the six counts against a fair die
    std::string error;                                  ///< set when the run could not go on
};

DiceReport runDice(const DiceRun& run);
/// One line: {"throws":N,"faces":[...],"transitions":[[...],...],"timeouts":T,...}
std::string toJson(const DiceReport& r);

/// The mode's entry: 0 done, 1 the run failed, 2 bad arguments.
int runDiceMode(Args& args);
/// The names --tune accepts.
std::string diceTuningKeys();

}  // namespace sim
