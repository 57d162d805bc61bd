// Where the pawns are drawn when the moves end: on their spaces, exactly,
// whatever the game speed and however long the frames (a slow phone at the
// fastest speed runs half a second of game time a frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_events.h"
#include "game/gameEngine.h"
#include "game_driver.h"
#include "platform/headless/headless_engine.h"
#include "game/board/scene_board.h"
#include "scenes/zarnok_scene.h"

namespace {

struct FrameCase {
    const char* name;
    float frameSeconds;
    int speed;  // the stored game speed: 0, 1, 2 run 1.5, 2 and 4 times real time
    int turns;  // turn hand-overs to watch (0: the whole game, to its winner)
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

/// At every turn hand-over (every move has ended by then) the pawns are checked.
struct PlacementWatch : zarnok::GameEvents {
    const zarnok::gameEngine* game = nullptr;
    std::vector<std::string> faults;
    int turns = 0, moves = 0, captures = 0;
    bool won = false;
    void onTurn(int) override {
        ++turns;
        if (std::string f = zarnok::pawnPlacementFault(*game); !f.empty())
            faults.push_back("turn " + std::to_string(turns) + ": " + f);
    }
    void onMove(int, const std::string&, const std::string&, const std::string& captured) override {
        ++moves;
        captures += !captured.empty();
    }
    void onWin(int) override { won = true; }
};

class PawnPlacement : public ::testing::TestWithParam<FrameCase> {};

}  // namespace

TEST_P(PawnPlacement, EveryPawnStandsOnItsSpaceWhenTheMovesEnd) {
    const FrameCase& c = GetParam();
    zk::HeadlessEngine engine{zk::HeadlessOptions{c.frameSeconds, 11, "", false}};
    driver::GameDriver drive{engine};
    engine.prefs().setInt("tutorialStart", 0);
    engine.prefs().setInt("s_speed", c.speed);
    zarnok::registerZarnokScene(engine.scenes());
    engine.start("zarnok");
    engine.step();
    zarnok::gameEngine& g = *drive.game();
    PlacementWatch watch;
    watch.game = &g;
    g.events = &watch;

    const driver::GameDriver::Setup setup{"easy", "Blue", c.turns ? 3 : 1};
    const bool done = drive.runUntil(
        [&] {
            if (!drive.answerSetup(setup)) drive.pilot(driver::Policy::Easy);
            if (c.turns) return watch.turns >= c.turns;
            return watch.won;
        },
        c.turns ? 4000.f : 8000.f);
    ASSERT_TRUE(done) << watch.turns << " turns";
    EXPECT_GT(watch.moves, 0);
    if (!c.turns) {
        EXPECT_GT(watch.captures, 0) << "a whole game has captures to watch";
    }
    EXPECT_TRUE(watch.faults.empty()) << watch.faults.size() << " of " << watch.turns << " turns, "
                                      << watch.moves << " moves, the first: " << watch.faults.front();
}

INSTANTIATE_TEST_SUITE_P(
    SpeedsAndFrames, PawnPlacement,
    ::testing::Values(FrameCase{"FastestSpeedEighthSecondFrames", 1.f / 8, 2, 0},
                      FrameCase{"FastestSpeedHalfSecondHitches", 0.5f, 2, 40},
                      FrameCase{"MiddleSpeedTwentyFrames", 1.f / 20, 1, 40},
                      FrameCase{"SlowSpeedSmoothFrames", 1.f / 60, 0, 24}),
    [](const ::testing::TestParamInfo<FrameCase>& p) { return std::string(p.param.name); });
