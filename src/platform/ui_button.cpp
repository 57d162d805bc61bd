/*
 * Makes a press and release on the button, or a direct click() call, fire onClick.
 */
#include "platform/ui_button.h"

namespace zk {

bool Button::click() {
    if (!isActiveAndEnabled() || !interactable) return false;
    onClick.invoke();
    return true;
}

void Button::pointerUp(Vec2 pixel, bool overThis) {
    // Read first, as the base class may clear it on release.
    const bool wasPressed = isPressed();
    Selectable::pointerUp(pixel, overThis);
    if (wasPressed && overThis) click();
}

}  // namespace zk
