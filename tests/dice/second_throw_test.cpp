// After a six the player throws again at once: the press on the dome where it
// shows reaches it, whatever the six left on the screen (its notice, the
// rolled number), on every screen shape.
#include <gtest/gtest.h>

#include "dice/zuppDice.h"
#include "game/flow_fixture.h"
#include "platform/screen.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;

namespace {

struct ScreenCase {
    const char* name;
    int w, h;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class SecondThrow : public FlowFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    zarnok::zuppDice* die = nullptr;

    void SetUp() override {
        zk::screen().setSize(GetParam().w, GetParam().h);
        startQuiet();
        playAs(kBlue, {kGreen});
        die = zk::findObjectOfType<zarnok::zuppDice>();
    }
    /// Presses the dome where it shows, holds it, lets go: true when the die flew.
    bool throwAtTheDome() {
        auto at = driver::visiblePointOf(zk::find("kupu_inside"));
        if (!at) return false;
        zk::pointer().press(at->x, at->y);
        frames(1);
        EXPECT_TRUE(dome->moveBottomDown) << "the press did not reach the dome";
        frames(12);
        zk::pointer().release(at->x, at->y);
        frames(1);
        return dome->waitingForDice;
    }
};

}  // namespace

TEST_P(SecondThrow, APressOnTheDomeThrowsAgainTheMomentASixsExtraTurnBegins) {
    g->m_currentTeamNumber = kBlue;
    g->turnHandOver();
    frames(1);
    ASSERT_TRUE(dome->canPress);
    die->noPlayerSixCount = 2;  // every pawn in the pit: the easy level steers this throw to a six
    ASSERT_TRUE(throwAtTheDome());
    ASSERT_TRUE(runUntilTrue([&] { return g->receivedDiceResultForTests(); }, 12));
    ASSERT_EQ(g->diceResult, 6);
    frames(1);  // the turn marks its moves
    ASSERT_TRUE(clickPawn(kBlue, 0));
    ASSERT_TRUE(click("node22"));
    ASSERT_EQ(told.moves.size(), 1u);
    ASSERT_TRUE(runUntilTrue([&] { return dome->canPress; }, 8)) << "the six's extra turn";
    ASSERT_TRUE(plays("sound_reroll") > 0);
    // The very frame the dome is free again.
    ASSERT_TRUE(throwAtTheDome()) << "the second throw";
    EXPECT_TRUE(runUntilTrue([&] { return g->receivedDiceResultForTests(); }, 12)) << "the second roll is read";
}

INSTANTIATE_TEST_SUITE_P(DiceScene, SecondThrow,
                         ::testing::Values(ScreenCase{"Desktop", 1280, 720}, ScreenCase{"PhoneSideways", 2340, 1080},
                                           ScreenCase{"PhoneUpright", 1080, 2340}),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) { return std::string(p.param.name); });
