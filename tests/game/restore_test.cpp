// The restore of a stored game through the real scene start: the pawns on
// their spaces, the teams not in play, the turn, the restored winner screen,
// and a damaged store that ends in a new game.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "flow_fixture.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "scenes/zarnok_parts.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;
using rules::kRed;
using rules::kYellow;

namespace {

// Four records, one for each pawn, for a team in play whose pawns are all in their pits. It
// differs from "none", which stands for a team not in play.
const std::string kPits = "0,0,00;0,0,00;0,0,00;0,0,00";

// Each test fills the store first and calls begin() after it, because the scene start is what
// reads the stored game.
class Restore : public FlowFixture {
protected:
    zk::Prefs& prefs = engine.prefs();

    /// A stored game: the player, the opponent slots in team order, each
    /// team's records (or "none") and the team whose turn is due.
    void store(const std::string& player, std::array<std::string, 3> slots, std::array<std::string, 4> records,
               const std::string& current) {
        prefs.setString("player_Color", player);
        // Slot index 0 goes to AI_1 and index 2 to AI_3. The text "color" in a slot means that
        // nobody plays there.
        for (int k = 0; k < 3; ++k) prefs.setString("AI_" + std::to_string(k + 1), slots[static_cast<size_t>(k)]);
        // The records are indexed by team number: Blue, Green, Red, Yellow.
        for (int t = 0; t < 4; ++t)
            prefs.setString("pawns_" + std::string(rules::teamName(t)), records[static_cast<size_t>(t)]);
        prefs.setString("currentColor", current);
    }
    // The child must exist under winContent and carry an Animator, as both results are used
    // directly.
    zk::Animator* winAnimator(const char* child) const {
        return g->winContent->findChild(child)->getComponent<zk::Animator>();
    }
};

/// The record of a track pawn, its steps along its team's route.
std::string onTrack(int team, int n) {
    // The step count comes from the rules on a new board, so the record agrees with them without
    // counting by hand. Green on space 7 gives "1,21,07": status 1 for the track, 21 steps to go,
    // and the space number padded to two digits as a save writes it.
    rules::Board b = rules::newBoard();
    return "1," + std::to_string(rules::stepsToFinish(b, team, n)) + "," + (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

// The stored pawns cover the three statuses: 0 in a pit, 1 on the track, 2 in a goal. Goal spaces
// are numbered from 91, so 94 in Blue's records is goalB4 and 93 in Red's is goalR3.
TEST_F(Restore, EveryPawnIsPutOnItsStoredSpaceAndItsPitIsMarkedEmpty) {
    store("Blue", {"Green", "Red", "color"},
          {"0,0,00;" + onTrack(kBlue, 25) + ";0,0,00;2,0,94",
           onTrack(kGreen, 7) + ";" + onTrack(kGreen, 12) + ";0,0,00;0,0,00", "2,0,93;0,0,00;0,0,00;" + onTrack(kRed, 28),
           "none"},
          "Blue");
    begin();
    frames(1);  // the restore waits one frame, then puts the pawns down
    struct Expect {
        int team, pawn;
        const char* space;
        int status, number;
    } expected[] = {
        {kBlue, 0, "pitB1", 0, 0},   {kBlue, 1, "node25", 1, 25},  {kBlue, 3, "goalB4", 2, 94},
        {kGreen, 0, "node07", 1, 7}, {kGreen, 1, "node12", 1, 12}, {kRed, 0, "goalR3", 2, 93},
        {kRed, 3, "node28", 1, 28},
    };
    // The link is checked from both ends, pawn to space and space to pawn, so a restore that sets
    // just one of them fails here.
    for (const Expect& e : expected) {
        SCOPED_TRACE(pawnObj(e.team, e.pawn)->name());
        const zarnok::pawnHandler& h = pawn(e.team, e.pawn);
        zk::GameObject* s = spaceObj(e.space);
        EXPECT_EQ(h.m_currentNode, s);
        EXPECT_EQ(space(e.space).m_visitingPawn, pawnObj(e.team, e.pawn));
        EXPECT_EQ(h.m_status, e.status);
        EXPECT_EQ(h.m_currentNodeNumber, e.number);
        zk::Vec3 at = pawnObj(e.team, e.pawn)->position();
        // A pawn stands 0.21 above its space's position; the small tolerance only absorbs float
        // rounding.
        EXPECT_LT(glm::length(at - (s->position() + zk::Vec3(0, 0.21f, 0))), 1e-4f);
        // A pawn with status 0 is still the visitor of its own pit, so the empty pit is expected
        // only for pawns on the track or in a goal.
        if (e.status != 0) {
            EXPECT_EQ(space(pitName(e.team, e.pawn)).m_visitingPawn, nullptr) << "its pit is empty";
        }
    }
    // This is the middle field of the record that onTrack(kGreen, 7) built, read back from the
    // pawn.
    EXPECT_EQ(pawn(kGreen, 0).m_stepsToFinishLine, 21);
    EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
}

// A record of "none" must switch the team's pawns off and also clear its pits, so that no pit
// still points to an inactive pawn.
TEST_F(Restore, ATeamNotInPlayLeavesTheBoardAndItsPitsEmpty) {
    store("Green", {"Yellow", "color", "color"}, {"none", kPits, "none", kPits}, "Yellow");
    begin();
    frames(1);
    for (int t : {kBlue, kRed})
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(pawnObj(t, i)->activeSelf());
            EXPECT_EQ(space(pitName(t, i)).m_visitingPawn, nullptr);
        }
    for (int t : {kGreen, kYellow})
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(pawnObj(t, i)->activeSelf());
    // The array is indexed by team number and holds opponents only: Yellow (3) is true, while
    // Green (1) stays false because it is the player.
    EXPECT_EQ(g->m_inGameOpponentsArray, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
}

TEST_F(Restore, TheTurnGoesToTheStoredTeamAfterTwoAndAHalfSeconds) {
    // Stored as Blue's turn ended: the turn due is Green's.
    store("Blue", {"Green", "color", "color"}, {kPits, kPits, "none", "none"}, "Green");
    // Taken before begin(), so the 2.5 seconds below are measured from the scene start.
    const double t0 = zk::time().time;
    begin();
    // During the wait the dome cannot be pressed yet, but the spot is already on Green, team
    // number 1.
    EXPECT_FALSE(dome->canPress);
    EXPECT_EQ(spotNow(), 1);
    EXPECT_TRUE(director->isIdle());
    // Must be an ASSERT, since the lines below read the first entry of told.turns.
    ASSERT_TRUE(runUntilTrue([&] { return !told.turns.empty(); }, 3));
    EXPECT_NEAR(zk::time().time - t0, 2.5, 0.05);
    EXPECT_EQ(told.turns[0].team, kGreen);
    EXPECT_EQ(g->m_playerTeamNumber, kBlue);
    // Starting the restored turn must not move the stored turn on to the next team.
    EXPECT_EQ(prefs.getString("currentColor"), "Green");
}

namespace {
// One finished game that Yellow has won. The player and the slots decide whether that win belongs
// to the player and how many opponents were beaten.
struct WonCase {
    const char* name;
    const char* player;
    std::array<std::string, 3> slots;
    const char* key;  // "unlocked_strategic" before, "" none
    bool unlocks;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WonCase; without it a failing case would be printed as raw bytes.
void PrintTo(const WonCase& c, std::ostream* os) { *os << c.name; }
class RestoreWon : public Restore, public ::testing::WithParamInterface<WonCase> {};
}  // namespace

TEST_P(RestoreWon, AFinishedGameShowsItsWinnerScreenAgain) {
    const WonCase& c = GetParam();
    std::array<std::string, 4> records{"none", "none", "none", "none"};
    for (int t = 0; t < 4; ++t) {
        const std::string colour(rules::teamName(t));
        // A team is in play if it is the player's or is named in a slot; "color" matches no team.
        // In PlayerBeatTwo, Red is in neither place and keeps "none".
        bool inPlay = colour == c.player;
        for (const std::string& slot : c.slots) inPlay = inPlay || slot == colour;
        // Yellow is in play in all four cases and gets its four goal spaces, 91 to 94. The other
        // teams in play stay in their pits, so Yellow is the only possible winner.
        if (inPlay) records[static_cast<size_t>(t)] = t == kYellow ? "2,0,91;2,0,92;2,0,93;2,0,94" : kPits;
    }
    store(c.player, c.slots, records, "Yellow");
    // An empty key text leaves the entry absent, which the hasKey check at the end relies on.
    if (*c.key) prefs.setString("unlocked_strategic", c.key);
    begin();
    // Stopping at 2.4 seconds and then allowing 0.2 more pins the fanfare to a narrow window
    // around 2.5 seconds.
    runFor(2.4);
    EXPECT_EQ(plays("sound_fanfare"), 0) << "not before 2.5 seconds";
    ASSERT_TRUE(runUntilTrue([&] { return plays("sound_fanfare") > 0; }, 0.2));
    // The unlock sound is due 2.0 seconds after the fanfare, so this run is long enough to hear
    // it, or to show that it stays out.
    runFor(2.5);

    zk::GameObject* big = g->winContent->findChild("bigPlayerColor");
    EXPECT_EQ(big->getComponent<zk::Image>()->sprite, zarnok::kTeamSprites[kYellow]);
    for (const char* child : {"bigPlayerColor", "textBGBar", "crown"})
        EXPECT_EQ(winAnimator(child)->currentState(), "shown") << child;
    EXPECT_FALSE(g->m_playerImg->enabled());
    EXPECT_TRUE(told.turns.empty()) << "no turn starts";
    EXPECT_FALSE(dome->canPress);
    EXPECT_FALSE(zk::Log::contains("Yellow is the winner. yay.")) << "the restored screen writes no log line";
    // The text on the first child is enabled only when the winner is not the player.
    EXPECT_EQ(big->child(0)->getComponent<zk::Text>()->enabled(), std::string(c.player) != "Yellow");
    EXPECT_EQ(winAnimator("unlockedBG")->currentState(), c.unlocks ? "shown" : "hidden");
    EXPECT_EQ(plays("sound_unlock"), c.unlocks ? 1 : 0);
    if (c.unlocks) {
        EXPECT_NEAR(heardAt("sound_unlock") - heardAt("sound_fanfare"), 2.0, 0.03);
        EXPECT_EQ(prefs.getString("unlocked_strategic"), "unlocked");
    }
    // The key may exist afterwards only if it was unlocked now or stored before; a win that earns
    // nothing must not create it.
    EXPECT_EQ(prefs.hasKey("unlocked_strategic"), c.unlocks || *c.key);
}

// The unlock needs three beaten opponents, a win by the player and no earlier unlock. Each of the
// last three cases takes away one of these.
INSTANTIATE_TEST_SUITE_P(
    RestoreScene, RestoreWon,
    ::testing::Values(WonCase{"PlayerBeatThree", "Yellow", {"Blue", "Green", "Red"}, "", true},
                      WonCase{"PlayerBeatThreeAgain", "Yellow", {"Blue", "Green", "Red"}, "unlocked", false},
                      WonCase{"PlayerBeatTwo", "Yellow", {"Blue", "Green", "color"}, "", false},
                      WonCase{"ComputerWon", "Blue", {"Green", "Red", "Yellow"}, "", false}),
    [](const ::testing::TestParamInfo<WonCase>& p) { return std::string(p.param.name); });

namespace {
// A single entry that spoils an otherwise sound store. The key is also the name the log line has
// to quote.
struct DamageCase {
    const char* name;
    const char* key;
    zk::Prefs::Value value;  // another type than text: a key kept as a type the game cannot read
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
class RestoreDamaged : public Restore, public ::testing::WithParamInterface<DamageCase> {};
}  // namespace

TEST_P(RestoreDamaged, IsSetAsideWithOneLineAndANewGameIsSetUp) {
    const DamageCase& c = GetParam();
    store("Blue", {"Green", "color", "color"}, {"1,21,28;1,24,25;0,0,00;0,0,00", kPits, "none", "none"}, "Blue");
    // The variant holds one type at a time, so at most one of these two writes happens, over the
    // sound entry stored above.
    if (auto* text = std::get_if<std::string>(&c.value)) prefs.setString(c.key, *text);
    if (auto* number = std::get_if<int>(&c.value)) prefs.setInt(c.key, *number);
    begin();
    int lines = 0;
    for (const std::string& l : zk::Log::lines())
        if (l.rfind("Stored game discarded", 0) == 0) {
            ++lines;
            EXPECT_NE(l.find(std::string("\"") + c.key + "\""), std::string::npos) << l;
        }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(prefs.getString("player_Color"), "none");
    // The damage must be found before any opponent is taken up: even where AI_1 soundly says
    // Green, neither the log nor the opponents array may show it.
    EXPECT_FALSE(zk::Log::contains("Found Enemy: AI_1 --> Green"));
    EXPECT_EQ(g->m_inGameOpponentsArray, (std::array<bool, 4>{false, false, false, false}));
    ASSERT_TRUE(runUntilTrue([&] { return g->m_difficultySelectionObj->activeInHierarchy(); }, 3));
    // All sixteen pawns must be in their pits, including Blue's two whose stored records put them
    // on the track.
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pawn(t, i).m_currentNode, spaceObj(pitName(t, i)));
    EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
    EXPECT_TRUE(told.turns.empty());
}

// Some cases are damage only beside the base store: Green's "1,0,28" meets Blue's pawn already on
// space 28, and Green in AI_2 repeats AI_1. TooFewRecords gives three records instead of four, and
// NoSuchSpace writes 7 where a save writes 07.
INSTANTIATE_TEST_SUITE_P(
    RestoreScene, RestoreDamaged,
    ::testing::Values(DamageCase{"TooFewRecords", "pawns_Green", "0,0,00;0,0,00;0,0,00"},
                      DamageCase{"NotANumber", "pawns_Blue", "1,21,28;1,2x,25;0,0,00;0,0,00"},
                      DamageCase{"NoSuchSpace", "pawns_Blue", "1,21,28;1,24,25;0,0,00;1,3,7"},
                      DamageCase{"TwoPawnsOnOneSpace", "pawns_Green", "1,0,28;0,0,00;0,0,00;0,0,00"},
                      DamageCase{"TheTurnOfATeamNotInPlay", "currentColor", "Red"},
                      // Red's pawns would stand on the board with nobody to play them.
                      DamageCase{"PawnsOfATeamNobodyPlays", "pawns_Red", kPits},
                      DamageCase{"TheSameOpponentTwice", "AI_2", "Green"},
                      DamageCase{"AnOpponentSlotKeptAsANumber", "AI_1", 2},
                      DamageCase{"TheTurnKeptAsANumber", "currentColor", 0},
                      DamageCase{"ThePlayerKeptAsANumber", "player_Color", 0}),
    [](const ::testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

// A full round trip: the scene is saved, the stored text is compared, and a new scene start must
// rebuild an equal board.
TEST_F(Restore, WhatTheSaveWritesComesBackOnTheSameSpaces) {
    startQuiet();
    playAs(kBlue, {kGreen, kRed});
    put(kBlue, 0, "node07");
    put(kBlue, 2, "goalB2");
    put(kGreen, 1, "node12");
    put(kGreen, 3, "node28");
    put(kRed, 0, "goalR3");
    put(kRed, 1, "node01");
    prefs.setString("AI_1", "Green");
    prefs.setString("AI_2", "Red");
    prefs.setString("AI_3", "color");
    prefs.setString("currentColor", "Red");
    g->difficulty = "strategic";
    g->saveGame();
    // Blue's pawn on node07 has 14 steps to go and goalB2 is number 92; the two pawns not moved
    // stay "0,0,00". Green's pawn on node28 has 0 steps left but keeps status 1, as it is still on
    // the track.
    EXPECT_EQ(prefs.getString("pawns_Blue"), "1,14,07;0,0,00;2,0,92;0,0,00");
    EXPECT_EQ(prefs.getString("pawns_Green"), "0,0,00;1,16,12;0,0,00;1,0,28");
    EXPECT_EQ(prefs.getString("pawns_Red"), "2,0,93;1,6,01;0,0,00;0,0,00");
    EXPECT_EQ(prefs.getString("pawns_Yellow"), "none");
    EXPECT_EQ(prefs.getString("AI_difficulty"), "strategic");
    // Kept as a value before begin() starts the scene again, so the comparison does not depend on
    // the old scene.
    const rules::Board before = zarnok::boardFromScene(*g);

    begin();  // the game scene starts again on this store
    frames(1);
    EXPECT_EQ(zarnok::boardFromScene(*g), before);
    EXPECT_EQ(g->difficulty, "strategic");
    EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
    ASSERT_TRUE(runUntilTrue([&] { return !told.turns.empty(); }, 3));
    EXPECT_EQ(told.turns[0].team, kRed);
}

namespace {
struct FlagCase {
    const char* name;
    std::function<void(zk::Prefs&)> keep;  // how the flag is kept
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }
class RestoreUnreadableFlag : public Restore, public ::testing::WithParamInterface<FlagCase> {};

/// A row as another program might leave it, written past the store.
void rawRow(zk::Prefs& prefs, const char* sql) {
    // The path is copied and the store closed first, so the row is written through a separate
    // connection; reopening makes the store read the file with that row in it.
    const std::string path = prefs.path();
    prefs.close();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    prefs.open(path);
}
}  // namespace

// The flag cannot be read as an integer: the tutorial (the default of a
// missing flag) would run, and its close would store its own board over the
// intact four-team game. The stored game is restored as stored instead.
TEST_P(RestoreUnreadableFlag, RestoresTheStoredGameNotTheTutorial) {
    store("Blue", {"Green", "Red", "Yellow"},
          {"1,21,28;1,24,25;0,0,00;0,0,00", onTrack(kGreen, 7) + ";0,0,00;0,0,00;0,0,00", kPits,
           "0,0,00;0,0,00;2,0,93;0,0,00"},
          "Red");
    // Runs after store(), so the unreadable flag sits beside a complete game. The next check
    // confirms that the game's entries are still there, also after a close and reopen.
    GetParam().keep(prefs);
    ASSERT_TRUE(prefs.hasKey("pawns_Yellow"));
    begin(false);
    EXPECT_FALSE(zk::Log::contains("Stored game discarded"));
    ASSERT_TRUE(runUntilTrue([&] { return !told.turns.empty(); }, 4));
    // Red's turn, three opponents and the pawns on their stored spaces together show that the
    // stored game is the one running.
    EXPECT_EQ(told.turns[0].team, kRed);
    EXPECT_EQ(g->m_inGameOpponentsArray, (std::array<bool, 4>{false, true, true, true}));
    EXPECT_EQ(pawn(kGreen, 0).m_currentNode, spaceObj("node07"));
    EXPECT_EQ(pawn(kYellow, 2).m_currentNode, spaceObj("goalY3"));
    EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
}

// The flag is unreadable in two ways: stored through the text setter, or as a row whose type says
// integer while its value is text.
INSTANTIATE_TEST_SUITE_P(
    RestoreScene, RestoreUnreadableFlag,
    ::testing::Values(FlagCase{"KeptAsText", [](zk::Prefs& p) { p.setString("tutorialStart", "0"); }},
                      FlagCase{"ARowOfTextMarkedInteger",
                               [](zk::Prefs& p) {
                                   // The quotes make '0' a text literal in SQL, and OR REPLACE
                                   // lets the row take the place of an existing one with the same
                                   // key.
                                   rawRow(p, "INSERT OR REPLACE INTO prefs VALUES ('tutorialStart', 'int', '0')");
                               }}),
    [](const ::testing::TestParamInfo<FlagCase>& p) { return std::string(p.param.name); });
