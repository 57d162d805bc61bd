#pragma once
// The settings panel: volume, music, game speed, top-view camera, new game.
#include "platform/component.h"

namespace zk {
class Camera;
}

namespace zarnok {

class settingsHandler : public zk::Cloneable<settingsHandler> {
public:
    zk::GameObject* m_settingsButton = nullptr;
    zk::GameObject* m_playerIcon = nullptr;
    zk::Camera* m_cameraTopView = nullptr;
    bool ngStartTutorial = false;

    void start() override;
    /// The game-time scale of a speed level 0, 1, 2.
    static float scaleOfSpeed(int speed);
};

}  // namespace zarnok
