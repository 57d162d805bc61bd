#pragma once
// The camera director: sends the main camera to numbered spots, keeps it
// facing its look target, eases it toward its drifting position target,
// changes the field of view and runs the winner view.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace zk {
class Camera;
}

namespace zarnok {

class gameEngine;
class currentColorHandler;

class cameraAligner : public zk::Cloneable<cameraAligner> {
public:
    zk::GameObject* m_masterOBJ = nullptr;
    zk::GameObject* m_camPosTarget = nullptr;
    zk::GameObject* m_targetFollower = nullptr;
    std::vector<zk::GameObject*> m_camSpot;
    bool winRotation = false;

    void start() override;
    void lateUpdate() override;

    void alignCamera(int spot, const zk::Vec3& lookAtTarget, float goTime);
    void changeFOV(int target, float timeToTake);
    void camFOVupdate(float value);
    void enableIdleCam() { idleCam = true; }
    zk::Routine winnerCam();
    void positionDecider();

    bool isIdle() const { return idleCam; }

private:
    zk::Camera* camera() const;
    void jumpPositionTarget(int spot);

    bool idleCam = false;
    gameEngine* m_gameEngine = nullptr;
    currentColorHandler* m_currentColorHandler = nullptr;
};

}  // namespace zarnok
