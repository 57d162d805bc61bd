#pragma once
/// A button: clicks when the pointer goes down and comes up again on it
/// while it is interactable. The scenes bind its onClick to the game's
/// operations.
#include "platform/ui_event.h"
#include "platform/ui_selectable.h"

namespace zk {

class Button : public Cloneable<Button, Selectable> {
public:
    UiEvent<> onClick;

    /// Clicks as a press and release would, for scripts and tools: only when
    /// the button is active, enabled and interactable. True if it clicked.
    bool click();

    void pointerUp(Vec2 pixel, bool overThis) override;
};

}  // namespace zk
