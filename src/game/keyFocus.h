#pragma once
// The buttons worked by keys: Tab and the arrow keys move a focus between the
// buttons a press could reach now (in reading order; the first key puts it on
// the one nearest the middle, a panel's own), Enter or Space presses the
// focused one (as a finger would: down with the key, up with it). A slider
// takes the focus too: Left and Right then move its value a tenth of its
// range, Tab, Up and Down move on. A gold rim shows the focus.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace zk {
class Button;
class Selectable;
}

namespace zarnok {

class keyFocus : public zk::Cloneable<keyFocus> {
public:
    zk::GameObject* m_glow = nullptr;  ///< the focus rim: an image on a canvas over every other
    /// Reads the keys every frame itself; off where another component decides
    /// when the buttons have the keys (the board's keys in the game scene).
    bool m_readsKeys = true;

    void start() override;
    void update() override;

    /// Uses this frame's keys on the buttons. True: a key did something.
    bool handleKeys();
    /// The focus goes (and its rim with it).
    void clearFocus();
    /// The focused button; none while the focus is on a slider or nowhere.
    zk::Button* focused() const;
    zk::Selectable* focusedControl() const { return m_focused; }
    /// The buttons a press could reach now, in reading order (top row first, left to right).
    static std::vector<zk::Button*> reachableButtons();

private:
    void moveFocus(int step);
    /// Left or Right on a focused slider. True: it took the key.
    bool slide();
    void placeGlow();
    zk::Selectable* m_focused = nullptr;
    zk::Button* m_held = nullptr;  // pressed by Enter or Space, until the key comes up
    zk::Vec2 m_heldAt{0};
};

}  // namespace zarnok
