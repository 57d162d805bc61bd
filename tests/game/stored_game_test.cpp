// The stored game's records and the check that a stored game can be restored whole.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "game/stored_game.h"
#include "platform/headless/headless_engine.h"

using namespace zarnok;

TEST(StoredGameRecords, SpacesBelowTenGetALeadingZero) {
    // The arguments are status, steps and space, and only the space is padded: steps of 3 stay
    // "3", while space 7 becomes "07".
    EXPECT_EQ(pawnRecord(1, 20, 7), "1,20,07");
    EXPECT_EQ(pawnRecord(1, 3, 12), "1,3,12");
    EXPECT_EQ(pawnRecord(0, 0, 0), "0,0,00");
    EXPECT_EQ(pawnRecord(2, 0, 93), "2,0,93");
}

TEST(StoredGameRecords, FieldsAreDecimalDigitsOnly) {
    // Leading zeros carry no meaning, so "00" is 0 and "07" is 7. A record's padded space can
    // therefore be read back by the same parser.
    EXPECT_EQ(parseDecimal("00"), 0);
    EXPECT_EQ(parseDecimal("07"), 7);
    EXPECT_EQ(parseDecimal("94"), 94);
    // Signs, blanks, letters and a decimal point each spoil the whole text; no number is taken
    // from a good beginning such as "1a". The last entry is all digits but exceeds a 32-bit int,
    // and must be refused rather than wrapped.
    for (const char* bad : {"", "-1", "+1", " 1", "1 ", "1a", "0x1", "1.0", "9999999999"})
        EXPECT_FALSE(parseDecimal(bad).has_value()) << bad;
}

namespace {

/// A sound stored game: Blue (the player) against Green and Yellow, Blue to move.
struct StoredGameCheck : ::testing::Test {
    // The engine must stay declared before prefs, because members are initialised in order of
    // declaration and the reference is taken from the engine.
    zk::HeadlessEngine engine;
    zk::Prefs& prefs = engine.prefs();
    // Writes nine keys but not AI_difficulty, so a test starts without a stored level. The damage
    // test calls this again between its cases.
    void SetUp() override {
        prefs.setString("player_Color", "Blue");
        prefs.setString("AI_1", "Green");
        prefs.setString("AI_2", "Yellow");
        // The word "color" marks an opponent slot that no team has taken.
        prefs.setString("AI_3", "color");
        // Each record is status, steps, space. Status 0 is a pawn in the pit, 1 on the track, 2 in
        // the goal, whose fourth space is written 94. Steps count down as the pawn advances: Blue
        // has 24 left on space 25 and 21 left three spaces on, at 28.
        prefs.setString("pawns_Blue", "1,21,28;1,24,25;0,00,00;2,0,94");
        prefs.setString("pawns_Green", "0,00,00;0,00,00;1,27,01;0,00,00");
        prefs.setString("pawns_Red", "none");
        prefs.setString("pawns_Yellow", "0,0,00;0,0,00;0,0,00;1,20,22");
        prefs.setString("currentColor", "Blue");
    }
};

}  // namespace

TEST_F(StoredGameCheck, ASoundGameAndTheTutorialsFirstGamePass) {
    EXPECT_EQ(storedGameFault(prefs), std::nullopt);
    // The second sound state has every pawn in the pit. Yellow's records and its slot AI_2 have to
    // change together, since a slot that names a colour without pawns is itself a fault.
    prefs.setString("pawns_Green", "0,00,00;0,00,00;0,00,00;0,00,00");
    prefs.setString("pawns_Yellow", "none");
    prefs.setString("AI_2", "color");
    prefs.setString("pawns_Blue", "1,21,28;1,24,25;0,00,00;0,00,00");
    EXPECT_EQ(storedGameFault(prefs), std::nullopt);
}

TEST_F(StoredGameCheck, EachOfTheFourLevelsRestoresAndAStoreWithoutOneReadsEasy) {
    for (const char* level : {"easy", "strategic", "hard", "expert"}) {
        prefs.setString("AI_difficulty", level);
        EXPECT_EQ(storedGameFault(prefs), std::nullopt) << level;
        EXPECT_EQ(readStoredGame(prefs).difficulty, level);
    }
    // Deleting the key differs from storing an unknown word: an absent level reads as "easy" and
    // passes, while "master" is a fault in the damage test.
    prefs.deleteKey("AI_difficulty");
    EXPECT_EQ(storedGameFault(prefs), std::nullopt);
    EXPECT_EQ(readStoredGame(prefs).difficulty, "easy");
}

TEST_F(StoredGameCheck, ExtraRecordsAfterTheFourthAreNotAFault) {
    // The closing semicolon leaves an empty fifth piece after the four records. It is tolerated
    // there, although an empty text in place of the records is a fault.
    prefs.setString("pawns_Green", "0,00,00;0,00,00;1,27,01;0,00,00;");
    EXPECT_EQ(storedGameFault(prefs), std::nullopt);
}

TEST_F(StoredGameCheck, EveryDamageIsFoundAndNamesItsKey) {
    // One row is one damage to the sound game. The key named in the fault can differ from the key
    // damaged: with pawns_Blue set to "none", it is player_Color that no longer fits.
    struct Case {
        const char* key;
        const char* value;
        const char* named;  // the key the log line names
    } cases[] = {
        {"pawns_Green", "0,00,00;0,00,00;1,27,01", "pawns_Green"},            // too few records
        {"pawns_Green", "", "pawns_Green"},                                   // empty text
        {"pawns_Green", "0,00;0,00,00;1,27,01;0,00,00", "pawns_Green"},       // too few fields
        {"pawns_Green", "0,00,00;0,x0,00;1,27,01;0,00,00", "pawns_Green"},    // not a number
        {"pawns_Green", "0,00,00;0,00,00;1,27, 01;0,00,00", "pawns_Green"},   // a blank
        {"pawns_Green", "0,00,00;0,00,00;3,27,01;0,00,00", "pawns_Green"},    // status 3
        {"pawns_Green", "0,00,00;0,00,00;1,27,1;0,00,00", "pawns_Green"},     // "node1" is no space
        {"pawns_Green", "0,00,00;0,00,00;1,0,29;0,00,00", "pawns_Green"},     // no track space 29
        {"pawns_Blue", "1,21,28;1,24,25;0,00,00;2,0,95", "pawns_Blue"},       // no goal space 5
        {"pawns_Green", "0,00,00;0,00,00;1,20,01;0,00,00", "pawns_Green"},    // steps off its route
        {"pawns_Green", "0,00,00;0,00,05;1,27,01;0,00,00", "pawns_Green"},    // pit pawn with a space
        {"pawns_Green", "0,00,00;0,00,00;1,24,25;0,00,00", "pawns_Green"},    // two pawns on node25
        {"pawns_Blue", "1,21,28;1,21,28;0,00,00;2,0,94", "pawns_Blue"},        // two own pawns on one space
        {"pawns_Blue", "none", "player_Color"},                               // the player has no pawns
        {"player_Color", "Purple", "player_Color"},                           // not a colour
        {"AI_1", "Blue", "AI_1"},                                             // the player's colour
        {"AI_3", "Red", "AI_3"},                                              // a colour without pawns
        {"AI_2", "Pink", "AI_2"},                                             // not a colour
        {"currentColor", "Red", "currentColor"},                              // a team not in play
        {"currentColor", "blue", "currentColor"},                             // case matters
        {"AI_difficulty", "master", "AI_difficulty"},                         // no level
        {"AI_difficulty", "Hard", "AI_difficulty"},                           // case matters
    };
    for (const Case& c : cases) {
        // Restores the sound game so that damages do not add up. AI_difficulty is not among the
        // restored keys, so its rows must stay last; an earlier place would leave a bad level
        // behind for the rows after it.
        SetUp();
        prefs.setString(c.key, c.value);
        auto fault = storedGameFault(prefs);
        // Must be an ASSERT, as the next check dereferences the optional.
        ASSERT_TRUE(fault.has_value()) << c.key << " = " << c.value;
        // Looks for the key inside double quotes, anywhere in the message, so the rest of the
        // wording is free to change.
        EXPECT_NE(fault->find(std::string("\"") + c.named + "\""), std::string::npos) << *fault;
    }
}

TEST_F(StoredGameCheck, AMissingCurrentColourReadsBlue) {
    prefs.deleteKey("currentColor");
    EXPECT_EQ(storedGameFault(prefs), std::nullopt);
    prefs.setString("pawns_Blue", "none");
    prefs.setString("player_Color", "Green");
    prefs.setString("AI_1", "Yellow");
    EXPECT_TRUE(storedGameFault(prefs).has_value());  // Blue, the default, is not in play
}

TEST_F(StoredGameCheck, ReadsEveryKeyIntoOneStoredGame) {
    prefs.setString("pawns_Green", "0,00,00;0,00,00;1,27,01;0,00,00;");  // the extra record is not read
    prefs.setString("AI_difficulty", "strategic");
    const StoredGame g = readStoredGame(prefs);
    EXPECT_EQ(g.playerColor, "Blue");
    EXPECT_EQ(g.opponentSlots, (std::array<std::string, 3>{"Green", "Yellow", "color"}));
    EXPECT_EQ(g.currentColor, "Blue");
    EXPECT_EQ(g.difficulty, "strategic");
    // Teams are indexed Blue, Green, Red, Yellow, from 0 to 3. The sizes are asserted first
    // because the checks that follow index into the pawns.
    ASSERT_EQ(g.teams[0].size(), 4u);
    EXPECT_EQ(g.teams[0][1].steps, 24);
    EXPECT_EQ(g.teams[0][3].space, 94);
    ASSERT_EQ(g.teams[1].size(), 4u);
    EXPECT_EQ(g.teams[1][2].space, 1);
    EXPECT_TRUE(g.teams[2].empty()) << "\"none\" is a team not in play";
    EXPECT_EQ(g.teams[3][3].status, 1);
}

TEST_F(StoredGameCheck, MissingKeysReadAsTheRestoresDefaults) {
    // Removes what SetUp stored, so each value below comes from a default. A missing pawns key
    // gives an empty team, just as "none" does.
    prefs.deleteAll();
    const StoredGame g = readStoredGame(prefs);
    EXPECT_EQ(g.playerColor, "Blue");
    EXPECT_EQ(g.currentColor, "Blue");
    EXPECT_EQ(g.difficulty, "easy");
    EXPECT_EQ(g.opponentSlots, (std::array<std::string, 3>{"color", "color", "color"}));
    for (const auto& team : g.teams) EXPECT_TRUE(team.empty());
}

TEST_F(StoredGameCheck, TheSaveWritesTheRecordsAndTheDifficultyOnly) {
    StoredGame g = readStoredGame(prefs);
    g.teams[0][0] = {1, 20, 7};
    // A team without pawns is written as "none", not as an empty text, which would be a fault on
    // the next check.
    g.teams[3].clear();
    g.difficulty = "strategic";
    g.playerColor = "Green";  // set-up's key: the save leaves it alone
    g.currentColor = "Yellow";
    writeStoredBoard(prefs, g);
    // Records are rewritten in one form whatever form they were read in: the third pawn came in as
    // "0,00,00" and goes out as "0,0,00".
    EXPECT_EQ(prefs.getString("pawns_Blue"), "1,20,07;1,24,25;0,0,00;2,0,94");
    EXPECT_EQ(prefs.getString("pawns_Green"), "0,0,00;0,0,00;1,27,01;0,0,00");
    EXPECT_EQ(prefs.getString("pawns_Red"), "none");
    EXPECT_EQ(prefs.getString("pawns_Yellow"), "none");
    EXPECT_EQ(prefs.getString("AI_difficulty"), "strategic");
    // Both colours were changed in g above, yet the store keeps the old ones.
    EXPECT_EQ(prefs.getString("player_Color"), "Blue");
    EXPECT_EQ(prefs.getString("currentColor"), "Blue");
    EXPECT_EQ(readStoredGame(prefs).teams[0][0].space, 7);
}
