/*
 * Routes pointer presses to UI controls through a list, shared by the whole program, of enabled
 * event systems. In update() the system at the back of that list turns the pointer's state into
 * pressAt, dragTo and releaseAt, which can also be called directly. Hit tests run from the topmost
 * graphic up through its parents to a control, and pressed_ remembers that control from press to
 * release.
 */
#include "platform/ui_event_system.h"

#include <algorithm>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui_button.h"
#include "platform/ui_canvas.h"
#include "platform/ui_graphic.h"

namespace zk {

namespace {
/// Enabled event systems, oldest first.
std::vector<EventSystem*>& enabledSystems() {
    static std::vector<EventSystem*> list;
    return list;
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& list = enabledSystems();
    return list.empty() ? nullptr : list.back();
}

void EventSystem::onEnable() {
    auto& list = enabledSystems();
    // Removing first keeps each system in the list once; enabling again moves it to the back,
    // where it becomes current.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
}

void EventSystem::onDisable() {
    auto& list = enabledSystems();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (Selectable* s = pressed_) {
        // Cleared before the call, so code run by the cancel already sees no press held.
        pressed_ = nullptr;
        s->cancelPress();
    }
}

void EventSystem::forget(const Selectable* s) {
    for (EventSystem* e : enabledSystems())
        if (e->pressed_ == s) e->pressed_ = nullptr;
}

bool EventSystem::pressAt(Vec2 pixel) {
    if (!isActiveAndEnabled()) return false;
    // A second press with no release between ends the first as a cancel, not a click.
    if (Selectable* old = pressed_) {
        pressed_ = nullptr;
        old->cancelPress();
    }
    Selectable* s = selectableAt(pixel);
    if (!s || !s->interactable) return false;
    // Stored before pointerDown, whose listeners may disable the control: forget() can then still
    // clear the pointer.
    pressed_ = s;
    s->pointerDown(pixel);
    return true;
}

void EventSystem::dragTo(Vec2 pixel) {
    if (isActiveAndEnabled() && pressed_) pressed_->drag(pixel);
}

bool EventSystem::releaseAt(Vec2 pixel) {
    if (!isActiveAndEnabled() || !pressed_) return false;
    Selectable* s = pressed_;
    pressed_ = nullptr;
    // Tested before pointerUp, whose effects may move or hide what lies under the pixel.
    const bool over = selectableAt(pixel) == s;
    s->pointerUp(pixel, over);
    return over;
}

void EventSystem::update() {
    if (!readPointer || current() != this) return;
    Engine* e = Engine::current();
    Pointer* p = e ? e->module<Pointer>() : nullptr;
    if (!p) return;
    if (p->buttonDown())
        pressAt(p->position());
    else if (p->isPressed())
        dragTo(p->position());
    // Not an else branch: a tap that goes down and up within one frame gets both its press and its
    // release.
    if (p->buttonUp()) releaseAt(p->position());
}

Graphic* EventSystem::graphicAt(Vec2 pixel) {
    std::vector<UiDrawItem> items;
    uiDrawList(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->contains(pixel)) return it->graphic;
    return nullptr;
}

Selectable* EventSystem::selectableAt(Vec2 pixel) {
    Graphic* g = graphicAt(pixel);
    if (!g) return nullptr;
    const Canvas* root = rootCanvasOf(g->gameObject());
    for (const GameObject* o = g->gameObject(); o; o = o->parent()) {
        for (auto* s : o->getComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
        // The search ends at the root canvas's object, after looking at its own controls.
        if (root && o == root->gameObject()) break;
    }
    return nullptr;
}

Button* EventSystem::buttonAt(Vec2 pixel) { return dynamic_cast<Button*>(selectableAt(pixel)); }

std::optional<Vec2> EventSystem::screenPointOf(const GameObject* obj) {
    UiPlacement at = uiPlacement(obj);
    if (!at) return std::nullopt;
    return at.toScreen().apply(at.rect.center());
}

std::optional<Rect> EventSystem::screenRectOf(const GameObject* obj) {
    UiPlacement at = uiPlacement(obj);
    if (!at) return std::nullopt;
    UiDrawItem item{nullptr, at.rect, at.toScreen(), {}};
    Vec2 c[4];
    item.corners(c);
    // The box starts as one corner and grows over the others; a 100-pixel square turned 45 degrees
    // gives about 141 by 141.
    Rect box{c[0], c[0]};
    for (const Vec2& p : c) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

}  // namespace zk
