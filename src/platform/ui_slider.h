#pragma once
/// A horizontal slider from minValue (left) to maxValue (right). A press on
/// it, and every move of the pointer while it is held, sets the value under
/// the pointer. The fill and handle rectangles, when given, follow the value.
#include "platform/ui_event.h"
#include "platform/ui_selectable.h"

namespace zk {

class RectTransform;

class Slider : public Cloneable<Slider, Selectable> {
public:
    float minValue = 0;
    float maxValue = 1;
    /// Rounds values to whole numbers.
    bool wholeNumbers = false;

    float value() const { return value_; }
    /// Sets the value (clamped, rounded); listeners hear of a change, as in
    /// common engines.
    void setValue(float v) { set(v, true); }
    /// Sets the value and tells no one.
    void setValueWithoutNotify(float v) { set(v, false); }
    /// 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }
    /// As a drag to this pixel would: the value under it along the slider's
    /// drag area, told to listeners when it changes.
    void setValueFromDrag(Vec2 pixel);

    UiEvent<float> onValueChanged;

    /// Stretches from the left of its parent to the value.
    RectTransform* fillRect = nullptr;
    /// Sits at the value across its parent; that parent is the drag area
    /// (else the fill's parent, else the slider itself).
    RectTransform* handleRect = nullptr;

    void pointerDown(Vec2 pixel) override;
    void drag(Vec2 pixel) override;
    void onEnable() override;
    void remapReferences(const CloneMap& map) override;

private:
    void set(float v, bool notify);
    void updateVisuals();
    float value_ = 0;
};

}  // namespace zk
