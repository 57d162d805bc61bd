#pragma once
// Every sound the generator makes, by the name the game plays it with.
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct Sound {
    std::string name;
    Signal signal;
};

/// The named sounds of the game's sound registry (buttons, pawns, cues, fireworks).
std::vector<Sound> makeEffects();
/// The dome's sound bank, "zuppdrum_00" to "zuppdrum_44", by id.
std::vector<Sound> makeDomeBank();
/// The three music loops: "music0" (ambient layer), "music1" (game), "music2" (menu).
std::vector<Sound> makeMusic();

}  // namespace soundgen
