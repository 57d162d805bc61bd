/*
 * Resolves anchors, pivot, offset and size into rectangles and positions. Nothing is cached: each
 * query asks uiPlacement for the parent's present rectangle, and the setters solve the same
 * equations backwards for anchoredPosition or sizeDelta.
 */
#include "platform/ui_rect.h"

#include "platform/game_object.h"
#include "platform/ui_canvas.h"

namespace zk {

RectTransform& RectTransform::place(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Pivot-independent: the inset rectangle's own size and centre offset.
    sizeDelta = {-(left + right), -(bottom + top)};
    // With pivot 0.5, left 10 and right 30 give size -40 and position -10: in a parent 200 wide, a
    // span from 10 to 170. The pivot is read here, so set it before calling; changing it later
    // shifts the rectangle.
    anchoredPosition = {(left - right) * 0.5f + (pivot.x - 0.5f) * sizeDelta.x,
                        (bottom - top) * 0.5f + (pivot.y - 0.5f) * sizeDelta.y};
    return *this;
}

Vec2 RectTransform::sizeIn(const Rect& parent) const { return parent.size() * (anchorMax - anchorMin) + sizeDelta; }

Vec2 RectTransform::anchorReferenceIn(const Rect& parent) const {
    Vec2 aMin = parent.min + parent.size() * anchorMin;
    Vec2 aMax = parent.min + parent.size() * anchorMax;
    // Anchors apart have no single point, so the pivot picks one between them.
    return aMin + (aMax - aMin) * pivot;
}

Vec2 RectTransform::pivotPositionIn(const Rect& parent) const { return anchorReferenceIn(parent) + anchoredPosition; }

Rect RectTransform::parentRect() const {
    const GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? uiPlacement(p).rect : Rect{};
}

Rect RectTransform::rect() const {
    Vec2 s = sizeIn(parentRect());
    // A size of 100 by 40 with a centred pivot runs from (-50, -20) to (50, 20).
    return {-pivot * s, (Vec2(1) - pivot) * s};
}

// For anchors 0.25 and 0.75 in a parent 200 wide, a width of 160 stores 60.
void RectTransform::setSize(Vec2 size) { sizeDelta = size - parentRect().size() * (anchorMax - anchorMin); }

Vec2 RectTransform::localPosition() const { return pivotPositionIn(parentRect()); }

void RectTransform::setLocalPosition(Vec2 p) { anchoredPosition = p - anchorReferenceIn(parentRect()); }

Vec2 RectTransform::canvasPosition() const { return uiPlacement(gameObject()).toCanvas.origin; }

void RectTransform::setCanvasPosition(Vec2 p) {
    const GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    UiPlacement at = uiPlacement(parent);
    if (!at) return;
    // A parent scaled to zero has no inverse, and the position then stays unchanged.
    if (auto local = at.toCanvas.inverseApply(p)) setLocalPosition(*local);
}

Vec2 RectTransform::screenPosition() const { return uiPlacement(gameObject()).toScreen().origin; }

}  // namespace zk
