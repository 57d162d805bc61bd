#pragma once
/// Turns pointer presses into button clicks and slider drags.
///
/// Each frame the current event system reads the platform's Pointer (when
/// readPointer is on): a press goes to the control under it, moves while held
/// drag it, and the release clicks a button when it comes up over the same
/// button it went down on. Tools and tests may call pressAt/dragTo/releaseAt
/// themselves instead.
///
/// What lies under a pixel is the topmost graphic that catches the pointer
/// (raycastTarget; later siblings and deeper children lie on top); the press
/// goes to the first enabled control on that graphic's object or above it. A
/// graphic with no control above it swallows the press (a panel shields what
/// is behind it); so does a control that is not interactable.
///
/// Switched off (setEnabled(false)), an event system lets no press reach any
/// control and drops a press in progress. The most recently enabled event
/// system is the current one.
#include <optional>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui_geometry.h"

namespace zk {

class Button;
class GameObject;
class Graphic;
class Selectable;

class EventSystem : public Cloneable<EventSystem> {
public:
    /// The event system that reads the pointer; null when none is enabled.
    static EventSystem* current();

    /// Reads the platform's pointer every frame.
    bool readPointer = true;

    // --- pointer entry points (pixels, origin bottom-left, y up) ---
    /// The pointer goes down. True: a control took the press.
    bool pressAt(Vec2 pixel);
    /// The held pointer moves.
    void dragTo(Vec2 pixel);
    /// The pointer comes up. True: it came up over the control it went down
    /// on (a button then clicked, if still interactable).
    bool releaseAt(Vec2 pixel);
    /// The control held down now, if any.
    Selectable* pressed() const { return pressed_; }

    // --- hit tests (work whether or not an event system runs) ---
    /// The topmost graphic that catches the pointer at this pixel.
    static Graphic* graphicAt(Vec2 pixel);
    /// The control a press at this pixel would go to (interactable or not).
    static Selectable* selectableAt(Vec2 pixel);
    /// The button a press at this pixel would go to, if it is a button.
    static Button* buttonAt(Vec2 pixel);
    /// Some UI graphic catches the pointer here (the board ignores such presses).
    static bool isPointerOverUi(Vec2 pixel) { return graphicAt(pixel) != nullptr; }
    /// The centre of a UI object in pixels; none outside any canvas.
    static std::optional<Vec2> screenPointOf(const GameObject* obj);
    /// The pixel box around a UI object (its turned corners included).
    static std::optional<Rect> screenRectOf(const GameObject* obj);

    /// A control that goes away is let go by every event system.
    static void forget(const Selectable* s);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    Selectable* pressed_ = nullptr;
};

}  // namespace zk
