// The application as a player opens it, menu first, into the game: from an
// empty store into the tutorial, from a stored game back onto its board.
#include <gtest/gtest.h>

#include "dice/forcer.h"
#include "menu_fixture.h"
#include "game/board/pawnHandler.h"

using MenuScriptedRun = menu_test::MenuTest;

namespace {
const zk::GameObject* spaceOf(const zk::GameObject* pawn) {
    return pawn->getComponent<zarnok::pawnHandler>()->m_currentNode;
}
std::string spaceName(const zk::GameObject* pawn) {
    const zk::GameObject* s = spaceOf(pawn);
    return s ? s->name() : "";
}
}  // namespace

TEST_F(MenuScriptedRun, FromAnEmptyStoreNewGameLeadsIntoTheTutorial) {
    app.open();
    app.engine.runRealSeconds(1);
    ASSERT_TRUE(app.drive.ui("button_menuNewGame"));
    // The flag stays missing right up to the game scene's start.
    bool missing = true;
    ASSERT_TRUE(app.drive.runUntil(
        [&] {
            if (app.gameLoaded()) return true;
            missing = missing && !app.prefs.hasKey("tutorialStart");
            return false;
        },
        5));
    EXPECT_TRUE(missing);
    zarnok::gameEngine* g = app.drive.game();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->tutorialStart, 1);
    // The tutorial, not the new-game set-up.
    app.engine.runGameSeconds(4);
    EXPECT_FALSE(g->m_difficultySelectionObj->activeInHierarchy());
}

TEST_F(MenuScriptedRun, FromAStoredGameContinueRestoresTheBoard) {
    app.storeGame();
    app.open();
    app.engine.runRealSeconds(1);
    ASSERT_TRUE(app.drive.ui("button_menuContinue"));
    ASSERT_TRUE(app.runHandOver());
    zarnok::gameEngine* g = app.drive.game();
    ASSERT_NE(g, nullptr);
    app.engine.runGameSeconds(1);

    EXPECT_EQ(spaceName(g->m_pawnBlue[0]), "node28");
    EXPECT_EQ(spaceName(g->m_pawnBlue[1]), "node25");
    EXPECT_EQ(spaceName(g->m_pawnBlue[2]), "pitB3");
    EXPECT_EQ(spaceName(g->m_pawnBlue[3]), "goalB4");
    EXPECT_EQ(spaceName(g->m_pawnGreen[2]), "node01");
    EXPECT_EQ(spaceName(g->m_pawnYellow[3]), "node22");
    for (zk::GameObject* red : g->m_pawnRed) EXPECT_FALSE(red->activeSelf());
    EXPECT_EQ(g->m_playerTeamNumber, 0);
    EXPECT_FALSE(g->m_difficultySelectionObj->activeInHierarchy());

    // After the restore's pause the turn is the player's: the dome is free.
    auto* dome = zk::findObjectOfType<zarnok::forcer>();
    ASSERT_TRUE(app.drive.runUntil([&] { return dome->canPress; }, 5));
    EXPECT_EQ(g->m_currentTeamNumber, 0);
}
