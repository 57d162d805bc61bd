#pragma once
// Keeps the menu whole on every screen shape: the menu is laid out for a
// column `m_designSize` units big and shrinks, never grows, to fit narrow
// (portrait) screens; the turning background stays a square over the
// screen's diagonal so its corners never show.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace zarnok {

class menuFit : public zk::Cloneable<menuFit> {
public:
    /// Elements scaled together to fit the canvas.
    std::vector<zk::GameObject*> m_targets;
    /// The size the targets are laid out for, in canvas units.
    zk::Vec2 m_designSize{410, 540};
    /// Elements stretched over the whole canvas, scaled together with the
    /// targets: they lay out over the canvas's size divided by the scale, so
    /// that, scaled, they still cover it and their children keep to the corners.
    std::vector<zk::GameObject*> m_spans;
    /// The turning background, sized to cover the canvas at any turn.
    zk::GameObject* m_cover = nullptr;

    void start() override { fit(); }
    /// Follows a resized window.
    void update() override { fit(); }

    /// The scale that fits the design size into a canvas of this size (at most 1).
    float scaleFor(zk::Vec2 canvasSize) const;
    void fit();
};

}  // namespace zarnok
