#pragma once
/// The base of UI controls the pointer works (buttons, sliders): whether it
/// can be used, and how it shows normal, pressed and disabled.
///
/// The look goes either onto a graphic as a tint (fading over fadeDuration of
/// real time, so it works while the game is paused) or, with the Animation
/// transition, to the Animator on the same object as the triggers "Normal",
/// "Pressed" and "Disabled" (one set at a time: the others are reset), so a
/// button's state machine can pass through a "pressed" state.
#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace zk {

class Graphic;

enum class SelectableTransition { None, ColorTint, Animation };

class Selectable : public Component {
public:
    /// Not interactable: presses do nothing and the disabled look shows (from
    /// the next frame on); a press in progress ends without a click.
    bool interactable = true;
    /// Held down by the pointer.
    bool isPressed() const { return pressed_; }

    SelectableTransition transition = SelectableTransition::ColorTint;
    /// The graphic tinted; null: the graphic on this object.
    Graphic* targetGraphic = nullptr;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;
    std::string normalTrigger = "Normal";
    std::string pressedTrigger = "Pressed";
    std::string disabledTrigger = "Disabled";

    /// The graphic the look goes onto.
    Graphic* graphic() const;

    // --- from the event system ---
    /// The pointer went down on it (only called while interactable).
    virtual void pointerDown(Vec2 pixel);
    /// The pointer moved while holding it.
    virtual void drag(Vec2 /*pixel*/) {}
    /// The pointer went up; overThis: over this control, as it was pressed.
    virtual void pointerUp(Vec2 pixel, bool overThis);
    /// Ends a press with no release (the control went away or input stopped).
    void cancelPress();

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void remapReferences(const CloneMap& map) override;

private:
    enum class Look { Normal, Pressed, Disabled };
    Look look() const;
    Color tintFor(Look l) const;
    void showLook(bool instant);

    bool pressed_ = false;
    Look shown_ = Look::Normal;
    Color tintFrom_{1, 1, 1, 1};
    Color tintTo_{1, 1, 1, 1};
    float tintElapsed_ = 0;
    bool tinting_ = false;
};

}  // namespace zk
