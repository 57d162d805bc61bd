#pragma once
// The camera's position target drifts slowly around the spot it was put on,
// which gives the resting camera a gentle sway.
#include "platform/component.h"
#include "platform/math.h"

namespace zarnok {

class MovingDecal : public zk::Cloneable<MovingDecal> {
public:
    zk::Vec3 origin{0};
    zk::Vec3 target{0};
    float rate = 0.005f;
    bool lerping = false;

    void start() override;
    void update() override;

    void startLerping(const zk::Vec3& targetPosition);
    void stopLerping() { lerping = false; }
    void ChangeTarget();
};

}  // namespace zarnok
