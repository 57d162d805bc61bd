// A game with friends in the store: its people under "friends_Colors" beside
// the player's colour and the computer slots, restored as stored; the check
// covers the new key; a store without it restores as a single player's game.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "game/noticeBoard.h"
#include "game/stored_game.h"
#include "platform/log.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;
using rules::kRed;
using rules::kYellow;

namespace {

const std::string kPits = "0,0,00;0,0,00;0,0,00;0,0,00";

/// The record of a track pawn, its steps along its team's route.
std::string onTrack(int team, int n) {
    rules::Board b = rules::newBoard();
    return "1," + std::to_string(rules::stepsToFinish(b, team, n)) + "," + (n < 10 ? "0" : "") + std::to_string(n);
}

class FriendsStore : public FlowFixture {
protected:
    zk::Prefs& prefs = engine.prefs();

    /// Blue and Red people (Blue the player), Green the computer, Yellow out; Red to move.
    void storeFriends() {
        prefs.setInt("tutorialStart", 0);
        prefs.setString("player_Color", "Blue");
        prefs.setString("friends_Colors", "Red");
        prefs.setString("AI_1", "Green");
        prefs.setString("AI_2", "color");
        prefs.setString("AI_3", "color");
        prefs.setString("AI_difficulty", "easy");
        prefs.setString("pawns_Blue", "1,21,28;0,0,00;0,0,00;0,0,00");
        prefs.setString("pawns_Green", kPits);
        prefs.setString("pawns_Red", onTrack(kRed, 15) + ";0,0,00;0,0,00;0,0,00");
        prefs.setString("pawns_Yellow", "none");
        prefs.setString("currentColor", "Red");
    }
    /// Runs until the restore hands over the turn.
    void restored() {
        ASSERT_TRUE(runUntilTrue([&] { return !told.turns.empty(); }, 4));
    }
    std::string notice() const { return zk::findObjectOfType<zarnok::noticeBoard>()->shownText(); }
};

}  // namespace

TEST_F(FriendsStore, TheCheckPassesAGameWithFriendsAndFindsItsPeople) {
    storeFriends();
    EXPECT_EQ(zarnok::storedGameFault(prefs), std::nullopt);
    prefs.setString("friends_Colors", "");  // one person among computers: a game with friends too
    prefs.setString("pawns_Red", "none");
    prefs.setString("currentColor", "Blue");
    EXPECT_EQ(zarnok::storedGameFault(prefs), std::nullopt);
}

struct RestoreCase {
    const char* name;
    std::optional<int> tutorialFlag;  // a game with friends begun on the first run leaves the flag missing
};
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }
class FriendsRestore : public FriendsStore, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(FriendsRestore, EveryTeamComesBackInItsSeatAndTheStoredPersonPlays) {
    storeFriends();
    if (GetParam().tutorialFlag)
        prefs.setInt("tutorialStart", *GetParam().tutorialFlag);
    else
        prefs.deleteKey("tutorialStart");
    begin(false);
    restored();
    EXPECT_TRUE(g->m_withFriends);
    EXPECT_EQ(g->m_playerTeamNumber, kBlue);
    EXPECT_EQ(g->m_friendTeams, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(g->m_inGameOpponentsArray, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(g->m_currentTeamNumber, kRed);
    EXPECT_EQ(told.turns.front().team, kRed);
    // Red's is a person's turn: the dome waits for Red's press, the ring shows.
    frames(2);
    EXPECT_TRUE(dome->canPress);
    EXPECT_TRUE(readyRingOn(*g));
    EXPECT_EQ(notice(), "Red's turn");
    EXPECT_EQ(pawn(kRed, 0).m_currentNode, spaceObj("node15"));
    EXPECT_FALSE(zk::Log::contains("Stored game discarded"));
    EXPECT_EQ(prefs.getString("friends_Colors"), "Red") << "restoring writes nothing";
}

INSTANTIATE_TEST_SUITE_P(FriendsScene, FriendsRestore,
                         ::testing::Values(RestoreCase{"TutorialSeen", 0}, RestoreCase{"TutorialNeverAskedFor", {}}),
                         [](const ::testing::TestParamInfo<RestoreCase>& p) { return std::string(p.param.name); });

TEST_F(FriendsStore, AStoreWithoutTheNewKeyRestoresAsASinglePlayersGame) {
    storeFriends();
    prefs.deleteKey("friends_Colors");
    prefs.setString("pawns_Red", "none");
    prefs.setString("currentColor", "Blue");
    begin();
    restored();
    EXPECT_FALSE(g->m_withFriends);
    EXPECT_EQ(g->m_friendTeams, (std::array<bool, 4>{}));
    EXPECT_EQ(g->m_playerTeamNumber, kBlue);
    EXPECT_EQ(g->m_inGameOpponentsArray, (std::array<bool, 4>{false, true, false, false}));
    frames(2);
    EXPECT_EQ(notice(), "Your turn");
    EXPECT_TRUE(zk::Log::contains("Found Enemy: AI_1 --> Green"));
    for (zk::GameObject* p : g->pawnsOf(kRed)) EXPECT_FALSE(p->activeInHierarchy());
}

// A new single player's game never carries the people of an older game with
// friends: once its colour is chosen, the store holds no "friends_Colors".
TEST_F(FriendsStore, ASinglePlayersNewGameLeavesNoPeopleOfAnOlderGameBehind) {
    storeFriends();
    prefs.setString("player_Color", "none");  // the game with friends was discarded, its keys stay
    begin();
    playSetup({"easy", "Yellow", 2});
    EXPECT_FALSE(prefs.hasKey("friends_Colors"));
    EXPECT_FALSE(g->m_withFriends);
    EXPECT_EQ(zarnok::storedGameFault(prefs), std::nullopt);
}

namespace {
struct DamageCase {
    const char* name;
    zk::Prefs::Value value;
    const char* named;  // the key the log line names
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
class FriendsDamaged : public FriendsStore, public ::testing::WithParamInterface<DamageCase> {};
}  // namespace

TEST_P(FriendsDamaged, IsSetAsideWithTheDamageLineAndANewGameIsSetUp) {
    const DamageCase& c = GetParam();
    storeFriends();
    if (auto* text = std::get_if<std::string>(&c.value)) prefs.setString("friends_Colors", *text);
    if (auto* number = std::get_if<int>(&c.value)) prefs.setInt("friends_Colors", *number);
    begin();
    int lines = 0;
    for (const std::string& l : zk::Log::lines())
        if (l.rfind("Stored game discarded: \"", 0) == 0) {
            ++lines;
            EXPECT_NE(l.find(std::string("\"") + c.named + "\""), std::string::npos) << l;
            EXPECT_NE(l.find("; starting a new game."), std::string::npos) << l;
        }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(prefs.getString("player_Color"), "none");
    EXPECT_FALSE(g->m_withFriends);
    ASSERT_TRUE(runUntilTrue([&] { return g->m_difficultySelectionObj->activeInHierarchy(); }, 3));
    EXPECT_TRUE(told.turns.empty());
    EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
}

INSTANTIATE_TEST_SUITE_P(
    FriendsScene, FriendsDamaged,
    ::testing::Values(DamageCase{"NotAColour", "Purple", "friends_Colors"},
                      DamageCase{"ThePlayersOwnColour", "Blue,Red", "friends_Colors"},
                      DamageCase{"AComputersColour", "Green,Red", "friends_Colors"},
                      DamageCase{"TheSameColourTwice", "Red,Red", "friends_Colors"},
                      DamageCase{"AnEmptyName", "Red,", "friends_Colors"},
                      DamageCase{"AColourWithoutPawns", "Red,Yellow", "friends_Colors"},
                      DamageCase{"KeptAsANumber", 2, "friends_Colors"},
                      // Red's pawns would stand on the board with nobody to play them.
                      DamageCase{"APersonLeftOut", "", "pawns_Red"}),
    [](const ::testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

// One person against three computer teams, set up with friends: a win there
// is no single player's win, so nothing unlocks, also when it is restored.
TEST_F(FriendsStore, ARestoredWinAmongFriendsNamesItsColourAndUnlocksNothing) {
    prefs.setInt("tutorialStart", 0);
    prefs.setString("player_Color", "Green");
    prefs.setString("friends_Colors", "");
    prefs.setString("AI_1", "Blue");
    prefs.setString("AI_2", "Red");
    prefs.setString("AI_3", "Yellow");
    prefs.setString("pawns_Blue", kPits);
    prefs.setString("pawns_Green", "2,0,91;2,0,92;2,0,93;2,0,94");
    prefs.setString("pawns_Red", kPits);
    prefs.setString("pawns_Yellow", kPits);
    prefs.setString("currentColor", "Green");
    begin();
    ASSERT_TRUE(runUntilTrue([&] { return g->isGameOver(); }, 4));
    engine.runGameSeconds(3);
    EXPECT_TRUE(g->m_withFriends);
    EXPECT_FALSE(prefs.hasKey("unlocked_strategic"));
    zk::GameObject* big = g->winContent->findChild("bigPlayerColor");
    EXPECT_FALSE(big->child(0)->getComponent<zk::Text>()->enabled()) << "a person won, not the computer";
    EXPECT_EQ(g->winContent->findChild("textBGBar")->getComponentInChildren<zk::Text>()->text, "Green wins!");
}

// The seats go to the store and come back through the stored game's one type.
TEST(FriendsStoredSeats, WrittenAndReadThroughTheStoredGame) {
    zk::HeadlessEngine engine;
    zk::Prefs& prefs = engine.prefs();
    zarnok::StoredGame seats;
    seats.playerColor = "Green";
    seats.friendColors = "Red,Yellow";
    seats.opponentSlots = {"Blue", "color", "color"};
    zarnok::writeStoredSeats(prefs, seats);
    EXPECT_EQ(prefs.getString("friends_Colors"), "Red,Yellow");
    EXPECT_EQ(prefs.getString("AI_1"), "Blue");
    const zarnok::StoredGame back = zarnok::readStoredGame(prefs);
    EXPECT_EQ(back.playerColor, "Green");
    EXPECT_EQ(back.friendColors, std::optional<std::string>("Red,Yellow"));
    EXPECT_EQ(back.opponentSlots, seats.opponentSlots);

    seats.friendColors = std::nullopt;  // a single player's seats drop the key
    zarnok::writeStoredSeats(prefs, seats);
    EXPECT_FALSE(prefs.hasKey("friends_Colors"));
    EXPECT_EQ(zarnok::readStoredGame(prefs).friendColors, std::nullopt);
    seats.friendColors = "";  // one person among computers
    zarnok::writeStoredSeats(prefs, seats);
    EXPECT_EQ(zarnok::readStoredGame(prefs).friendColors, std::optional<std::string>(""));
}
