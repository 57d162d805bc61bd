#pragma once
// The fireworks over the winner screen: at random intervals a burst comes up
// somewhere around the screen's middle, grows, turns and fades, with a bang.
#include "platform/component.h"

namespace zarnok {

class startPumpum : public zk::Cloneable<startPumpum> {
public:
    /// The burst to copy (inactive in the scene).
    zk::GameObject* pum = nullptr;

    void toggleFireworks(bool value) { shooting = value; }
    bool isShooting() const { return shooting; }
    void update() override;

private:
    float myTime = 0;
    float randomTimer = 1;
    bool shooting = false;
};

}  // namespace zarnok
