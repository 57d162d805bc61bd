// The turn cycle through the real scene: which team plays next and when, the
// extra roll after a six, the winner screen and the unlock, and the roll
// summary of a computer team.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/startPumpum.h"
#include "flow_fixture.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/text_mesh.h"
#include "platform/ui.h"
#include "scenes/zarnok_parts.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;
using rules::kRed;
using rules::kYellow;

namespace {

// Gives the team's name as a std::string, so that it can be joined to "pawns_" for a store key or
// compared with currentColor.
std::string colourOf(int team) { return std::string(rules::teamName(team)); }

}  // namespace

// ---- the next team -------------------------------------------------------------

namespace {
struct NextCase {
    const char* name;
    int player;
    std::vector<int> opponents;
    int ended;
    int next;
    // Counted in the order Blue, Green, Red, Yellow and back to Blue. With Blue against Yellow
    // alone, Blue's end passes over Green and Red, which makes 2.
    int passes;  // teams not in play passed over, one second each
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NextCase. Failures then print the case's name.
void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }
class TurnNextTeam : public FlowFixture, public ::testing::WithParamInterface<NextCase> {
protected:
    void play(const NextCase& c) {
        playAs(c.player, {});
        // An opponent needs both its flag, indexed by team number, and its active pawns.
        for (int t : c.opponents) g->m_inGameOpponentsArray[static_cast<size_t>(t)] = true;
        for (int t : c.opponents)
            for (zk::GameObject* p : g->pawnsOf(t)) p->setActive(true);
    }
};
}  // namespace

TEST_P(TurnNextTeam, TheTurnGoesToTheNextTeamInPlayAfterItsWaits) {
    const NextCase& c = GetParam();
    startQuiet();
    play(c);
    const std::string start = rules::trackName(rules::kStartTracks[static_cast<size_t>(c.ended)]);
    // A pawn on its start space has 27 steps left, which gives the "1,27," expected in the store
    // below.
    put(c.ended, 0, start);  // the move of the turn that ended
    zk::GameObject* dieText = dome->m_diceNumberTextureTarget;
    // Both texts are switched on first, so that finding them off after the change proves that the
    // change hid them.
    for (zk::GameObject* t : {dieText, dieText->child(0)}) t->getComponent<zk::TextMesh>()->setEnabled(true);
    // A 3 is used because a six would keep the turn with the same team.
    turnEnded(c.ended, 3);
    const double t0 = zk::time().time;
    g->changeTurn();
    // Dropping the four letters of "node" leaves the two-digit space of the record. The other
    // three pawns are still in the pit, hence "0,0,00" for each.
    EXPECT_EQ(zk::prefs().getString("pawns_" + colourOf(c.ended)), "1,27," + start.substr(4) + ";0,0,00;0,0,00;0,0,00")
        << "the board is stored at the change";
    for (zk::GameObject* t : {dieText, dieText->child(0)})
        EXPECT_FALSE(t->getComponent<zk::TextMesh>()->enabled()) << "the die's result is hidden";
    // The condition also checks the store each time it is polled before the hand-over. The limit
    // leaves half a second beyond the expected waits.
    ASSERT_TRUE(runUntilTrue(
        [&] {
            if (!told.turns.empty()) return true;
            // While teams are passed over the store already names the team due.
            EXPECT_EQ(zk::prefs().getString("currentColor"), colourOf(c.next));
            return false;
        },
        c.passes + 0.5));
    ASSERT_EQ(told.turns.size(), 1u);
    EXPECT_EQ(told.turns[0].team, c.next);
    EXPECT_NEAR(told.turns[0].at - t0, 1.0 * c.passes, 0.03);
    EXPECT_EQ(g->m_currentTeamNumber, c.next);
    EXPECT_EQ(zk::prefs().getString("currentColor"), colourOf(c.next));
    EXPECT_EQ(g->m_playerImg->sprite, zarnok::kTeamSprites[static_cast<size_t>(c.next)]);
    // Runs on for longer than the one-second wait of a pass, so a second hand-over would show in
    // the count.
    runFor(1.1);
    EXPECT_EQ(told.turns.size(), 1u) << "one hand-over";
}

// The cases cover both ends of the round: Yellow to Blue wraps with no pass, while Red to Blue
// passes over Yellow and takes one second. The names become part of the test names, so they must
// be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    TurnScene, TurnNextTeam,
    ::testing::Values(NextCase{"BlueAgainstThreeYellowToBlue", kBlue, {kGreen, kRed, kYellow}, kYellow, kBlue, 0},
                      NextCase{"BlueAgainstYellowBlueToYellow", kBlue, {kYellow}, kBlue, kYellow, 2},
                      NextCase{"BlueAgainstYellowYellowToBlue", kBlue, {kYellow}, kYellow, kBlue, 0},
                      NextCase{"RedAgainstBlueRedToBlue", kRed, {kBlue}, kRed, kBlue, 1},
                      NextCase{"GreenAgainstBlueAndYellowBlueToGreen", kGreen, {kBlue, kYellow}, kBlue, kGreen, 0},
                      NextCase{"GreenAgainstBlueAndYellowGreenToYellow", kGreen, {kBlue, kYellow}, kGreen, kYellow, 1},
                      NextCase{"GreenAgainstYellowYellowToGreen", kGreen, {kYellow}, kYellow, kGreen, 0}),
    [](const ::testing::TestParamInfo<NextCase>& p) { return std::string(p.param.name); });

// ---- a six -----------------------------------------------------------------------

using TurnSix = FlowFixture;

TEST_F(TurnSix, ASixWithNoMoveRollsAgainAfterOneAndThreeQuarterSeconds) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node21");  // 0 steps: a six goes beyond the goal
    // One step is left from node20, so a six would need a fifth goal space and there are four. All
    // four pawns are placed because one in the pit could use the six to come out.
    put(kBlue, 1, "node20");
    put(kBlue, 2, "goalB3");
    put(kBlue, 3, "goalB4");
    // The clock starts before the roll, so any frames that playerRolls runs count towards the 1.75
    // seconds.
    const double t0 = zk::time().time;
    playerRolls(6);
    ASSERT_FALSE(targeting->ableToMove);
    // Drops the hand-overs noted so far, so that the empty list checked at the end speaks only for
    // the time after the roll.
    told.turns.clear();
    // The dome must be locked here, or finding it open after the sound would prove nothing.
    ASSERT_FALSE(dome->canPress);
    ASSERT_TRUE(runUntilTrue([&] { return plays("sound_reroll") > 0; }, 3));
    EXPECT_NEAR(heardAt("sound_reroll") - t0, 1.75, 0.06);
    EXPECT_TRUE(dome->canPress) << "the player rolls again";
    EXPECT_TRUE(readyRingOn(*g));
    EXPECT_EQ(g->m_currentTeamNumber, kBlue);
    EXPECT_TRUE(told.turns.empty()) << "no hand-over: the indicator stays";
    EXPECT_EQ(zk::prefs().getString("currentColor"), "Blue");
}

TEST_F(TurnSix, ASixAndAMoveGiveTheSameTeamAnotherRoll) {
    startQuiet();
    playAs(kBlue, {kGreen});
    playerRolls(6);
    told.turns.clear();
    // No pawn was placed, so all four are in the pit and the six brings pawn 0 out onto Blue's
    // start, node22.
    ASSERT_TRUE(clickPawn(kBlue, 0));
    ASSERT_TRUE(click("node22"));
    ASSERT_EQ(told.moves.size(), 1u);
    const double t0 = told.moves[0].at;
    ASSERT_TRUE(runUntilTrue([&] { return plays("sound_reroll") > 0; }, 4));
    // Timed from the reported move, not from the roll: the sound is due 3.3 seconds after it,
    // inside the 4 seconds allowed above.
    EXPECT_NEAR(heardAt("sound_reroll") - t0, 0.8 + 2.5, 0.06);
    EXPECT_TRUE(dome->canPress);
    EXPECT_TRUE(readyRingOn(*g));
    EXPECT_FALSE(g->receivedDiceResultForTests()) << "a new roll is awaited";
    EXPECT_TRUE(told.turns.empty());
    EXPECT_EQ(g->m_playerImg->sprite, zarnok::kTeamSprites[kBlue]);
    EXPECT_EQ(zk::prefs().getString("currentColor"), "Blue");
}

TEST_F(TurnSix, AComputerTeamsSixPressesTheDomeForItAgain) {
    startQuiet();
    playAs(kBlue, {kGreen});
    turnEnded(kGreen, 6);
    g->changeTurn();
    // The new roll does not happen inside changeTurn. The count is still 0 here and becomes 1 in
    // the next frame.
    EXPECT_EQ(plays("sound_reroll"), 0);
    frames(1);
    EXPECT_EQ(plays("sound_reroll"), 1);
    EXPECT_TRUE(dome->moveBottomDown) << "the dome is held down for the computer";
    // The dome moves for the computer while the player's own press stays locked.
    EXPECT_FALSE(dome->canPress);
    EXPECT_TRUE(told.turns.empty());
    EXPECT_EQ(g->m_currentTeamNumber, kGreen);
    EXPECT_EQ(zk::prefs().getString("currentColor"), "Green");
}

using TurnStart = FlowFixture;

TEST_F(TurnStart, TheTutorialsEndStoresTheGameAndStartsThePlayersTurn) {
    startQuiet();
    playAs(kBlue, {kGreen});
    zk::prefs().setInt("tutorialStart", 1);
    put(kBlue, 0, "node28");
    g->startPlayerTurn();
    // The fallback of 1 makes a missing key fail this check, so the 0 must really have been
    // stored.
    EXPECT_EQ(zk::prefs().getInt("tutorialStart", 1), 0);
    // From the start, node22 with 27 steps left, node28 is six spaces on, which leaves 21.
    EXPECT_EQ(zk::prefs().getString("pawns_Blue"), "1,21,28;0,0,00;0,0,00;0,0,00");
    EXPECT_EQ(zk::prefs().getString("pawns_Red"), "none");
    EXPECT_TRUE(dome->canPress);
    // Hands the roll over directly, without a throw, so that the die is certain to be 1. The moves
    // are listed by the time the next frame has run.
    g->getDiceResult(1);
    frames(1);
    EXPECT_TRUE(g->isChoosingMove());
    // An entry holds the space left and the name of the space reached. The track has 28 spaces, so
    // one step from 28 wraps to node01. The pawns in the pit add no entry for a 1.
    EXPECT_EQ(targeting->m_AI_moveArray, std::vector<std::string>{"move,28,node01"});
}

// ---- the winner --------------------------------------------------------------------

namespace {
struct WinCase {
    const char* name;
    std::vector<int> opponents;  // Blue is the player
    int winner;
    // An empty text means that the key is not written at all before the win, which is not the same
    // as storing an empty value.
    const char* keyBefore;       // "unlocked_strategic" before the win, "" none
    bool unlocks;
};
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }
class TurnWinner : public FlowFixture, public ::testing::WithParamInterface<WinCase> {};

// The name must be that of an object under winContent, as the lookup is dereferenced at once.
zk::Animator* animatorOf(zarnok::gameEngine& g, const char* child) {
    return g.winContent->findChild(child)->getComponent<zk::Animator>();
}
}  // namespace

TEST_P(TurnWinner, TheWinnerScreenShowsTheWinnerAndUnlocksOnlyForABeatenFullTable) {
    const WinCase& c = GetParam();
    startQuiet();
    playAs(kBlue, {});
    for (int t : c.opponents) {
        g->m_inGameOpponentsArray[static_cast<size_t>(t)] = true;
        for (zk::GameObject* p : g->pawnsOf(t)) p->setActive(true);
    }
    const char L = rules::teamLetter(c.winner);
    // Fills the winner's goal spaces 1 to 4, for example goalG1 to goalG4 for Green; the full goal
    // is what makes the next change of turn a win.
    for (int i = 0; i < 4; ++i) put(c.winner, i, std::string("goal") + L + std::to_string(i + 1));
    if (*c.keyBefore) zk::prefs().setString("unlocked_strategic", c.keyBefore);
    turnEnded(c.winner, 6);  // the win beats the six
    g->showTeamIndicator();
    const double t0 = zk::time().time;
    g->changeTurn();
    // Three seconds are enough for the unlock sound, which is due two seconds after the fanfare,
    // so its absence in the other cases is a real result.
    runFor(3);

    EXPECT_EQ(zk::Log::count(colourOf(c.winner) + " is the winner. yay."), 1);
    EXPECT_EQ(told.wins, std::vector<int>{c.winner});
    EXPECT_TRUE(told.turns.empty()) << "no turn after a win";
    EXPECT_EQ(plays("sound_reroll"), 0);
    EXPECT_EQ(plays("sound_fanfare"), 1);
    EXPECT_NEAR(heardAt("sound_fanfare") - t0, 0, 0.03);
    zk::GameObject* big = g->winContent->findChild("bigPlayerColor");
    EXPECT_EQ(big->getComponent<zk::Image>()->sprite, zarnok::kTeamSprites[static_cast<size_t>(c.winner)]);
    for (const char* child : {"bigPlayerColor", "textBGBar", "crown"})
        EXPECT_EQ(animatorOf(*g, child)->currentState(), "shown") << child;
    EXPECT_TRUE(g->winContent->getComponent<zarnok::startPumpum>()->isShooting());
    // The win moves the turn to nobody: the store still names the winner.
    EXPECT_EQ(zk::prefs().getString("currentColor"), colourOf(c.winner));
    EXPECT_FALSE(g->m_playerImg->enabled()) << "the winner view hides the indicators";

    // Blue is the player in each case of this suite, so any other winner is a computer team.
    const bool computerWon = c.winner != kBlue;
    EXPECT_EQ(big->child(0)->getComponent<zk::Text>()->enabled(), computerWon);
    EXPECT_EQ(animatorOf(*g, "unlockedBG")->currentState(), c.unlocks ? "shown" : "hidden");
    EXPECT_EQ(plays("sound_unlock"), c.unlocks ? 1 : 0);
    if (c.unlocks) {
        EXPECT_NEAR(heardAt("sound_unlock") - heardAt("sound_fanfare"), 2.0, 0.03);
        // Three outcomes are told apart here: a fresh unlock writes "unlocked", a value already
        // there is left as it was, and without an unlock the key is not even created.
        EXPECT_EQ(zk::prefs().getString("unlocked_strategic"), "unlocked");
    } else if (*c.keyBefore) {
        EXPECT_EQ(zk::prefs().getString("unlocked_strategic"), c.keyBefore);
    } else {
        EXPECT_FALSE(zk::prefs().hasKey("unlocked_strategic"));
    }
}

// Only the first case unlocks. The others each miss one condition: fewer than three opponents
// beaten, a value already stored under the key, or a computer as the winner. The stored "yes"
// shows that the value need not be "unlocked" to prevent a second unlock.
INSTANTIATE_TEST_SUITE_P(
    TurnScene, TurnWinner,
    ::testing::Values(WinCase{"PlayerBeatsThree", {kGreen, kRed, kYellow}, kBlue, "", true},
                      WinCase{"PlayerBeatsTwo", {kGreen, kYellow}, kBlue, "", false},
                      WinCase{"PlayerBeatsOne", {kRed}, kBlue, "", false},
                      WinCase{"PlayerBeatsThreeAgain", {kGreen, kRed, kYellow}, kBlue, "yes", false},
                      WinCase{"ComputerWins", {kGreen, kRed, kYellow}, kGreen, "", false}),
    [](const ::testing::TestParamInfo<WinCase>& p) { return std::string(p.param.name); });

using TurnWin = FlowFixture;

TEST_F(TurnWin, TheWinComesAtTheChangeAfterTheLastPawnEntersAndBeatsItsSix) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "goalB1");
    put(kBlue, 1, "goalB3");
    put(kBlue, 2, "goalB4");
    // Four steps are left from node17, so a six uses four to reach node21 and two more to enter
    // goalB2, the one gap. The pawn on goalB1 does not block the way.
    put(kBlue, 3, "node17");
    playerRolls(6);
    ASSERT_EQ(targeting->m_AI_moveArray, std::vector<std::string>{"move,17,goalB2"});
    told.turns.clear();
    ASSERT_TRUE(clickPawn(kBlue, 3));
    ASSERT_TRUE(click("goalB2"));
    ASSERT_EQ(told.moves.size(), 1u);
    const double t0 = told.moves[0].at;
    ASSERT_TRUE(runUntilTrue([&] { return !told.wins.empty(); }, 7));
    // The win is due 5.8 seconds after the reported move into the goal, against 3.3 seconds for
    // the next roll after a move on the track.
    EXPECT_NEAR(zk::time().time - t0, 3.3 + 2.5, 0.06);
    // Runs on past the win so that a late second roll or hand-over would still be caught.
    runFor(2);
    EXPECT_EQ(plays("sound_reroll"), 0);
    EXPECT_FALSE(dome->canPress);
    EXPECT_TRUE(told.turns.empty());
}

// ---- the roll summary ----------------------------------------------------------------

using TurnRollSummary = FlowFixture;

TEST_F(TurnRollSummary, DieColourAndTheStatusOfTheTeamsPawnsInSceneOrder) {
    startQuiet();
    playAs(kBlue, {kGreen});
    // The summary's digits are the pawns' statuses by index: 0 in the pit, 1 on the track, 2 in
    // the goal. The rows build on each other, as nothing is cleared between them: Green's pawn 0
    // from the first row is still on node03 in the second, so pawns 2 and 3 turn "1000" into
    // "1012".
    struct Case {
        int team, die;
        std::vector<std::pair<int, const char*>> pawns;  // pawn index, space
        const char* summary;
    } cases[] = {
        {kGreen, 6, {{0, "node03"}}, "6,Green,1000"},
        {kGreen, 2, {{2, "node05"}, {3, "goalG2"}}, "2,Green,1012"},
        {kBlue, 4, {{1, "goalB4"}, {3, "node22"}}, "4,Blue,0201"},
        {kRed, 5, {}, "5,Red,"},  // Red is not in play: its pawns are off the board
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        for (auto [i, s] : c.pawns) put(c.team, i, s);
        g->m_currentTeamNumber = c.team;
        g->diceResult = c.die;
        EXPECT_EQ(g->diceColorPawns(), c.summary);
    }
}

TEST_F(TurnRollSummary, AComputerRollIsSummedUpInTheLogBeforeItsMovesAreListed) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kGreen, 1, "node09");
    std::size_t linesAtRoll = 0;
    // Stands in for the fixture's listener and notes how many lines the log holds at the moment
    // the roll is reported.
    struct Watch : Told {
        std::size_t* lines;
        void onRoll(int, int, const std::vector<std::string>&) override { *lines = zk::Log::lines().size(); }
    } watch;
    watch.lines = &linesAtRoll;
    g->events = &watch;
    g->m_currentTeamNumber = kGreen;
    g->turnHandOver();
    // Zero stands for no roll yet. This works because the summary is already in the log when the
    // roll is reported, so the count is then at least 1.
    ASSERT_TRUE(runUntilTrue([&] { return linesAtRoll > 0; }, 12));
    // The computer's throw can give any number, so the expected text is built from the die's
    // actual result. Only pawn 1 is on the track, hence "0100".
    const std::string summary = std::to_string(g->diceResult) + ",Green,0100";
    const auto& lines = zk::Log::lines();
    auto at = std::find(lines.begin(), lines.end(), summary);
    ASSERT_NE(at, lines.end()) << summary;
    // Positions start at 0, so a line written before the roll was reported has a position below
    // the count: with 5 lines then, positions 0 to 4.
    EXPECT_LT(static_cast<std::size_t>(at - lines.begin()), linesAtRoll);
    // The watch is a local object and ends with this test body, while the game lives on until the
    // fixture is torn down, so the fixture's own listener is put back.
    g->events = &told;
}
