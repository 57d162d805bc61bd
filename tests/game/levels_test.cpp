// The searching levels in the game: their buttons and locks in the set-up,
// the win that opens the expert level, and the hint on a person's turn,
// pressed as a player presses it.
#include <gtest/gtest.h>

#include <string>

#include "audio/settingsHandler.h"
#include "flow_fixture.h"
#include "game/moveHint.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/prefs.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;
using rules::kRed;
using rules::kYellow;

namespace {

using Levels = FlowFixture;

zk::Text* labelOf(zk::GameObject* o) { return o->getComponentInChildren<zk::Text>(); }

}  // namespace

// ---- the set-up ------------------------------------------------------------------

TEST_F(Levels, HardOpensWithTheStrategicLevelAndExpertByItsOwnKey) {
    struct Case {
        bool strategic, expert;  // the unlock keys stored before
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.strategic) + std::to_string(c.expert));
        zk::prefs().deleteAll();
        zk::Log::clear();
        if (c.strategic) zk::prefs().setString("unlocked_strategic", "unlocked");
        if (c.expert) zk::prefs().setString("unlocked_expert", "unlocked");
        begin();
        ASSERT_TRUE(runUntilTrue([&] { return shown(g->m_difficultySelectionObj); }, 3));
        zk::GameObject* hard = g->m_difficultySelectionObj->findChild("button_hard");
        zk::GameObject* expert = g->m_difficultySelectionObj->findChild("button_expert");
        ASSERT_TRUE(hard && expert);
        EXPECT_EQ(hard->getComponent<zk::Button>()->interactable, c.strategic);
        EXPECT_EQ(hard->child(1)->activeSelf(), !c.strategic) << "hard's lock";
        EXPECT_EQ(expert->getComponent<zk::Button>()->interactable, c.expert);
        EXPECT_EQ(expert->child(1)->activeSelf(), !c.expert) << "expert's lock";
        zk::GameObject* hint = g->m_difficultySelectionObj->findChild("lockHint");
        if (!c.expert) {
            // The press the lock takes tells the rule, in place of the strategic level's.
            ASSERT_TRUE(drive.ui("lockExpert"));
            ASSERT_TRUE(shown(hint));
            EXPECT_EQ(labelOf(hint)->text, "Beat three Hard opponents\nto unlock the Expert level.");
        }
        if (!c.strategic) {
            ASSERT_TRUE(drive.ui("lockHard"));
            EXPECT_NE(labelOf(hint)->text.find("Hard level"), std::string::npos) << labelOf(hint)->text;
            ASSERT_TRUE(drive.ui("lock"));
            EXPECT_NE(labelOf(hint)->text.find("Strategic level"), std::string::npos) << labelOf(hint)->text;
            continue;
        }
        ASSERT_TRUE(drive.ui(c.expert ? "button_expert" : "button_hard"));
        EXPECT_TRUE(zk::Log::contains(c.expert ? "DIFFICULTY: expert" : "DIFFICULTY: hard"));
        EXPECT_EQ(g->difficulty, c.expert ? "expert" : "hard");
        EXPECT_EQ(g->level(), c.expert ? rules::Level::Expert : rules::Level::Hard);
    }
}

// ---- the win that opens the expert level -------------------------------------------

TEST_F(Levels, BeatingThreeHardTeamsOpensTheExpertLevel) {
    struct Case {
        const char* level;
        int opponents;
        bool keyBefore;
        bool unlocks;
    } cases[] = {
        {"hard", 3, false, true},   {"expert", 3, false, true}, {"hard", 2, false, false},
        {"strategic", 3, false, false}, {"hard", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + std::to_string(c.opponents) + (c.keyBefore ? " again" : ""));
        zk::prefs().deleteAll();
        zk::prefs().setString("unlocked_strategic", "unlocked");
        if (c.keyBefore) zk::prefs().setString("unlocked_expert", "before");
        heard.clear();
        startQuiet();
        if (c.opponents == 3)
            playAs(kBlue, {kGreen, kRed, kYellow});
        else
            playAs(kBlue, {kGreen, kYellow});
        g->difficulty = c.level;
        for (int i = 0; i < 4; ++i) put(kBlue, i, "goalB" + std::to_string(i + 1));
        turnEnded(kBlue, 3);
        g->changeTurn();
        runFor(3);
        EXPECT_EQ(plays("sound_unlock"), c.unlocks ? 1 : 0);
        zk::GameObject* banner = g->winContent->findChild("unlockedBG");
        EXPECT_EQ(banner->getComponent<zk::Animator>()->currentState(), c.unlocks ? "shown" : "hidden");
        if (c.unlocks) {
            EXPECT_EQ(labelOf(banner)->text, "Expert level unlocked!");
        }
        EXPECT_EQ(zk::prefs().hasKey("unlocked_expert"), c.unlocks || c.keyBefore);
        if (c.keyBefore) {
            EXPECT_EQ(zk::prefs().getString("unlocked_expert"), "before");
        }
    }
}

// ---- the hint ------------------------------------------------------------------------

namespace {

struct MoveHint : FlowFixture {
    zarnok::moveHint* hint = nullptr;
    zk::GameObject* button() { return zk::scenes().findAny("button_hint"); }
    /// Blue (the player) against Red: Blue's node11 pawn is three behind Red's node14 one.
    void withinReach(int die) {
        startQuiet();
        hint = zk::findObjectOfType<zarnok::moveHint>();
        playAs(kBlue, {kRed});
        put(kBlue, 1, "node11");
        put(kBlue, 0, "node24");
        put(kRed, 0, "node14");
        playerRolls(die);
        frames(1);
    }
};

}  // namespace

TEST_F(MoveHint, ThePressedHintLiftsThePawnThatCapturesAndRingsItsTarget) {
    withinReach(3);
    ASSERT_TRUE(shown(button())) << "two moves to choose from";
    EXPECT_FALSE(pawn(kBlue, 1).isSelected());
    ASSERT_TRUE(drive.ui("button_hint"));
    frames(2);
    EXPECT_TRUE(pawn(kBlue, 1).isSelected());
    EXPECT_FALSE(pawn(kBlue, 0).isSelected());
    EXPECT_EQ(clickableSpaces(), std::vector<std::string>{"node14"}) << "only its target takes the press";
    zk::Text* said = zk::scenes().findAny("hintTextLabel")->getComponent<zk::Text>();
    EXPECT_TRUE(said->enabled());
    EXPECT_EQ(said->text, "This move looks best.");
    // The person follows it with a press on the ringed space; the hint goes.
    ASSERT_TRUE(click("node14"));
    runFor(3);
    EXPECT_EQ(pawn(kBlue, 1).m_currentNodeNumber, 14);
    EXPECT_EQ(pawn(kRed, 0).m_status, rules::kInPit) << "captured";
    EXPECT_FALSE(shown(button()));
    EXPECT_FALSE(said->enabled());
}

TEST_F(MoveHint, EvenMovesAreCalledEvenAndNoPawnIsPicked) {
    startQuiet();
    playAs(kBlue, {kRed});
    // Blue's two pawns alone on the ring, Red's all in their pit: either step gains as much.
    put(kBlue, 0, "node01");
    put(kBlue, 1, "node10");
    playerRolls(2);
    frames(1);
    ASSERT_TRUE(drive.ui("button_hint"));
    frames(2);
    EXPECT_EQ(zk::scenes().findAny("hintTextLabel")->getComponent<zk::Text>()->text, "Both moves are about as good");
    EXPECT_FALSE(pawn(kBlue, 0).isSelected());
    EXPECT_FALSE(pawn(kBlue, 1).isSelected());
}

TEST_F(MoveHint, NoHintForASingleMoveAComputersTurnTheTutorialOrWithHintsSwitchedOff) {
    withinReach(3);
    ASSERT_TRUE(shown(button()));
    // Switched off in the settings: the switch says so and the button goes.
    auto* settings = zk::findObjectOfType<zarnok::settingsHandler>();
    settings->openSettings();
    frames(1);
    ASSERT_TRUE(drive.ui("button_hints"));
    EXPECT_EQ(zk::prefs().getInt("s_hints", 1), 0);
    EXPECT_EQ(labelOf(zk::scenes().findAny("button_hints"))->text, "Hints off");
    settings->closeSettings();
    frames(2);
    EXPECT_FALSE(shown(button()));
    zk::prefs().setInt("s_hints", 1);
    frames(1);
    EXPECT_TRUE(shown(button()));
    // While the tutorial runs (its flag still stored), the board is the tutorial's.
    zk::prefs().setInt("tutorialStart", 1);
    frames(1);
    EXPECT_FALSE(shown(button()));
    zk::prefs().setInt("tutorialStart", 0);

    // One pawn on the track and no six: a single move, nothing to hint.
    startQuiet();
    playAs(kBlue, {kRed});
    put(kBlue, 0, "node24");
    put(kRed, 0, "node08");
    playerRolls(3);
    frames(1);
    ASSERT_EQ(g->rollOptions().size(), 1);
    EXPECT_FALSE(shown(button()));
    // A computer's turn: its roll lists moves, the hint stays away.
    computerRolled(kRed, 2);
    frames(1);
    EXPECT_FALSE(shown(button()));
}
