/*
 * Keeps the panel's volume and speed in m_vol and m_gameSpeed and pushes each change out to the
 * listener, the time scale, the sound pitches and the stored preferences. At scene start the
 * stored values are loaded into these fields, then applied through the same methods the panel
 * uses. Opening stops time and closing restores it from m_gameSpeed, so a speed picked in the open
 * panel takes hold on closing. The music mute and camera view have no field here; their toggles
 * read and rewrite the preference itself.
 */
#include "audio/settingsHandler.h"

#include "audio/settings_values.h"
#include "audio/soundHandler.h"
#include "game/gameEngine.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "game/store_keys.h"
#include "game/scene_names.h"

namespace zarnok {

namespace {
struct SpeedLevel {
    float scale;
    const char* label;
    zk::Color colour;
    float pitch;
};
// Indexed by the stored speed. The scales must stay distinct, because openSettings finds the level
// by comparing the running time scale with them.
const SpeedLevel kSpeeds[3] = {
    {1.5f, "1", {1, 1, 1, 1}, 1.0f},
    {2.0f, "2", {1, 0.75f, 0.75f, 1}, 1.35f},
    {4.0f, "4", {1, 0.5f, 0.5f, 1}, 1.7f},
};
// Indexed by icon number 0 to 3, in step with m_volIcons.
const zk::Vec2 kIconSizes[4] = {{22, 22}, {26, 24}, {30, 23}, {32, 22}};

// Anything out of range falls back to level 0, not to the nearest level: 3 gives 0, not 2.
int clampSpeed(int s) { return s < 0 || s > 2 ? 0 : s; }

void setImage(zk::Image* img, bool on) {
    if (img) img->setEnabled(on);
}
}  // namespace

float settingsHandler::scaleOfSpeed(int speed) { return kSpeeds[clampSpeed(speed)].scale; }

void settingsHandler::start() {
    auto& prefs = zk::prefs();
    // The preference is 1 for the normal view and 0 for the top view, the reverse of showTopView's
    // argument.
    if (!prefs.hasKey(settings_keys::kCamMove)) {
        showTopView(false);
        prefs.setInt(settings_keys::kCamMove, 1);
    } else {
        showTopView(prefs.getInt(settings_keys::kCamMove, 1) == 0);
    }
    if (!prefs.hasKey(settings_keys::kMutedMusic)) prefs.setInt(settings_keys::kMutedMusic, 0);
    if (muteTexture)
        if (auto* img = muteTexture->getComponent<zk::Image>()) img->setEnabled(prefs.getInt(settings_keys::kMutedMusic, 0) != 0);

    // Beside a stored speed the volume is read as stored (0 when it was never
    // stored); one the panel cannot hold (damaged, or skipped at load) keeps
    // the default rather than turning into a silent 0.
    float volume = 0.9f;
    // Settled before slideVolume runs below, since an icon change there saves m_gameSpeed and
    // would overwrite the stored speed with an unloaded one.
    m_gameSpeed = 0;
    if (prefs.hasKey(settings_keys::kSpeed)) {
        m_gameSpeed = clampSpeed(prefs.getInt(settings_keys::kSpeed, 0));
        const bool stored = prefs.hasKey(settings_keys::kVolume) || prefs.isUnreadable(settings_keys::kVolume);
        volume = stored ? storedSetting<float>(prefs, settings_keys::kVolume).value_or(volume) : 0.f;
    }
    updateSpeedImg();
    updateSoundPitchLevel();
    if (m_settingsBG)
        if (zk::GameObject* s = m_settingsBG->findChild(names::kVolumeSlider))
            if (auto* slider = s->getComponent<zk::Slider>()) slider->setValue(volume);
    slideVolume(volume);
    // Comes after slideVolume because closing saves m_vol, which must hold the loaded volume by
    // then. It also sets the time scale for the loaded speed.
    closeSettings();
}

void settingsHandler::setOpenButtonClickable(bool on) {
    if (m_settingsButton)
        if (auto* b = m_settingsButton->getComponent<zk::Button>()) b->interactable = on;
}

void settingsHandler::openSettings() {
    float scale = zk::time().timeScale;
    // Exact comparison works because closeSettings assigns the scale from this same table. When
    // nothing matches, as with a scale already at 0, m_gameSpeed keeps its value.
    for (int s = 0; s < 3; ++s)
        if (scale == kSpeeds[s].scale) m_gameSpeed = s;
    zk::time().timeScale = 0;
    if (m_settingsBG) m_settingsBG->setActive(true);
    setOpenButtonClickable(false);
}

void settingsHandler::closeSettings() {
    zk::time().timeScale = scaleOfSpeed(m_gameSpeed);
    if (m_settingsBG) m_settingsBG->setActive(false);
    setOpenButtonClickable(true);
    saveSettings();
}

// Reached from closing, speed steps, icon changes and the confirmation, so each of these also
// plays the sound.
void settingsHandler::saveSettings() {
    soundHandler::playSound("sound_random1", 0);
    // Lives until the function returns, so both writes below fall inside it.
    zk::Prefs::Batch batch(zk::prefs());
    zk::prefs().setFloat(settings_keys::kVolume, m_vol);
    zk::prefs().setInt(settings_keys::kSpeed, m_gameSpeed);
    zk::log("saved");
}

void settingsHandler::nextSpeed() {
    // Wraps round: 0, 1, 2, then 0 again. The time scale is left alone here.
    m_gameSpeed = m_gameSpeed + 1 > 2 ? 0 : m_gameSpeed + 1;
    updateSpeedImg();
    updateSoundPitchLevel();
    saveSettings();
}

void settingsHandler::updateSpeedImg() {
    if (!m_gameSpeedText) return;
    const SpeedLevel& level = kSpeeds[clampSpeed(m_gameSpeed)];
    m_gameSpeedText->text = level.label;
    m_gameSpeedText->crossFadeColor(level.colour, 0.5f, true, false);
}

void settingsHandler::updateSoundPitchLevel() {
    float pitch = kSpeeds[clampSpeed(m_gameSpeed)].pitch;
    for (const char* n : {"sound_pawn_select", "sound_pawn_select2", "sound_pawn_deselect", "sound_pawn_deselect2"})
        soundHandler::setPitch(n, pitch);
}

void settingsHandler::slideVolume(float SliderVolume) {
    // Set ahead of the icon change, which may save it at once. A move within one icon's band, say
    // 0.8 to 0.9, is not saved until the next save, such as closing the panel.
    m_vol = SliderVolume;
    zk::audio().setListenerVolume(SliderVolume);
    // Compared in double precision: a slider at exactly 0.7f counts as medium.
    const double v = static_cast<double>(SliderVolume);
    if (v > 0.7) return volumeIconChange(3);
    if (v > 0.35) return volumeIconChange(2);
    if (v > 0) return volumeIconChange(1);
    if (v == 0) return volumeIconChange(0);
}

void settingsHandler::volumeIconChange(int icon) {
    // m_usedIcon starts at 0, so a first volume of 0 leaves the sprite as it is and saves nothing
    // from here.
    if (icon == m_usedIcon) return;
    if (m_volumeIcon) {
        m_volumeIcon->sprite = m_volIcons[static_cast<size_t>(icon)];
        if (auto* rt = m_volumeIcon->gameObject()->getComponent<zk::RectTransform>())
            rt->setSize(kIconSizes[icon]);
    }
    m_usedIcon = icon;
    saveSettings();
}

void settingsHandler::toggleMusicMute() {
    auto& prefs = zk::prefs();
    // The state before the toggle: when it was muted, the tracks get their volumes back and 0 is
    // stored.
    bool muted = prefs.getInt(settings_keys::kMutedMusic, 0) != 0;
    soundHandler::setVolume("music0", muted ? 0.45f : 0.f);
    soundHandler::setVolume("music1", muted ? 1.f : 0.f);
    soundHandler::setVolume("music2", muted ? 1.f : 0.f);
    if (muteTexture)
        if (auto* img = muteTexture->getComponent<zk::Image>()) img->setEnabled(!muted);
    prefs.setInt(settings_keys::kMutedMusic, muted ? 0 : 1);
}

void settingsHandler::showTopView(bool on) {
    setImage(m_camIconON, on);
    setImage(m_camIconOFF, !on);
    if (m_cameraTopView) m_cameraTopView->setEnabled(on);
}

void settingsHandler::toggleCameraMovement() {
    // True when the normal view is stored, meaning this call turns the top view on and stores 0.
    bool off = zk::prefs().getInt(settings_keys::kCamMove, 1) == 1;
    showTopView(off);
    zk::prefs().setInt(settings_keys::kCamMove, off ? 0 : 1);
}

void settingsHandler::openConfirmation(bool ngTutorial) {
    // Stored before the early return below, so the choice is already in place when startNewGame
    // runs.
    ngStartTutorial = ngTutorial;
    saveSettings();
    // A finished game has nothing left to lose: no question.
    if (auto* game = zk::findObjectOfType<gameEngine>(); game && game->isGameOver()) return game->startNewGame();
    if (m_confirmationWindow) m_confirmationWindow->setActive(true);
}

void settingsHandler::closeConfirmation() {
    if (m_confirmationWindow) m_confirmationWindow->setActive(false);
}

}  // namespace zarnok
