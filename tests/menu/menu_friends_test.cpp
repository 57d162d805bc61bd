// The menu's Play with friends: it hands over to the set-up of a game with
// friends, asks first when a stored game would be lost, and leaves the
// tutorial flag as it is, so the first New game still teaches the game.
#include <gtest/gtest.h>

#include "game/friendsSetup.h"
#include "menu_fixture.h"
#include "tutorial/tutorialTime.h"

using menu_test::MenuApp;
using menu_test::MenuTest;
using menu_test::Store;

namespace {

// A null object counts as not shown, so callers can pass the result of a lookup directly.
bool shown(const zk::GameObject* o) { return o && o->activeInHierarchy(); }

/// After the hand-over: the set-up with friends comes up, and nothing else
/// (no tutorial, no single player's set-up) on the way.
void expectFriendsSetUp(MenuApp& app) {
    // A failed ASSERT in this helper returns from the helper alone; the calling test carries on
    // with its next line.
    ASSERT_TRUE(app.runHandOver());
    zarnok::gameEngine* g = app.drive.game();
    ASSERT_NE(g, nullptr);
    auto* setup = zk::findObjectOfType<zarnok::friendsSetup>();
    ASSERT_NE(setup, nullptr);
    // Remembers across frames whether another screen showed up, so one that appears briefly and
    // goes again still fails the check at the end.
    bool other = false;
    ASSERT_TRUE(app.drive.runUntil(
        [&] {
            auto* tutorial = zk::findObjectOfType<zarnok::tutorialTime>(true);
            // Evaluated before the return, so the frame in which the panel first shows is checked
            // as well.
            other |= shown(g->m_difficultySelectionObj) || (tutorial && shown(tutorial->gameObject()));
            return shown(setup->m_panel);
        },
        4));
    EXPECT_FALSE(other);
}

struct FlagCase {
    const char* name;
    Store store;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FlagCase. It makes reports show the case's name.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }
// MenuTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MenuFriends : public MenuTest, public ::testing::WithParamInterface<FlagCase> {};

}  // namespace

// None of the cases holds a game that could be lost, the colour being missing or "none", so the
// press hands over without asking.
TEST_P(MenuFriends, OpensTheSetUpWithFriendsAndLeavesTheTutorialFlag) {
    app.fill(GetParam().store);
    app.open();
    app.engine.runRealSeconds(1);
    const auto before = app.tutorialFlag();
    ASSERT_TRUE(app.drive.ui("button_menuFriends"));
    EXPECT_FALSE(app.confirmShown());
    EXPECT_FALSE(app.menuInputOn()) << "the hand-over has begun";
    expectFriendsSetUp(app);
    // For FirstRun both sides are nullopt: the key must not be created, not even with the value 1.
    EXPECT_EQ(app.tutorialFlag(), before);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuFriends,
    ::testing::Values(FlagCase{"FirstRun", {}}, FlagCase{"TutorialSeen", {std::string("none"), 0}},
                      FlagCase{"TutorialAskedFor", {std::string("none"), 1}}),
    [](const ::testing::TestParamInfo<FlagCase>& p) { return std::string(p.param.name); });

// Starts from an empty store. Had the detour through the friends' set-up stored a flag of 0, the
// New game at the end would skip the tutorial.
TEST_F(MenuTest, TheFirstNewGameAfterPlayingWithFriendsStillStartsTheTutorial) {
    app.open();
    app.engine.runRealSeconds(1);
    ASSERT_TRUE(app.drive.ui("button_menuFriends"));
    expectFriendsSetUp(app);
    ASSERT_TRUE(app.drive.ui("button_friendsBack"));
    // menu() is null while the game scene is in, so a non-null result tells that the menu is back.
    ASSERT_TRUE(app.drive.runUntil([&] { return app.menu() != nullptr; }, 3));
    app.engine.runRealSeconds(1);
    ASSERT_TRUE(app.drive.ui("button_menuNewGame"));
    ASSERT_TRUE(app.runHandOver());
    auto* tutorial = zk::findObjectOfType<zarnok::tutorialTime>(true);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(app.drive.runUntil([&] { return shown(tutorial->gameObject()); }, 2));
}

TEST_F(MenuTest, WithAStoredGameFriendsAsksFirstAndOkOpensTheSetUpWithFriends) {
    app.storeGame();
    app.open();
    app.engine.runRealSeconds(1);
    const auto before = app.prefs.all();
    ASSERT_TRUE(app.drive.ui("button_menuFriends"));
    EXPECT_TRUE(app.confirmShown());
    EXPECT_EQ(app.prefs.all(), before) << "asking stores nothing";
    ASSERT_TRUE(app.drive.ui("button_menuConfirmNO"));
    EXPECT_FALSE(app.confirmShown());
    // Longer than the 1.5 seconds of a hand-over, so a NO that still let one begin would be
    // caught.
    app.engine.runGameSeconds(2);
    EXPECT_FALSE(app.gameLoaded());

    ASSERT_TRUE(app.drive.ui("button_menuFriends"));
    ASSERT_TRUE(app.drive.ui("button_menuConfirmOK"));
    auto expected = before;
    expected["player_Color"] = std::string("none");  // the flag and the old keys stay
    // Compared straight after the press, before the game scene loads and can write keys of its
    // own.
    EXPECT_EQ(app.prefs.all(), expected);
    expectFriendsSetUp(app);
}

// Both buttons ask through the same box, so OK must act on the button pressed last. A choice of
// friends kept after NO would open the wrong set-up here.
TEST_F(MenuTest, NewGameAfterAFriendsQuestionWasDeclinedStillStartsTheSinglePlayersSetUp) {
    app.storeGame();
    app.open();
    app.engine.runRealSeconds(1);
    ASSERT_TRUE(app.drive.ui("button_menuFriends"));
    ASSERT_TRUE(app.drive.ui("button_menuConfirmNO"));
    ASSERT_TRUE(app.drive.ui("button_menuNewGame"));
    ASSERT_TRUE(app.drive.ui("button_menuConfirmOK"));
    EXPECT_EQ(app.tutorialFlag(), 0);
    ASSERT_TRUE(app.runHandOver());
    zarnok::gameEngine* g = app.drive.game();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(app.drive.runUntil([&] { return shown(g->m_difficultySelectionObj); }, 4));
}
