/*
 * Turns pointer positions into slider values and moves the fill and handle to match. Presses,
 * drags and both setters end in set(), which updates the visuals before telling listeners.
 */
#include "platform/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui_canvas.h"
#include "platform/ui_rect.h"

namespace zk {

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. The clamp covers limits changed after the value was set.
    return maxValue == minValue ? 0.f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::set(float v, bool notify) {
    // std::clamp needs its bounds in order, while a slider may run from 10 down to 0; there, value
    // 4 lies at 0.6.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // An unchanged value stops here, so dragging within one whole-number step calls no listener.
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setValueFromDrag(Vec2 pixel) {
    const GameObject* area = gameObject();
    if (handleRect && handleRect->gameObject()->parent())
        area = handleRect->gameObject()->parent();
    else if (fillRect && fillRect->gameObject()->parent())
        area = fillRect->gameObject()->parent();
    UiPlacement at = uiPlacement(area);
    if (!at || at.rect.size().x <= 0) return;
    auto local = at.toScreen().inverseApply(pixel);
    if (!local) return;
    // In an area from -100 to 100, a local x of 50 gives 0.75.
    setNormalizedValue(std::clamp((local->x - at.rect.min.x) / at.rect.size().x, 0.f, 1.f));
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = t;
    }
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

void Slider::pointerDown(Vec2 pixel) {
    // The base call comes first, so listeners of the value change already find the slider pressed.
    Selectable::pointerDown(pixel);
    if (interactable) setValueFromDrag(pixel);
}

void Slider::drag(Vec2 pixel) {
    if (interactable && isPressed()) setValueFromDrag(pixel);
}

void Slider::onEnable() {
    Selectable::onEnable();
    updateVisuals();
}

void Slider::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    fillRect = map.map(fillRect);
    handleRect = map.map(handleRect);
}

}  // namespace zk
