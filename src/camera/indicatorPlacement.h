#pragma once
// Keeps the team indicator (its picture, glow and hourglass) clear of the two
// corner controls: on a canvas too narrow for the three side by side (a phone
// held upright) the indicator sits one row lower, under the corners.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace zarnok {

class indicatorPlacement : public zk::Cloneable<indicatorPlacement> {
public:
    /// The elements moved together, with their places on a wide canvas.
    std::vector<zk::GameObject*> m_targets;
    /// Below this canvas width (UI units) the row is too narrow.
    float m_minWidth = 300;
    /// How far lower they sit then.
    float m_drop = 84;

    void start() override;
    /// Follows a turned or resized screen.
    void update() override { place(); }
    void place();

private:
    std::vector<zk::Vec2> wide_;
};

}  // namespace zarnok
