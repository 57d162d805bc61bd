// The settings panel in the game scene: stored settings, speed, volume icon, top view, music.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "audio/settingsHandler.h"
#include "audio/soundHandler.h"
#include "game/game_fixture.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/ui.h"
#include "tutorial/tutorialTime.h"

using zarnok::settingsHandler;
using zarnok::soundHandler;

namespace {
// Drives the settings panel inside the real game scene and checks what it changes: the time scale,
// the listener volume, the icons, the pitch of the pawn sounds and the stored preferences. The
// panel is searched for at each call of the helper, so it is found again after a new game has
// rebuilt the scene, when an older pointer must not be used. Saves and cues are running totals, so
// tests compare them with a count taken earlier. The last test builds an engine of its own per
// case, because the database has to be prepared before the scene starts.
struct Settings : GameFixture {
    settingsHandler* panel() { return zk::findObjectOfType<settingsHandler>(true); }
    int saves() { return zk::Log::count("saved"); }
    int randomCues() { return soundHandler::getSound("sound_random1")->playCount(); }
};
}  // namespace

TEST_F(Settings, AFirstStartAppliesAndStoresTheDefaults) {
    startGame();
    settingsHandler* s = panel();
    // Level 0 is shown as 1 but runs the game at a time scale of 1.5; label, level and scale are
    // three different numbers.
    EXPECT_EQ(zk::time().timeScale, 1.5f);
    EXPECT_EQ(s->m_gameSpeedText->text, "1");
    EXPECT_FLOAT_EQ(s->m_vol, 0.9f);
    EXPECT_EQ(s->m_usedIcon, 3);
    EXPECT_FLOAT_EQ(zk::audio().listenerVolume(), 0.9f);
    EXPECT_FALSE(s->muteTexture->getComponent<zk::Image>()->enabled());
    EXPECT_FALSE(s->m_cameraTopView->enabled());
    EXPECT_FALSE(s->m_settingsBG->activeSelf());
    // The fallback of -1 tells a value that was really stored from one that is missing, even where
    // 0 is expected.
    EXPECT_EQ(engine.prefs().getInt("s_speed", -1), 0);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("s_volume", -1), 0.9f);
    EXPECT_EQ(engine.prefs().getInt("mutedMusic", -1), 0);
    EXPECT_EQ(engine.prefs().getInt("camMove", -1), 1);
}

TEST_F(Settings, TopViewAndMuteSurviveANewGame) {
    startGame();
    panel()->toggleCameraMovement();
    panel()->toggleMusicMute();
    EXPECT_TRUE(panel()->m_cameraTopView->enabled());
    EXPECT_EQ(soundHandler::getSound("music1")->volume(), 0);
    // The choices have to come back from the store here, as the new game builds the scene and its
    // panel anew.
    drive.game()->startNewGame();
    engine.step(3);
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->m_cameraTopView->enabled());
    EXPECT_TRUE(panel()->m_camIconON->enabled());
    EXPECT_FALSE(panel()->m_camIconOFF->enabled());
    EXPECT_TRUE(panel()->muteTexture->getComponent<zk::Image>()->enabled());
    EXPECT_EQ(soundHandler::getSound("music0")->volume(), 0);
    panel()->toggleMusicMute();
    // Unmuting gives each track its own level back, 0.45 for this one and 1 for music2, not one
    // common volume.
    EXPECT_FLOAT_EQ(soundHandler::getSound("music0")->volume(), 0.45f);
    EXPECT_EQ(soundHandler::getSound("music2")->volume(), 1);
}

TEST_F(Settings, OpeningPausesAndAnUnknownScaleKeepsTheLevel) {
    startGame();
    settingsHandler* s = panel();
    // Pressing changes the level at once, while the time scale waits for the panel to close.
    s->nextSpeed();  // level 1, applied when the panel closes
    EXPECT_EQ(zk::time().timeScale, 1.5f);
    // Opening works the level out from the scale that is running, so the unapplied level 1 is
    // dropped and closing gives 1.5 again.
    s->openSettings();  // 1.5 is level 0 again
    EXPECT_EQ(zk::time().timeScale, 0);
    EXPECT_FALSE(s->m_settingsButton->getComponent<zk::Button>()->interactable);
    s->closeSettings();
    EXPECT_EQ(zk::time().timeScale, 1.5f);
    s->nextSpeed();
    s->closeSettings();
    EXPECT_EQ(zk::time().timeScale, 2.f);
    // No level has this scale, so opening can't derive one and level 1 stays; closing then sets 2
    // and not 0.37.
    zk::time().timeScale = 0.37f;  // as the tutorial leaves it
    s->openSettings();
    s->closeSettings();
    EXPECT_EQ(zk::time().timeScale, 2.f);
}

TEST_F(Settings, ThreeSpeedPressesComeBackWithThreeSaves) {
    startGame();
    settingsHandler* s = panel();
    // Starting the game may already have saved or played the cue, so only the difference counts.
    int saves0 = saves(), cues0 = randomCues();
    const char* labels[] = {"2", "4", "1"};
    for (const char* l : labels) {
        s->nextSpeed();
        EXPECT_EQ(s->m_gameSpeedText->text, l);
    }
    // The levels wrap from 0 through 1 and 2 back to 0. Each press saves once and plays one cue,
    // and the pitch of the pawn sounds returns to 1 with the level.
    EXPECT_EQ(s->m_gameSpeed, 0);
    EXPECT_EQ(saves() - saves0, 3);
    EXPECT_EQ(randomCues() - cues0, 3);
    EXPECT_EQ(soundHandler::getSound("sound_pawn_select")->pitch(), 1.f);
}

TEST_F(Settings, SpeedPitchesThePawnSounds) {
    startGame();
    // Two presses lead from level 0 to level 2, the fastest, whose pitch is 1.7.
    panel()->nextSpeed();
    panel()->nextSpeed();
    for (const char* n : {"sound_pawn_select", "sound_pawn_select2", "sound_pawn_deselect", "sound_pawn_deselect2"})
        EXPECT_FLOAT_EQ(soundHandler::getSound(n)->pitch(), 1.7f) << n;
}

// The upper bound of a band belongs to it: 0.35 still shows icon 1, and the next case, a float
// just above it, shows icon 2. In the same way 0.7 is icon 2 and 0.71 is icon 3. Icon 0 is kept
// for exactly 0, and each icon brings its own size.
TEST_F(Settings, VolumeIconBandsAndSavesOnlyOnABandChange) {
    startGame();
    settingsHandler* s = panel();
    struct Case {
        float v;
        int icon;
        zk::Vec2 size;
    } cases[] = {{0.0f, 0, {22, 22}}, {0.35f, 1, {26, 24}}, {0.3500001f, 2, {30, 23}},
                 {0.7f, 2, {30, 23}}, {0.71f, 3, {32, 22}}, {0.2f, 1, {26, 24}}};
    for (const Case& c : cases) {
        s->slideVolume(c.v);
        EXPECT_EQ(s->m_usedIcon, c.icon) << c.v;
        EXPECT_EQ(s->m_volumeIcon->sprite, s->m_volIcons[static_cast<size_t>(c.icon)]);
        EXPECT_EQ(s->m_volumeIcon->gameObject()->getComponent<zk::RectTransform>()->size(), c.size) << c.v;
    }
    // The last case left the slider at 0.2 in band 1, so moving to 0.1 changes the volume without
    // a save.
    int before = saves();
    s->slideVolume(0.1f);  // same band as 0.2
    EXPECT_EQ(saves(), before);
    // A negative value falls in no band, so it neither picks an icon nor counts as a change.
    s->slideVolume(-1);  // below 0: the icon stays
    EXPECT_EQ(s->m_usedIcon, 1);
    EXPECT_EQ(saves(), before);
}

TEST_F(Settings, TheSliderDrivesTheListenerVolumeThroughTheEventSystem) {
    startGame();
    engine.step(200);  // the settings button shows once the set-up is done
    drive.ui("button_settings");
    ASSERT_TRUE(panel()->m_settingsBG->activeSelf());
    zk::GameObject* slider = zk::find("volumeSlider");
    auto rect = zk::EventSystem::screenRectOf(slider);
    ASSERT_TRUE(rect.has_value());
    // One unit inside the left edge gives a volume that is tiny but not 0, which is why icon 1 is
    // expected and not the icon for 0.
    zk::Vec2 left{rect->min.x + 1, rect->center().y};
    drive.tap(left);
    EXPECT_LT(zk::audio().listenerVolume(), 0.05f);
    EXPECT_EQ(panel()->m_usedIcon, 1);
    drive.ui("button_settingsClose");
    EXPECT_FALSE(panel()->m_settingsBG->activeSelf());
    // The fallback of 1 makes a missing volume fail this check.
    EXPECT_LT(engine.prefs().getFloat("s_volume", 1), 0.05f);
}

TEST_F(Settings, TheConfirmationStartsANewGameWithTheTutorialFlag) {
    startGame();
    panel()->openConfirmation(true);
    EXPECT_TRUE(panel()->ngStartTutorial);
    EXPECT_TRUE(panel()->m_confirmationWindow->activeSelf());
    // Marks the old board. If the scene were not rebuilt, the board would still be found under
    // this name and not under its own.
    zk::find("pohjakuva")->setName("boardBeforeTheNewGame");
    ASSERT_TRUE(drive.ui("button_confirmAccept"));
    engine.step(2);
    // The scene came back with the tutorial; played through, it leaves Blue against Green.
    EXPECT_EQ(zk::scenes().findAny("boardBeforeTheNewGame"), nullptr);
    EXPECT_NE(zk::find("pohjakuva"), nullptr);
    auto* tutorial = zk::findObjectOfType<zarnok::tutorialTime>();
    ASSERT_NE(tutorial, nullptr);
    // The condition also does the playing: whenever the continue button is enabled it is pressed,
    // until the tutorial's object is no longer active. The limit stops the run if the tutorial
    // gets stuck.
    ASSERT_TRUE(engine.runUntil(
        [&] {
            if (tutorial->m_UIaccept->enabled()) drive.ui("button_tutorialContinue");
            return !tutorial->gameObject()->activeInHierarchy();
        },
        200));
    EXPECT_EQ(zk::find("pRed1"), nullptr);
    EXPECT_EQ(engine.prefs().getString("AI_1", ""), "Green");
    EXPECT_EQ(engine.prefs().getInt("tutorialStart", 1), 0);
}

TEST_F(Settings, TheConfirmationKeepsPressesFromThePanelBehindIt) {
    startGame();
    panel()->openSettings();
    engine.step();
    // Measured while the button is still uncovered. Tapping this point, and not the button by
    // name, lets the event system decide what is hit.
    const auto closeAt = zk::EventSystem::screenPointOf(zk::find("button_settingsClose"));
    ASSERT_TRUE(closeAt.has_value());
    ASSERT_TRUE(drive.ui("button_newGame"));
    ASSERT_TRUE(panel()->m_confirmationWindow->activeInHierarchy());
    drive.tap(*closeAt);  // the settings' close button lies behind the shade
    EXPECT_TRUE(panel()->m_settingsBG->activeSelf());
    EXPECT_TRUE(panel()->m_confirmationWindow->activeInHierarchy());
    ASSERT_TRUE(drive.ui("button_confirmCancel"));
    EXPECT_FALSE(panel()->m_confirmationWindow->activeInHierarchy());
    drive.tap(*closeAt);  // with the question gone, the panel takes presses again
    EXPECT_FALSE(panel()->m_settingsBG->activeSelf());
}

// A stored volume the panel cannot hold keeps the default 0.9: a damaged row
// (skipped when the store loads), an infinite or out-of-range number, text.
// Saved afterwards as the volume in use, never as a silent 0. A volume never
// stored beside a stored speed reads 0, as it always has.
TEST(SettingsStore, AStoredVolumeThePanelCannotHoldKeepsTheDefault) {
    // The rows cover both kinds of bad number: 1e300 is finite as a double but beyond a float's
    // range of about 3.4e38, and SQLite reads 9e999 as infinity. A stored 0 is valid and has to
    // stay 0.
    const struct {
        const char* name;
        const char* row;  // the stored row's type and value, as SQL; null: no row
        float expected;
    } cases[] = {
        {"a volume of 0.3", "'float', 0.3", 0.3f},
        {"a muted volume of 0", "'float', 0.0", 0.f},
        {"1e300, more than a float holds", "'float', 1e300", 0.9f},
        {"an infinite volume", "'float', 9e999", 0.9f},
        {"a volume of 2.5", "'float', 2.5", 0.9f},
        {"a volume below 0", "'float', -0.5", 0.9f},
        {"the text 0,25", "'string', '0,25'", 0.9f},
        {"no volume beside the speed, read as 0", nullptr, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zk::HeadlessEngine e(zk::HeadlessOptions{1.f / 60.f, 7, "", false});
        zk::Prefs& prefs = e.prefs();
        prefs.setInt("tutorialStart", 0);
        // A stored speed makes this an existing set of settings and not a first start, so the case
        // without a volume row expects 0 and not 0.9.
        prefs.setInt("s_speed", 1);
        const std::string path = prefs.path();
        // The store is closed before the row is written through a second connection, and opened
        // again afterwards so that it loads that row.
        prefs.close();
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            // Without a row, a harmless statement runs in its place, so every case goes through
            // the same steps.
            const std::string sql =
                c.row ? "INSERT INTO prefs VALUES ('s_volume', " + std::string(c.row) + ")" : "SELECT 1";
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_close(db);
        }
        prefs.open(path);
        zarnok::registerZarnokScene(e.scenes());
        e.start("zarnok");
        e.step();
        settingsHandler* s = zk::findObjectOfType<settingsHandler>(true);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->m_vol, c.expected);
        EXPECT_FLOAT_EQ(zk::audio().listenerVolume(), c.expected);
        // The fallback of -1 shows that the volume in use was written back over the unusable row.
        EXPECT_FLOAT_EQ(prefs.getFloat("s_volume", -1), c.expected);
        // A bad volume must not cost the player the other stored settings.
        EXPECT_EQ(s->m_gameSpeed, 1);
    }
}
