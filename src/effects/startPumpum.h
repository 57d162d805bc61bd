#pragma once
// The fireworks over the winner screen: at random intervals a burst comes up
// somewhere around the screen's middle, grows, turns and fades, with a bang.
// A celebration is a few bursts, not a din for as long as the screen waits.
#include "platform/component.h"

namespace zarnok {

class startPumpum : public zk::Cloneable<startPumpum> {
public:
    /// The burst to copy (inactive in the scene).
    zk::GameObject* pum = nullptr;

    /// Bursts of one celebration; then the launcher stops by itself.
    static constexpr int kBursts = 12;
    /// With reduced motion: fewer, further apart.
    static constexpr int kCalmBursts = 5;

    /// On from off starts a new celebration of kBursts.
    void toggleFireworks(bool value) {
        if (value && !shooting) fired_ = 0;
        shooting = value;
    }
    bool isShooting() const { return shooting; }
    void update() override;

private:
    float myTime = 0;
    float randomTimer = 1;
    bool shooting = false;
    int fired_ = 0;
};

}  // namespace zarnok
