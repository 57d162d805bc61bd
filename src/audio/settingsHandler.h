#pragma once
// The settings panel: opening it pauses the game; it sets the volume, mutes
// the music, steps the game speed, switches the top view and opens the
// new-game confirmation. Every setting is stored and applied at scene start.
#include <array>
#include <string>

#include "platform/component.h"

namespace zk {
class Camera;
class Image;
class Text;
}  // namespace zk

namespace zarnok {

class settingsHandler : public zk::Cloneable<settingsHandler> {
public:
    zk::GameObject* m_playerIcon = nullptr;
    zk::GameObject* m_settingsButton = nullptr;
    zk::GameObject* m_settingsBG = nullptr;
    zk::GameObject* m_confirmationWindow = nullptr;
    float m_vol = 0;
    zk::Image* m_volumeIcon = nullptr;
    std::array<std::string, 4> m_volIcons{};
    int m_usedIcon = 0;
    zk::Image* m_camIconON = nullptr;
    zk::Image* m_camIconOFF = nullptr;
    zk::Camera* m_cameraTopView = nullptr;
    int m_gameSpeed = 0;
    zk::Text* m_gameSpeedText = nullptr;
    zk::GameObject* muteTexture = nullptr;
    bool ngStartTutorial = false;

    void start() override;

    void openSettings();
    void closeSettings();
    void slideVolume(float SliderVolume);
    void toggleMusicMute();
    void nextSpeed();
    void toggleCameraMovement();
    void openConfirmation(bool ngTutorial);
    void closeConfirmation();

    /// The game-time scale of a speed level 0, 1, 2.
    static float scaleOfSpeed(int speed);

private:
    void updateSpeedImg();
    void updateSoundPitchLevel();
    void volumeIconChange(int icon);
    void saveSettings();
    void showTopView(bool on);
    void setOpenButtonClickable(bool on);
};

}  // namespace zarnok
