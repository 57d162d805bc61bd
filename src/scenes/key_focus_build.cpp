/*
 * Builds a hidden ring image and hands it to a new keyFocus component.
 */
#include "scenes/key_focus_build.h"

#include "game/keyFocus.h"
#include "scenes/ui_kit.h"

namespace zarnok {

keyFocus* buildKeyFocus(zk::Scene& s) {
    zk::GameObject* canvas = ui::canvas(s, "FocusCanvas", 50);
    zk::GameObject* glow = ui::element(s, "focusGlow", canvas, {0, 0}, {0, 0}, {100, 100});
    // The ring lies above the other canvases, so it must not catch presses.
    ui::image(glow, "focus_ring")->raycastTarget = false;
    glow->setActive(false);
    auto* focus = s.createObject("keyFocus")->addComponent<keyFocus>();
    focus->m_glow = glow;
    return focus;
}

}  // namespace zarnok
