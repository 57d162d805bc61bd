#pragma once
/// Where a UI object sits: anchored layout inside its parent's rectangle.
///
/// Units are canvas units (see Canvas: 540 to the screen's height), x right
/// and y up from the bottom-left. An object's anchors are fractions of its
/// parent's rectangle (0,0 its bottom-left, 1,1 its top-right); its pivot is
/// a fraction of its own rectangle. With both anchors at one point the object
/// keeps its size (sizeDelta) and its pivot sits at anchoredPosition from that
/// point; with anchors apart it stretches with the parent, sizeDelta adding to
/// the span between them.
///
///   // a 44-unit button 16 units in from the top-right corner
///   rt->place({1, 1}, {1, 1}, {-16, -16}, {44, 44});
///
/// The object's own 3D transform is not the UI position; only its scale (x, y)
/// and its turn about z apply, about the pivot, to it and everything below it
/// (a firework burst grows and turns by tweens of its transform).
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui_geometry.h"

namespace zk {

class Canvas;

class RectTransform : public Cloneable<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchors' reference point.
    Vec2 anchoredPosition{0, 0};
    /// Size beyond the span between the anchors (the size when they meet).
    Vec2 sizeDelta{100, 100};

    // --- placing ---
    /// Anchors at one point of the parent, with a pivot, a position and a size.
    RectTransform& place(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 size);
    /// Fills the parent, inset by these margins.
    RectTransform& stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // --- resolved under the parent as it is now ---
    /// Width and height.
    Vec2 size() const { return rect().size(); }
    /// Changes sizeDelta so the size becomes `size`, anchors kept.
    void setSize(Vec2 size);
    /// The rectangle in the object's own units, the pivot at the origin.
    Rect rect() const;
    /// The pivot relative to the parent's pivot, in the parent's units.
    Vec2 localPosition() const;
    /// Moves the pivot there (changes anchoredPosition).
    void setLocalPosition(Vec2 p);
    /// The pivot in canvas units of the root canvas.
    Vec2 canvasPosition() const;
    void setCanvasPosition(Vec2 p);
    /// The pivot in screen pixels.
    Vec2 screenPosition() const;

    /// The parent's rectangle in its own units (the root canvas's for a
    /// child of it; empty outside any canvas).
    Rect parentRect() const;
    /// The pivot's place in the parent's units for a parent rectangle.
    Vec2 pivotPositionIn(const Rect& parent) const;
    /// The size for a parent rectangle.
    Vec2 sizeIn(const Rect& parent) const;

private:
    Vec2 anchorReferenceIn(const Rect& parent) const;
};

}  // namespace zk
