// The hand-over from the menu to the game scene: input off at the press, the
// exit animations, the game scene 1.5 seconds of game time later, the menu
// gone and the sound registry still the same.
#include <gtest/gtest.h>

#include "audio/soundHandler.h"
#include "menu_fixture.h"
#include "platform/audio_source.h"
#include "platform/log.h"

using MenuHandOver = menu_test::MenuTest;
using zarnok::soundHandler;

namespace {

const zk::Animator& animatorOf(const zk::GameObject* o) { return *o->getComponent<zk::Animator>(); }
float backgroundAlpha(const zarnok::menuHandler& m) { return m.m_bgTRSP->getComponent<zk::Image>()->color.a; }

/// Runs frames until the game scene is in and returns the game time it took from `since`.
double secondsUntilGame(menu_test::MenuApp& app, double since) {
    EXPECT_TRUE(app.runHandOver());
    return app.engine.time().time - since;
}

}  // namespace

TEST_F(MenuHandOver, TheGameSceneLoadsOneAndAHalfSecondsOfGameTimeAfterThePress) {
    zarnok::menuHandler& m = app.open();
    app.engine.runRealSeconds(1);
    zk::time().timeScale = 2;  // the wait is on game time: 0.75 s of real time here
    ASSERT_TRUE(app.drive.ui("button_menuNewGame"));
    const double pressed = zk::time().time, pressedReal = zk::time().unscaledTime;

    // Input is off and the exit animations run from the press on.
    EXPECT_FALSE(app.menuInputOn());
    EXPECT_TRUE(animatorOf(m.m_logoObj).isInState("exit"));
    EXPECT_TRUE(animatorOf(m.m_content).isInState("exit"));
    app.engine.runGameSeconds(0.5f);
    EXPECT_NEAR(backgroundAlpha(m), 0.5f, 0.05f);
    app.engine.runGameSeconds(0.55f);
    EXPECT_EQ(backgroundAlpha(m), 0);
    EXPECT_FALSE(app.gameLoaded());

    const double waited = secondsUntilGame(app, pressed);
    const double frame = 2.0 / 60.0;
    EXPECT_GE(waited, 1.5 - 1e-4);
    EXPECT_LE(waited, 1.5 + 2 * frame + 1e-4);  // the resume frame, then the load at the next frame's start
    EXPECT_LT(zk::time().unscaledTime - pressedReal, 1.0);
}

TEST_F(MenuHandOver, ASecondPressDuringTheHandOverDoesNothing) {
    app.storeGame();
    app.open();
    app.engine.runRealSeconds(1);
    ASSERT_TRUE(app.drive.ui("button_menuContinue"));
    const double pressed = zk::time().time;
    // At once, while the buttons still show: New game would ask about the
    // stored game, Continue would start the wait again.
    app.drive.ui("button_menuNewGame");
    EXPECT_FALSE(app.confirmShown());
    app.drive.ui("button_menuContinue");
    EXPECT_EQ(app.prefs.getString("player_Color"), "Blue");
    EXPECT_LE(secondsUntilGame(app, pressed), 1.5 + 2.0 / 60 + 1e-4);
}

TEST_F(MenuHandOver, TheMenuMakesWayAndTheRegistryLivesOn) {
    app.open();
    zk::GameObject* registry = soundHandler::instance;
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(soundHandler::getSound("music2")->isPlaying());
    app.engine.runRealSeconds(1);
    ASSERT_TRUE(app.drive.ui("button_menuNewGame"));
    ASSERT_TRUE(app.runHandOver());
    app.engine.step(3);

    EXPECT_EQ(app.scene("menu"), nullptr);
    EXPECT_EQ(app.engine.scenes().active(), app.scene("zarnok"));
    EXPECT_EQ(app.menu(), nullptr);
    ASSERT_NE(app.drive.game(), nullptr);
    // The game scene's own registry removed itself; the menu's plays on in the keep-alive scene.
    EXPECT_EQ(soundHandler::instance, registry);
    EXPECT_EQ(registry->scene(), &app.engine.scenes().persistent());
    EXPECT_EQ(app.scene("zarnok")->findAny("soundHandler"), nullptr);
    EXPECT_EQ(soundHandler::getSound("music1")->gameObject()->parent(), registry);
    EXPECT_TRUE(soundHandler::getSound("music0")->isPlaying());
    EXPECT_TRUE(soundHandler::getSound("music1")->isPlaying());
    EXPECT_FALSE(soundHandler::getSound("music2")->isPlaying());
    EXPECT_FALSE(zk::Log::contains("No sound found"));
}
