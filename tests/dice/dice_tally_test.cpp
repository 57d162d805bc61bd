// Every throw counted for the Dice page: the chi-square verdict on known
// counts, the store's counts (none yet, damaged, one write a throw), the
// throws of the real turns split by thrower, and the page as the player opens it.
#include <gtest/gtest.h>

#include "dice/diceTally.h"
#include "dice/zuppDice.h"
#include "audio/settingsHandler.h"
#include "game/flow_fixture.h"

using namespace flow_test;
using zarnok::tally::FaceCounts;
using zarnok::tally::Thrower;
using zarnok::tally::Verdict;

namespace {

// Tests the dice counts at three depths: the chi-square arithmetic on given numbers, the text kept
// in the preferences for each thrower, and whole turns and page visits in a running game. The
// first runs from a parameter table, the second on an engine of its own, the rest on the flow
// fixture. Between counting and checking, the data passes through the preferences text, so a game
// test clears or fills that text before it starts the game and reads it back afterwards.
struct VerdictCase {
    const char* name;
    std::array<int, 6> counts;
    double chiSquare;
    Verdict verdict;
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }
class DiceVerdict : public ::testing::TestWithParam<VerdictCase> {};

}  // namespace

TEST_P(DiceVerdict, TheTestSaysWhatTheCountsShow) {
    const VerdictCase& c = GetParam();
    FaceCounts counts{c.counts};
    // Each face adds (count - expected)² / expected, where expected is a sixth of the total. For
    // 18, 2, 10, 10, 10, 10 that is 64/10 + 64/10 = 12.8. The row without throws expects 0, so an
    // expected count of zero must not end in a division.
    EXPECT_NEAR(zarnok::tally::chiSquare(counts), c.chiSquare, 1e-9);
    // The number of throws is judged before the statistic: 29 on one face gives 145, far over the
    // line, and is still too few, while an even 30 already gets a verdict.
    EXPECT_EQ(zarnok::tally::verdictOf(counts), c.verdict);
    const std::string text = zarnok::tally::verdictText(counts);
    switch (c.verdict) {
        case Verdict::Fair: EXPECT_EQ(text, "fair so far"); break;
        case Verdict::Unusual: EXPECT_EQ(text, "unusual at the 1 % level"); break;
        // Only the phrase is pinned here; the rest of this text may change without breaking the
        // test.
        case Verdict::TooFew: EXPECT_NE(text.find("too few"), std::string::npos) << text; break;
    }
}

// With 60 throws each face expects 10; the 1 % line of five degrees of freedom is 15.086.
INSTANTIATE_TEST_SUITE_P(
    Dice, DiceVerdict,
    ::testing::Values(VerdictCase{"NoThrows", {0, 0, 0, 0, 0, 0}, 0, Verdict::TooFew},
                      VerdictCase{"TwentyNineOnOneFace", {29, 0, 0, 0, 0, 0}, 145, Verdict::TooFew},
                      VerdictCase{"EvenSixty", {10, 10, 10, 10, 10, 10}, 0, Verdict::Fair},
                      VerdictCase{"JustUnderTheLine", {18, 2, 10, 10, 10, 10}, 12.8, Verdict::Fair},
                      VerdictCase{"JustOverTheLine", {19, 1, 10, 10, 10, 10}, 16.2, Verdict::Unusual},
                      VerdictCase{"LoadedToSix", {5, 5, 5, 5, 5, 35}, 75, Verdict::Unusual},
                      VerdictCase{"ThirtyEven", {5, 5, 5, 5, 5, 5}, 0, Verdict::Fair}),
    [](const ::testing::TestParamInfo<VerdictCase>& p) { return std::string(p.param.name); });

TEST(DiceCounts, TheStoreHoldsOneTextPerThrowerAndEachThrowIsOneWrite) {
    zk::HeadlessEngine engine{zk::HeadlessOptions{1.f / 60.f, 7, "", false}};
    zk::Prefs& prefs = engine.prefs();
    // A store from before the counting: nothing yet, and nothing else touched.
    prefs.setString("player_Color", "Blue");
    // A missing key reads as six zeros, not as an error.
    for (Thrower who : {Thrower::Player, Thrower::Computer, Thrower::Guaranteed})
        EXPECT_EQ(zarnok::tally::readCounts(prefs, who).total(), 0);
    zarnok::tally::countThrow(prefs, Thrower::Player, 3);
    zarnok::tally::countThrow(prefs, Thrower::Player, 3);
    zarnok::tally::countThrow(prefs, Thrower::Computer, 6);
    zarnok::tally::countThrow(prefs, Thrower::Guaranteed, 6);
    zarnok::tally::countThrow(prefs, Thrower::Player, 0);  // no such face: not counted
    zarnok::tally::countThrow(prefs, Thrower::Player, 7);
    // The text lists the faces from one to six, so two threes put a 2 in the third place. The
    // throws of 0 and 7 must leave no trace in it.
    EXPECT_EQ(prefs.getString("dice_player"), "0,0,2,0,0,0");
    EXPECT_EQ(prefs.getString("dice_computer"), "0,0,0,0,0,1");
    EXPECT_EQ(prefs.getString("dice_guaranteed"), "0,0,0,0,0,1");
    EXPECT_EQ(prefs.getString("player_Color"), "Blue");

    // The damage includes too few fields, letters, a negative count and one field too many. A row
    // is dropped as a whole: the good numbers in it are not kept.
    for (const char* damaged : {"1,2,3", "a,b,c,d,e,f", "1,2,3,4,5,-6", "", "1,2,3,4,5,6,7"}) {
        SCOPED_TRACE(damaged);
        prefs.setString("dice_computer", damaged);
        EXPECT_EQ(zarnok::tally::readCounts(prefs, Thrower::Computer).total(), 0);
        // Counting on a damaged row starts from zeros and replaces the text, so a throw of 2
        // leaves a single 1 in the second place.
        zarnok::tally::countThrow(prefs, Thrower::Computer, 2);
        EXPECT_EQ(prefs.getString("dice_computer"), "0,1,0,0,0,0") << "counted afresh";
    }
    EXPECT_TRUE(zk::Log::contains("Dice counts under dice_computer were damaged; counting afresh."));
}

namespace {

class DiceCounting : public FlowFixture {
protected:
    // Parses the stored text anew on each call, so a check sees what was saved and not a copy held
    // by the game.
    FaceCounts counts(Thrower who) const { return zarnok::tally::readCounts(zk::prefs(), who); }
    zarnok::zuppDice* die() const { return zk::findObjectOfType<zarnok::zuppDice>(); }
};

}  // namespace

// The guarantee steers from the third of the player's throws without a six
// (its count at 2) at "easy"; those throws go to their own row.
TEST_F(DiceCounting, EachTurnsThrowGoesToItsThrowersRow) {
    struct Case {
        const char* name;
        const char* difficulty;
        int sixCount;  // the die's count before the throw
        bool computer;
        Thrower row;
    };
    for (const Case& c : {Case{"player", "easy", 1, false, Thrower::Player},
                          Case{"player, steered", "easy", 2, false, Thrower::Guaranteed},
                          Case{"player at strategic", "strategic", 5, false, Thrower::Player},
                          Case{"computer", "easy", 3, true, Thrower::Computer}}) {
        SCOPED_TRACE(c.name);
        // Clears the rows left by the case before; otherwise the total of 1 below would also hold
        // older throws.
        zk::prefs().deleteAll();
        startQuiet();
        playAs(rules::kBlue, {rules::kGreen});
        g->difficulty = c.difficulty;
        // Set after the start and before the throw, because the count standing at the throw
        // decides whether the guarantee steers it. The strategic case has 5, well past the easy
        // limit, and must still land in the player's own row.
        die()->noPlayerSixCount = c.sixCount;
        if (c.computer) {
            g->m_currentTeamNumber = rules::kGreen;
            g->turnHandOver();  // its dome is pressed for it; the real die flies
            // Stops the test if no result comes, since the face is used as an index below.
            ASSERT_TRUE(runUntilTrue([&] { return g->receivedDiceResultForTests(); }, 12));
            frames(1);
        } else {
            playerRolls(5);
        }
        // The face is taken from the game and not assumed, because the computer's die falls as it
        // will.
        const int face = g->diceResult;
        for (Thrower who : {Thrower::Player, Thrower::Computer, Thrower::Guaranteed}) {
            FaceCounts f = counts(who);
            // Checking all three rows catches a throw counted twice or under two throwers as well
            // as one put in the wrong row.
            EXPECT_EQ(f.total(), who == c.row ? 1 : 0);
            if (who == c.row) {
                EXPECT_EQ(f.n[static_cast<size_t>(face - 1)], 1);
            }
        }
    }
}

TEST_F(DiceCounting, ThePageShowsTheCountsAndTheVerdicts) {
    zk::prefs().setString("dice_player", "10,10,10,10,10,10");
    zk::prefs().setString("dice_computer", "19,1,10,10,10,10");
    zk::prefs().setString("dice_guaranteed", "0,0,0,0,1,4");
    startQuiet();
    auto text = [](const std::string& name) { return zk::scenes().findAny(name)->getComponent<zk::Text>()->text; };
    ASSERT_TRUE(drive.ui("button_settings"));
    ASSERT_TRUE(drive.ui("button_dice"));
    ASSERT_TRUE(shown(zk::scenes().findAny("dicePanel")));
    EXPECT_EQ(text("diceCount_player_1"), "10");
    EXPECT_EQ(text("diceCount_player_all"), "60");
    EXPECT_EQ(text("diceCount_computer_1"), "19");
    EXPECT_EQ(text("diceCount_computer_2"), "1");
    EXPECT_EQ(text("diceCount_guaranteed_6"), "4");
    EXPECT_EQ(text("diceCount_guaranteed_all"), "5");
    EXPECT_EQ(text("diceVerdictPlayer"), "Your die looks fair so far.");
    EXPECT_EQ(text("diceFigurePlayer"), "Chi-square 0.0 from 60 throws (unusual above 15.1)");
    EXPECT_EQ(text("diceVerdictComputer"),
              "The computer's throws look unusual: some numbers come up more often than a fair die's would.");
    EXPECT_EQ(text("diceFigureComputer"), "Chi-square 16.2 from 60 throws (unusual above 15.1)");
    EXPECT_NE(text("diceGuaranteeNote").find("six guarantee"), std::string::npos);

    // A press beside the page reaches nothing behind it; its close goes back to the settings.
    const auto speedAt = zk::EventSystem::screenPointOf(zk::find("button_speed"));
    ASSERT_TRUE(speedAt.has_value());
    const int speed = zk::findObjectOfType<zarnok::settingsHandler>()->m_gameSpeed;
    drive.tap(*speedAt);
    EXPECT_EQ(zk::findObjectOfType<zarnok::settingsHandler>()->m_gameSpeed, speed);
    ASSERT_TRUE(drive.ui("button_diceClose"));
    EXPECT_FALSE(shown(zk::scenes().findAny("dicePanel")));
    EXPECT_TRUE(shown(zk::scenes().findAny("settingsBG")));

    // A throw later, the page opened again shows it.
    ASSERT_TRUE(drive.ui("button_settingsClose"));
    playAs(rules::kBlue, {rules::kGreen});
    g->difficulty = "strategic";
    playerRolls(2);
    ASSERT_TRUE(drive.ui("button_settings"));
    ASSERT_TRUE(drive.ui("button_dice"));
    EXPECT_EQ(text("diceCount_player_2"), "11");
    EXPECT_EQ(text("diceCount_player_all"), "61");
}

// Too few throws to judge: the page says how many more it needs, in words,
// and what it has counted on the line under.
TEST_F(DiceCounting, ThePageSaysHowManyMoreThrowsItNeeds) {
    zk::prefs().setString("dice_player", "1,1,0,0,0,0");
    zk::prefs().setString("dice_computer", "5,5,5,5,5,4");
    startQuiet();
    auto text = [](const std::string& name) { return zk::scenes().findAny(name)->getComponent<zk::Text>()->text; };
    ASSERT_TRUE(drive.ui("button_settings"));
    ASSERT_TRUE(drive.ui("button_dice"));
    EXPECT_EQ(text("diceVerdictPlayer"), "28 more of your throws, and this page can tell whether your die looks fair.");
    EXPECT_EQ(text("diceFigurePlayer"), "2 of the 30 throws the check needs");
    EXPECT_EQ(text("diceVerdictComputer"),
              "1 more of the computer's throws, and this page can tell whether its die looks fair.");
    EXPECT_EQ(text("diceFigureComputer"), "29 of the 30 throws the check needs");
}
