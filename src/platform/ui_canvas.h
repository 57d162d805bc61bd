#pragma once
/// The root of a UI tree, scaled to the screen: the canvas is 540 units high
/// whatever the screen, and as wide as the screen's shape makes it
/// (screen pixels = canvas units x screen height / 540). Origin bottom-left,
/// y up, like the pointer's pixels.
///
/// Everything below a root canvas is drawn over the 3D view in tree order:
/// a parent before its children, siblings in order, so later siblings and
/// deeper children lie on top. Canvases draw by sortOrder (then scene order).
/// A canvas below another canvas is an ordinary element of the outer one.
#include <vector>

#include "platform/component.h"
#include "platform/ui_geometry.h"

namespace zk {

class GameObject;
class Graphic;

class Canvas : public Cloneable<Canvas> {
public:
    static constexpr float referenceHeight = 540;

    /// Higher draws later, on top.
    int sortOrder = 0;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// Width and height in canvas units.
    Vec2 size() const;
    Vec2 toScreen(Vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }
    Vec2 toCanvas(Vec2 pixel) const { return pixel / scaleFactor(); }
    /// No canvas above it.
    bool isRootCanvas() const;
};

/// Where a UI object lies this moment.
struct UiPlacement {
    Rect rect;                 ///< in the object's own units, its pivot at the origin
    Affine2 toCanvas;          ///< own units -> root canvas units
    Canvas* canvas = nullptr;  ///< the root canvas; null: not under a canvas
    explicit operator bool() const { return canvas != nullptr; }
    /// Own units -> screen pixels.
    Affine2 toScreen() const;
};

/// The root canvas above (or on) an object; null outside any canvas.
Canvas* rootCanvasOf(const GameObject* obj);
/// Resolves an object's placement through its parents, up to its root canvas.
UiPlacement uiPlacement(const GameObject* obj);
/// A child's placement from its parent's (walks down a tree without walking up again).
UiPlacement uiChildPlacement(const UiPlacement& parent, const GameObject* child);

/// One graphic to draw: its rectangle, where it goes on screen, its colour.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Rect rect;         ///< own units
    Affine2 toScreen;  ///< own units -> pixels
    Color color;       ///< the displayed colour
    /// Corners in pixels: bottom-left, bottom-right, top-right, top-left.
    void corners(Vec2 out[4]) const;
    bool contains(Vec2 pixel) const;
};

/// Root canvases drawn now (enabled, active) in every loaded scene, in drawing order.
std::vector<Canvas*> drawnCanvases();
/// Every enabled graphic on an active object under a drawn canvas, back to front.
void uiDrawList(std::vector<UiDrawItem>& out);
std::vector<UiDrawItem> uiDrawList();

}  // namespace zk
