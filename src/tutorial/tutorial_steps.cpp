/*
 * Keeps the tutorial's script as a constant table and looks its rows up by step number. A row's
 * position is its step number, so moving a row renumbers the steps. A row left out would still
 * compile and leave a zeroed last row, whose camera spot is 0 rather than -1.
 */
#include "tutorial/tutorial_steps.h"
#include "game/scene_names.h"

#include <array>

namespace zarnok {

namespace {
// Camera spots 8 to 13 are the tutorial's own views (see the camera rig);
// 3 is the near side of the track and 6 the whole board.
constexpr std::array<TutorialStep, kTutorialSteps> kSteps{{
    {"Welcome to Zarnok!", 8, names::kBoardBase, 0, true},
    {"Aim of the game is to be the first to move all four of your game pieces into your own goal spaces.", 9, "", 1.25f,
     false},
    {"When you click a six you can move one of your game pieces onto the starting space.", 10, "pitB1", 0.35f, true},
    {"Note! Whenever someone clicks a six, they get to go again.", 11, "node25", 0.5f, true},
    {"You can use the six to move a game piece that\u2019s already on the track or get a new one onto it, and then "
     "click the die again.",
     12, "node23", 0.5f, true},
    {"If your die result would take you to a space that\u2019s already taken and none of your other game pieces on "
     "the track can move forward, you don\u2019t move at all on that turn.",
     13, "node25", 0.5f, true},
    {"If you end up on a space with another player\u2019s game piece on it, that game piece has to be returned to its "
     "home space.",
     13, "node24", 0.5f, true},
    {"The game pieces always move clockwise on the track.", 3, "node26", 0.5f, true},
    {"Good luck!", 6, names::kBoardBase, 0, true},
    {"", -1, "", 0, false},
}};
}  // namespace

// The number is brought into 0 to 9 before the cast, so a negative one can't turn into a huge
// index: -1 and 10 both give row 0, 9 the last row. The reference stays valid throughout, as the
// table is static.
const TutorialStep& tutorialStep(int n) { return kSteps[static_cast<size_t>(tutorialStepNumber(n))]; }

}  // namespace zarnok
