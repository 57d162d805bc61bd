// The tutorial as a first-time player meets it: ten steps pressed through
// with the continue button, then the first game, Blue against Green.
#include <gtest/gtest.h>

#include "audio/settingsHandler.h"
#include "audio/soundHandler.h"
#include "dice/forcer.h"
#include "game/stored_game.h"
#include "platform/mesh_renderer.h"
#include "rules/invariant.h"
#include "game/board/nodeCheck.h"
#include "game/board/pawnHandler.h"
#include "game/board/scene_board.h"
#include "tutorial/tutorial_fixture.h"

using zarnok::nodeCheck;
using zarnok::pawnHandler;

namespace {

struct TurnCounter : zarnok::GameEvents {
    int turns = 0;
    void onTurn(int) override { ++turns; }
};

struct TutorialFirstGame : TutorialFixture {
    zarnok::settingsHandler* settings() { return zk::findObjectOfType<zarnok::settingsHandler>(true); }
    int stepCues() { return zarnok::soundHandler::getSound("sound_random1")->playCount(); }

    void expectOnSpace(zk::GameObject* pawn, const char* space, int number, int steps) {
        SCOPED_TRACE(pawn->name());
        auto* h = pawn->getComponent<pawnHandler>();
        zk::GameObject* node = zk::find(space);
        EXPECT_EQ(h->m_status, 1);
        EXPECT_EQ(h->m_currentNodeNumber, number);
        EXPECT_EQ(h->m_stepsToFinishLine, steps);
        EXPECT_EQ(h->m_currentNode, node);
        EXPECT_EQ(node->getComponent<nodeCheck>()->m_visitingPawn, pawn);
        EXPECT_NEAR(pawn->position().x, node->position().x, 1e-4f);
        EXPECT_NEAR(pawn->position().z, node->position().z, 1e-4f);
    }
};

}  // namespace

TEST_F(TutorialFirstGame, PressingOnAsSoonAsOfferedRunsTheStepsInOrderIntoBlueAgainstGreen) {
    startTutorial();
    EXPECT_EQ(text()->text, "");  // step 0's fade shows its text after a second
    for (int step = 1; step <= 9; ++step) {
        ASSERT_TRUE(waitForOffer()) << "step " << step - 1 << " never offered the continue button";
        EXPECT_FALSE(settings()->m_settingsButton->activeSelf()) << "step " << step - 1;
        const int cues = stepCues();
        pressContinue();
        EXPECT_EQ(stepCues(), cues + 1) << step;  // every step, the last one too, sounds its start
        ASSERT_EQ(tut()->currentStepForTests(), step);
        // Steps 8 and 9 may be offered at once by step 7's slow-down (see the time-control tests).
        if (step <= 7) {
            EXPECT_TRUE(tut()->isPlayingStepForTests()) << step;
        }
    }
    ASSERT_TRUE(waitForClose());
    // Steps 1 to 7 were offered by their slow-down, each once, at its own number.
    for (int step = 1; step <= 7; ++step)
        EXPECT_EQ(logged(std::to_string(step) + " OK! Now we can click.... "), 1) << step;
    EXPECT_EQ(logged("0 OK! Now we can click.... "), 0);  // step 0 is offered at the end of its fade

    auto& prefs = engine.prefs();
    EXPECT_EQ(prefs.getString("player_Color"), "Blue");
    EXPECT_EQ(prefs.getString("AI_1"), "Green");
    EXPECT_EQ(prefs.getString("AI_2"), "color");
    EXPECT_EQ(prefs.getString("AI_3"), "color");
    EXPECT_EQ(prefs.getInt("tutorialStart", -1), 0);
    EXPECT_EQ(prefs.getString("AI_difficulty"), "easy");
    EXPECT_EQ(prefs.getString("currentColor"), "Blue");
    // The first save wrote the pawns' own records over the close's preset ones.
    const std::string home = zarnok::pawnRecord(0, 0, 0);
    EXPECT_EQ(prefs.getString("pawns_Blue"),
              zarnok::pawnRecord(1, 21, 28) + ";" + zarnok::pawnRecord(1, 24, 25) + ";" + home + ";" + home);
    EXPECT_EQ(prefs.getString("pawns_Green"), home + ";" + home + ";" + home + ";" + home);
    EXPECT_EQ(prefs.getString("pawns_Red"), "none");

    zarnok::gameEngine& g = *drive.game();
    EXPECT_EQ(g.difficulty, "easy");
    EXPECT_EQ(g.m_playerTeamNumber, 0);
    EXPECT_EQ(g.m_currentTeamNumber, 0);
    EXPECT_EQ(g.m_inGameOpponentsArray, (std::array<bool, 4>{false, true, false, false}));
    expectOnSpace(g.m_pawnBlue[0], "node28", 28, 21);
    expectOnSpace(g.m_pawnBlue[1], "node25", 25, 24);
    for (int i = 0; i < 4; ++i) {
        zk::GameObject* green = g.m_pawnGreen[static_cast<size_t>(i)];
        zk::GameObject* pit = zk::find("pitG" + std::to_string(i + 1));
        EXPECT_EQ(green->getComponent<pawnHandler>()->m_currentNode, pit) << i;
        EXPECT_EQ(pit->getComponent<nodeCheck>()->m_visitingPawn, green) << i;
        EXPECT_NEAR(green->position().y, -1.91f, 1e-3f) << i;
        EXPECT_FALSE(g.m_pawnRed[static_cast<size_t>(i)]->activeInHierarchy()) << i;
        EXPECT_FALSE(g.m_pawnYellow[static_cast<size_t>(i)]->activeInHierarchy()) << i;
    }
    EXPECT_EQ(zarnok::sceneInvariantFault(g), "");

    // The player's turn runs: the dome is free, the ring and the indicator show.
    EXPECT_TRUE(zk::findObjectOfType<zarnok::forcer>()->canPress);
    EXPECT_TRUE(g.m_readyToRollCircle->child(0)->child(0)->getComponent<zk::MeshRenderer>()->enabled());
    EXPECT_TRUE(g.m_playerImg->enabled());
    EXPECT_EQ(g.m_playerImg->sprite, g.m_playerImageColors[0]);
    EXPECT_TRUE(settings()->m_settingsButton->activeSelf());
    EXPECT_FALSE(tut()->m_UItutorialContent->activeInHierarchy());
    EXPECT_EQ(zk::time().timeScale, 1.5f);

    // And the game plays on.
    TurnCounter counter;
    g.events = &counter;
    ASSERT_TRUE(drive.runUntil(
        [&] {
            drive.pilot(driver::Policy::Easy);
            EXPECT_EQ(zarnok::sceneInvariantFault(g), "") << "at " << zk::time().time;
            return counter.turns >= 4;
        },
        300));
    g.events = nullptr;
    EXPECT_EQ(zk::time().timeScale, 1.5f);
}

TEST_F(TutorialFirstGame, AStoreAnEarlierGameLeftRestoresTheFirstGameOnBluesTurn) {
    // A new game with the tutorial from the settings panel, after a game that stopped on Yellow's turn.
    auto& prefs = engine.prefs();
    prefs.setString("player_Color", "none");
    prefs.setString("currentColor", "Yellow");
    prefs.setString("AI_3", "Yellow");
    prefs.setInt("tutorialStart", 1);
    startTutorial();
    playThrough();
    EXPECT_EQ(prefs.getString("currentColor"), "Blue");

    // The app is closed before the first roll and opened again.
    engine.scenes().loadScene("zarnok");
    engine.step(2);
    ASSERT_FALSE(running());
    zarnok::gameEngine& g = *drive.game();
    ASSERT_TRUE(engine.runUntil([&] { return zk::findObjectOfType<zarnok::forcer>()->canPress; }, 5));
    EXPECT_EQ(g.m_currentTeamNumber, 0);
    EXPECT_EQ(g.m_inGameOpponentsArray, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(zarnok::sceneInvariantFault(g), "");
}
