#pragma once
// Places the team indicator (its picture, glow and hourglass) where it hides
// none of the board. On a wide screen the board leaves the top corners free:
// the indicator sits in the top row beside the settings button. On a narrower
// one it sits at the top middle, over the board's far edge, which the framing
// keeps below it; on a canvas too narrow for the three side by side (a phone
// held upright) one row lower, under the corners.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace zarnok {

class indicatorPlacement : public zk::Cloneable<indicatorPlacement> {
public:
    /// The elements moved together, with their places at the top middle.
    std::vector<zk::GameObject*> m_targets;
    /// The settings button, beside which the row sits on a wide screen.
    zk::GameObject* m_beside = nullptr;
    /// From this canvas width over height on, the screen is wide.
    float m_wideAspect = 1.3f;
    /// Below this canvas width (UI units) the top row is too narrow.
    float m_minWidth = 300;
    /// How far lower they sit then.
    float m_drop = 84;
    /// Between the settings button and the indicator's picture, on a wide screen.
    float m_gap = 14;

    void start() override;
    /// Follows a turned or resized screen.
    void update() override { place(); }
    void place();

private:
    /// How far the row moves from its places at the top middle.
    zk::Vec2 shift(const zk::Vec2& canvasSize) const;

    std::vector<zk::Vec2> middle_;
};

}  // namespace zarnok
