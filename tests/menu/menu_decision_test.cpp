// What the menu shows and stores for each state of the store: the layout,
// the entry triggers, and what New game and Continue leave for the game scene.
#include <gtest/gtest.h>

#include <vector>

#include "menu_fixture.h"

using menu_test::MenuApp;
using menu_test::Store;

namespace {

// One state of the store before the menu opens, with what the menu must show and store for it. The
// tests below loop over the same rows, so a new row must hold for each of them.
struct Row {
    const char* what;
    Store store;
    bool compact;
    // Separate from compact, because Continue can be on show without its entry trigger, as in the
    // row with "none" and 1.
    bool continueEntry;   // the Continue button gets "entry2"
    bool newGameConfirms; // New game only asks first
    // The flag right after the press on New game, before the game scene loads; nullopt means the
    // key must still be missing. The row with "Green" and 1 keeps its 1, since there the press
    // only asks.
    std::optional<int> flagAfterNewGame;
};

// Continue is offered for a stored colour or, with "none", for a flag of 1. The flag alone,
// without any colour key, still gives the compact menu.
const Row kRows[] = {
    {"first run", {std::nullopt, std::nullopt}, true, false, false, std::nullopt},
    {"only the tutorial flag", {std::nullopt, 1}, true, false, false, 0},
    {"discarded game, tutorial seen", {"none", 0}, true, false, false, 0},
    {"discarded game, no flag", {"none", std::nullopt}, true, false, false, 0},
    {"discarded game, tutorial due", {"none", 1}, false, false, false, 0},
    {"stored game", {"Green", 0}, false, true, true, 0},
    {"stored game, tutorial due", {"Green", 1}, false, true, true, 1},
};

// The object must carry a RectTransform, as the result is dereferenced unchecked.
zk::Vec2 anchored(const zk::GameObject* o) { return o->getComponent<zk::RectTransform>()->anchoredPosition; }

// Positions of the logo's first four children, in child order, so that two layouts can be compared
// as a whole.
std::vector<zk::Vec2> logoParts(const zarnok::menuHandler& m) {
    std::vector<zk::Vec2> out;
    for (int i = 0; i < 4; ++i) out.push_back(anchored(m.m_logoObj->child(i)));
    return out;
}

}  // namespace

TEST(MenuDecision, LayoutAndEntryTriggersFollowTheStore) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        MenuApp app;
        app.fill(row.store);
        // Only start, not open(): open() also runs the first frame, and the positions as built
        // have to be read before that frame can move them.
        app.engine.start("menu");
        zarnok::menuHandler& m = *app.menu();
        const std::vector<zk::Vec2> builtLogo = logoParts(m);
        const zk::Vec2 builtFace = anchored(m.m_contentButtonNewGame->child(0));
        const zk::Vec2 builtPanel = m.m_content->getComponent<zk::RectTransform>()->size();
        app.engine.step();

        EXPECT_EQ(m.m_contentButtonContinue->activeSelf(), !row.compact);
        const zk::Vec2 panel = m.m_content->getComponent<zk::RectTransform>()->size();
        if (row.compact) {
            EXPECT_EQ(logoParts(m), (std::vector<zk::Vec2>{{0, -35}, {0, -35}, {-75, -80}, {125, 15}}));
            EXPECT_EQ(anchored(m.m_contentButtonNewGame->child(0)), zk::Vec2(0, -55));
            EXPECT_EQ(panel, zk::Vec2(350, 220));
        } else {
            EXPECT_EQ(logoParts(m), builtLogo);
            EXPECT_EQ(anchored(m.m_contentButtonNewGame->child(0)), builtFace);
            EXPECT_EQ(panel, builtPanel);
        }
        EXPECT_TRUE(MenuApp::entered(m.m_contentButtonNewGame));
        // Being active is not enough here: entered() also wants the animator to have left its
        // default state.
        EXPECT_EQ(MenuApp::entered(m.m_contentButtonContinue), row.continueEntry);
        EXPECT_FALSE(app.confirmShown());
        EXPECT_TRUE(app.menuInputOn());
    }
}

TEST(MenuDecision, NewGameStoresWhatTheGameSceneExpects) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        MenuApp app;
        app.fill(row.store);
        app.open();
        app.engine.runRealSeconds(1);  // the buttons are in
        // A failed ASSERT leaves the whole test, so the rows after it are not run; the trace names
        // the row that stopped it.
        ASSERT_TRUE(app.drive.ui("button_menuNewGame"));

        EXPECT_EQ(app.confirmShown(), row.newGameConfirms);
        EXPECT_EQ(app.tutorialFlag(), row.flagAfterNewGame);
        // The press must not touch the colour, whether it asks or hands over. A key that was
        // absent has to stay absent, which the fallback "missing" makes visible.
        EXPECT_EQ(app.prefs.getString("player_Color", "missing"), row.store.playerColor.value_or("missing"));
        // Asking keeps the menu live; a hand-over switches its input off at once.
        EXPECT_EQ(app.menuInputOn(), row.newGameConfirms);
        if (row.newGameConfirms) {
            // Three seconds is well beyond the 1.5 seconds a hand-over waits, so one started by
            // mistake would have loaded the game by now.
            app.engine.runGameSeconds(3);
            EXPECT_FALSE(app.gameLoaded());
            continue;
        }
        ASSERT_TRUE(app.runHandOver());
        app.engine.step();
        // The game controller reads a missing flag as 1 and then runs the tutorial.
        EXPECT_EQ(app.drive.game()->tutorialStart, row.flagAfterNewGame.value_or(1));
    }
}

TEST(MenuDecision, ContinueHandsOverWithTheFlagsUnchanged) {
    for (const Row& row : kRows) {
        if (row.compact) continue;  // not offered
        SCOPED_TRACE(row.what);
        MenuApp app;
        app.fill(row.store);
        app.open();
        app.engine.runRealSeconds(1);
        // Taken after the menu's first frames, because the menu itself creates keys at its start,
        // such as mutedMusic.
        const auto before = app.prefs.all();
        ASSERT_TRUE(app.drive.ui("button_menuContinue"));
        EXPECT_FALSE(app.menuInputOn());
        // Nothing is written up to the frame the game scene takes over.
        bool unchanged = true;
        ASSERT_TRUE(app.drive.runUntil(
            [&] {
                // This test comes first so that what the game scene writes once loaded is not
                // compared with the menu's store.
                if (app.gameLoaded()) return true;
                // The result is accumulated, so a change in one frame counts even if a later frame
                // puts the old value back.
                unchanged = unchanged && app.prefs.all() == before;
                return false;
            },
            5));
        EXPECT_TRUE(unchanged);
    }
}

// "none" means there is no game to restore, yet Continue is offered because the flag is 1, and
// that 1 has to reach the game controller.
TEST(MenuDecision, WithTheTutorialDueContinueLeadsIntoTheTutorial) {
    MenuApp app;
    app.fill({"none", 1});
    app.open();
    app.engine.runRealSeconds(1);
    ASSERT_TRUE(app.drive.ui("button_menuContinue"));
    ASSERT_TRUE(app.runHandOver());
    app.engine.step();
    EXPECT_EQ(app.drive.game()->tutorialStart, 1);
}
