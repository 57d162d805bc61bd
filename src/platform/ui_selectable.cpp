/*
 * Tracks whether a control is held and shows its look as a tint or as animator triggers. Pointer
 * calls and update() change the state, then showLook compares it with shown_ and starts the
 * transition. Tint fades advance in update().
 */
#include "platform/ui_selectable.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_event_system.h"
#include "platform/ui_graphic.h"

namespace zk {

Graphic* Selectable::graphic() const {
    if (targetGraphic) return targetGraphic;
    return gameObject() ? gameObject()->getComponent<Graphic>() : nullptr;
}

Selectable::Look Selectable::look() const {
    // Disabled is tested first, so it wins over a press still held.
    if (!interactable) return Look::Disabled;
    return pressed_ ? Look::Pressed : Look::Normal;
}

Color Selectable::tintFor(Look l) const {
    switch (l) {
        case Look::Pressed: return pressedColor;
        case Look::Disabled: return disabledColor;
        case Look::Normal: break;
    }
    return normalColor;
}

void Selectable::showLook(bool instant) {
    const Look l = look();
    const bool changed = l != shown_;
    shown_ = l;
    if (transition == SelectableTransition::ColorTint) {
        Graphic* g = graphic();
        if (!g) return;
        // The instant path sets the tint even when the look is unchanged, which onEnable relies on
        // to replace a tint left from before.
        if (instant || fadeDuration <= 0) {
            g->setTint(tintFor(l));
            tinting_ = false;
        } else if (changed) {
            // Starts from the tint as it is now, so a quick release during the press fade turns
            // back without a jump.
            tintFrom_ = g->tint();
            tintTo_ = tintFor(l);
            tintElapsed_ = 0;
            tinting_ = true;
        }
    } else if (transition == SelectableTransition::Animation && changed) {
        Animator* a = gameObject() ? gameObject()->getComponent<Animator>() : nullptr;
        if (!a) return;
        // A trigger not yet consumed would otherwise fire after the new one and leave the wrong
        // state showing.
        a->resetTrigger(normalTrigger);
        a->resetTrigger(pressedTrigger);
        a->resetTrigger(disabledTrigger);
        a->setTrigger(l == Look::Pressed ? pressedTrigger : l == Look::Disabled ? disabledTrigger : normalTrigger);
    }
}

void Selectable::pointerDown(Vec2) {
    if (!interactable) return;
    pressed_ = true;
    showLook(false);
}

void Selectable::pointerUp(Vec2, bool) {
    if (!pressed_) return;
    pressed_ = false;
    showLook(false);
}

void Selectable::cancelPress() {
    if (!pressed_) return;
    pressed_ = false;
    showLook(false);
}

void Selectable::onEnable() {
    pressed_ = false;  // a copy of a held template is not held
    showLook(true);
}

void Selectable::onDisable() {
    // Event systems hold a plain pointer to the pressed control, so it must be dropped before this
    // one goes away.
    EventSystem::forget(this);
    pressed_ = false;
    shown_ = look();
    tinting_ = false;
}

void Selectable::update() {
    // interactable is a plain field with no setter, so a change to it is noticed here, by
    // comparing looks each frame.
    if (!interactable) pressed_ = false;
    if (look() != shown_) showLook(false);
    if (!tinting_) return;
    Graphic* g = graphic();
    if (!g) {
        tinting_ = false;
        return;
    }
    tintElapsed_ += currentTime().unscaledDeltaTime;
    // This test also keeps the division below from meeting a zero fadeDuration if it is changed
    // during a fade.
    if (tintElapsed_ >= fadeDuration) {
        g->setTint(tintTo_);
        tinting_ = false;
        return;
    }
    g->setTint(lerp(tintFrom_, tintTo_, tintElapsed_ / fadeDuration));
}

void Selectable::remapReferences(const CloneMap& map) { targetGraphic = map.map(targetGraphic); }

}  // namespace zk
