// The confirmation that guards a stored game: NO goes back to the idle menu,
// OK discards the game and hands over to a new one.
#include <gtest/gtest.h>

#include "menu_fixture.h"

using menu_test::MenuTest;

namespace {
struct MenuConfirmation : MenuTest {
    void SetUp() override {
        app.storeGame();
        app.open();
        app.engine.runRealSeconds(1);
    }
};
}  // namespace

TEST_F(MenuConfirmation, NewGameOnlyAsksAndNoGoesBackToTheIdleMenu) {
    const auto before = app.prefs.all();
    ASSERT_TRUE(app.drive.ui("button_menuNewGame"));
    EXPECT_TRUE(app.confirmShown());
    EXPECT_EQ(app.prefs.all(), before);
    // The box covers the menu: a press on Continue behind it reaches nothing.
    app.drive.ui("button_menuContinue");
    EXPECT_TRUE(app.menuInputOn());

    ASSERT_TRUE(app.drive.ui("button_menuConfirmNO"));
    EXPECT_FALSE(app.confirmShown());
    EXPECT_TRUE(app.menuInputOn());
    app.engine.runGameSeconds(3);
    EXPECT_FALSE(app.gameLoaded());
    EXPECT_EQ(app.prefs.all(), before);

    ASSERT_TRUE(app.drive.ui("button_menuNewGame"));  // still idle: it asks again
    EXPECT_TRUE(app.confirmShown());
}

TEST_F(MenuConfirmation, OkDiscardsTheStoredGameAndStartsANewOne) {
    auto expected = app.prefs.all();
    expected["player_Color"] = std::string("none");
    expected["tutorialStart"] = 0;
    ASSERT_TRUE(app.drive.ui("button_menuNewGame"));
    ASSERT_TRUE(app.drive.ui("button_menuConfirmOK"));
    EXPECT_FALSE(app.confirmShown());
    EXPECT_FALSE(app.menuInputOn());
    // The old pawns and opponents stay; "none" makes the game ignore them.
    EXPECT_EQ(app.prefs.all(), expected);

    ASSERT_TRUE(app.runHandOver());
    zarnok::gameEngine* g = app.drive.game();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(app.drive.runUntil([&] { return g->m_difficultySelectionObj->activeInHierarchy(); }, 4));
}
