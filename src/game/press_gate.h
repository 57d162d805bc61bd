#pragma once
// Which presses belong to the board and the dome, and which to the UI. A
// press that lands on a UI element (a button, a panel), or any press while a
// panel or a question is open (the set-up, the settings and its Dice page,
// the new-game question), is the UI's from its down to its up: neither the board nor the
// dome ever sees it, not even its release after a button has closed a panel.
#include "platform/math.h"

namespace zarnok {

class gameEngine;

/// The UI takes a press at this pixel: a panel is open, or it lands on a UI
/// element while the UI takes input (with the UI input switched off, presses
/// go to the board as ever).
bool uiTakesPress(const gameEngine* g, zk::Vec2 pixel);

class PressGate {
public:
    /// Call once a frame before reading the pointer's button changes. True
    /// when this frame's change (or the lack of one) is the board's to read.
    bool follow(const gameEngine* g);
    /// This frame's release ends a press the board had, over the UI.
    bool releasedOverUi() const { return releasedOverUi_; }

private:
    bool uiHasPress_ = false;
    bool releasedOverUi_ = false;
};

}  // namespace zarnok
