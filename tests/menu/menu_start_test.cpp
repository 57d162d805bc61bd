// The menu's start: music and its stored mute, the listener volume, the
// turning background, and wipePrefs, after which the menu starts as on a
// first run.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "audio/soundHandler.h"
#include "menu_fixture.h"
#include "platform/audio_source.h"

using menu_test::MenuApp;
using MenuBackground = menu_test::MenuTest;
using MenuWipe = menu_test::MenuTest;
using zarnok::soundHandler;

namespace {

float volumeOf(const char* name) { return soundHandler::getSound(name)->volume(); }

/// Builds the menu, gives the music volumes of its own, then runs the first frame.
void openWithVolumes(MenuApp& app, float music0, float music1, float music2) {
    app.engine.start("menu");
    soundHandler::setVolume("music0", music0);
    soundHandler::setVolume("music1", music1);
    soundHandler::setVolume("music2", music2);
    zk::audio().setListenerVolume(0.5f);
    app.engine.step();
}

}  // namespace

TEST(MenuStart, StoredMuteSetsTheThreeMusicVolumes) {
    struct Case {
        std::optional<int> muted;
        float music0, music1, music2;
    } cases[] = {
        {std::nullopt, 0.3f, 0.2f, 0.1f},  // missing: created as 0, the volumes stay
        {1, 0, 0, 0},
        {0, 0.45f, 1, 1},
        {2, 0.45f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.muted.value_or(-1));
        MenuApp app;
        if (c.muted) app.prefs.setInt("mutedMusic", *c.muted);
        openWithVolumes(app, 0.3f, 0.2f, 0.1f);
        EXPECT_FLOAT_EQ(volumeOf("music0"), c.music0);
        EXPECT_FLOAT_EQ(volumeOf("music1"), c.music1);
        EXPECT_FLOAT_EQ(volumeOf("music2"), c.music2);
        EXPECT_EQ(app.prefs.getInt("mutedMusic", -1), c.muted.value_or(0));
        EXPECT_TRUE(soundHandler::getSound("music0")->isPlaying());
        EXPECT_TRUE(soundHandler::getSound("music2")->isPlaying());
        EXPECT_FALSE(soundHandler::getSound("music1")->isPlaying());
    }
}

TEST(MenuStart, TheMusicStartsFromTheBeginning) {
    MenuApp app;
    app.engine.start("menu");
    soundHandler::getSound("music0")->setTime(5);
    soundHandler::getSound("music2")->setTime(5);
    app.engine.step();
    EXPECT_LT(soundHandler::getSound("music0")->time(), 0.1f);
    EXPECT_LT(soundHandler::getSound("music2")->time(), 0.1f);
}

TEST(MenuStart, TheListenerVolumeIsTheStoredOneOrNineTenths) {
    struct Case {
        std::optional<float> stored;
        float expected;
    } cases[] = {{std::nullopt, 0.9f}, {0.35f, 0.35f}, {0.f, 0.f}};
    for (const Case& c : cases) {
        MenuApp app;
        // The menu reads it even when the settings panel never stored a speed.
        if (c.stored) app.prefs.setFloat("s_volume", *c.stored);
        openWithVolumes(app, 1, 1, 1);
        EXPECT_FLOAT_EQ(zk::audio().listenerVolume(), c.expected);
    }
}

TEST_F(MenuBackground, TheBackgroundTurnsFourDegreesPerSecondOfGameTime) {
    zarnok::menuHandler& m = app.open();
    zk::time().timeScale = 2;
    const zk::Quat before = m.m_bgTRSP->localRotation();
    app.engine.step(30);  // half a second of real time, one of game time
    const zk::Quat turn = glm::inverse(before) * m.m_bgTRSP->localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 4.f, 0.01f);
    EXPECT_NEAR(std::abs(glm::axis(turn).z), 1.f, 1e-4f);  // about its own forward axis

    // It keeps turning while the menu hands over.
    ASSERT_TRUE(app.drive.ui("button_menuNewGame"));
    const zk::Quat leaving = m.m_bgTRSP->localRotation();
    app.engine.step(15);
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(leaving) * m.m_bgTRSP->localRotation())), 2.f, 0.01f);
}

TEST_F(MenuWipe, AfterWipePrefsTheMenuStartsAsOnAFirstRun) {
    app.storeGame();
    app.prefs.setString("unlocked_strategic", "unlocked");
    app.prefs.setInt("s_speed", 2);
    app.prefs.setFloat("s_volume", 0.3f);
    app.prefs.setInt("mutedMusic", 1);
    app.prefs.setInt("camMove", 0);
    zarnok::menuHandler& first = app.open();
    EXPECT_TRUE(first.m_contentButtonContinue->activeSelf());
    EXPECT_FLOAT_EQ(zk::audio().listenerVolume(), 0.3f);

    first.wipePrefs();
    std::set<std::string> left;
    for (const auto& [key, value] : app.prefs.all()) left.insert(key);
    EXPECT_EQ(left, std::set<std::string>{"camMove"});

    app.engine.scenes().loadScene("menu");
    app.engine.step();
    zarnok::menuHandler* again = app.menu();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->m_contentButtonContinue->activeSelf());  // compact
    EXPECT_FLOAT_EQ(zk::audio().listenerVolume(), 0.9f);
    EXPECT_EQ(app.prefs.getInt("mutedMusic", -1), 0);

    app.engine.runRealSeconds(1);
    ASSERT_TRUE(app.drive.ui("button_menuNewGame"));
    EXPECT_FALSE(app.prefs.hasKey("tutorialStart"));
    ASSERT_TRUE(app.runHandOver());
    app.engine.step();
    EXPECT_EQ(app.drive.game()->tutorialStart, 1);  // the tutorial on the first game
}
