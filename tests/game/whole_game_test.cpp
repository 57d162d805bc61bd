// Whole games through the real scene: the set-up, the die under the dome,
// the player's clicks and the computer's turns, to a winner.
#include <gtest/gtest.h>

#include "game/game_events.h"
#include "game_fixture.h"
#include "rules/invariant.h"
#include "game/board/scene_board.h"

using WholeGame = GameFixture;

namespace {
/// The game's own word that a team has won.
struct WinWatch : zarnok::GameEvents {
    std::vector<int> wins;
    void onWin(int team) override { wins.push_back(team); }
};
}  // namespace

TEST_F(WholeGame, APlayerAgainstThreeComputerTeamsPlaysToAWinner) {
    zarnok::gameEngine& g = startGame();
    WinWatch watch;
    g.events = &watch;
    playSetup({"easy", "Blue", 3});
    bool won = drive.runUntil(
        [&] {
            drive.pilot(driver::Policy::Easy);
            EXPECT_EQ(zarnok::sceneInvariantFault(g), "") << "at " << zk::time().time;
            return !watch.wins.empty();
        },
        8000);  // a long game runs about 3000 game seconds
    EXPECT_TRUE(won);
}
