/*
 * Works on-screen buttons and sliders from the keyboard by sending presses to the UI's event
 * system at each control's screen point. The reachable controls are gathered afresh for each focus
 * move, so no list can go stale when a panel opens or closes. A button press has two halves: the
 * key going down presses at a point that is remembered, and the key coming up releases at that
 * same point. The rim is placed after the keys are handled, so it shows the new focus in the same
 * frame.
 */
#include "game/keyFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/keys.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace zarnok {

namespace {

// The hit test at the control's own point must return the control itself, so a button covered by a
// panel does not count.
bool reachable(zk::Selectable* b) {
    if (!b->isActiveAndEnabled() || !b->interactable) return false;
    auto at = zk::EventSystem::screenPointOf(b->gameObject());
    return at && zk::EventSystem::selectableAt(*at) == b;
}

/// The buttons and sliders a press could reach now, in reading order (top row first, left to right).
std::vector<zk::Selectable*> focusStops() {
    struct Found {
        zk::Selectable* control;
        zk::Vec2 at;
    };
    std::vector<Found> found;
    for (zk::Scene* s : zk::scenes().all())
        for (const auto& o : s->objects()) {
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            zk::Selectable* c = o->getComponent<zk::Button>();
            if (!c) c = o->getComponent<zk::Slider>();
            if (c && reachable(c)) found.push_back({c, *zk::EventSystem::screenPointOf(o.get())});
        }
    // Rows a little apart in height read as one row.
    const float row = 0.04f * static_cast<float>(std::max(1, zk::screen().height()));
    // On a screen 1000 high a row spans 40: heights 700 and 670 sort left to right, while 700
    // comes before 650 whatever their x.
    std::stable_sort(found.begin(), found.end(), [row](const Found& x, const Found& y) {
        if (std::abs(x.at.y - y.at.y) > row) return x.at.y > y.at.y;
        return x.at.x < y.at.x;
    });
    std::vector<zk::Selectable*> out;
    for (const Found& f : found) out.push_back(f.control);
    return out;
}

/// The focus starts on the button nearest the screen's middle: a panel's own
/// choice rather than a corner control (the first in reading order of equals).
zk::Selectable* nearestTheMiddle(const std::vector<zk::Selectable*>& buttons) {
    const zk::Vec2 middle(static_cast<float>(zk::screen().width()) / 2, static_cast<float>(zk::screen().height()) / 2);
    zk::Selectable* best = nullptr;
    float bestDistance = 0;
    for (zk::Selectable* b : buttons) {
        const float d = glm::length(*zk::EventSystem::screenPointOf(b->gameObject()) - middle);
        // A later button must be nearer by more than 0.5 to win: after 100, a distance of 99.7
        // changes nothing, so near ties keep reading order.
        if (!best || d < bestDistance - 0.5f) best = b, bestDistance = d;
    }
    return best;
}

}  // namespace

void keyFocus::start() {
    if (m_glow) m_glow->setActive(false);
}

void keyFocus::update() {
    if (m_readsKeys) handleKeys();
    placeGlow();
}

std::vector<zk::Button*> keyFocus::reachableButtons() {
    std::vector<zk::Button*> out;
    for (zk::Selectable* c : focusStops())
        if (auto* b = dynamic_cast<zk::Button*>(c)) out.push_back(b);
    return out;
}

zk::Button* keyFocus::focused() const { return dynamic_cast<zk::Button*>(m_focused); }

// A slider from 0 to 1 at 0.5 goes to 0.6 on Right. Both keys in one frame cancel out and count as
// not taken.
bool keyFocus::slide() {
    auto* slider = dynamic_cast<zk::Slider*>(m_focused);
    zk::Keys& k = zk::keys();
    const int step = (k.wentDown(zk::Key::Right) ? 1 : 0) - (k.wentDown(zk::Key::Left) ? 1 : 0);
    if (!slider || !step) return false;
    slider->setValue(slider->value() + 0.1f * static_cast<float>(step) * (slider->maxValue - slider->minValue));
    return true;
}

bool keyFocus::handleKeys() {
    zk::Keys& k = zk::keys();
    zk::EventSystem* ui = zk::EventSystem::current();
    // The release comes before any focus check, because the press must be ended even if its button
    // has since moved, gone or lost the focus.
    if (m_held && (k.wentUp(zk::Key::Enter) || k.wentUp(zk::Key::Space))) {
        if (ui) ui->releaseAt(m_heldAt);
        m_held = nullptr;
        return true;
    }
    if (m_focused && !reachable(m_focused)) clearFocus();
    // The slider gets Left and Right before the focus moves below can take them.
    if (slide()) return true;
    if (k.wentDown(zk::Key::Tab) || k.wentDown(zk::Key::Right) || k.wentDown(zk::Key::Down)) {
        moveFocus(+1);
        return true;
    }
    if (k.wentDown(zk::Key::BackTab) || k.wentDown(zk::Key::Left) || k.wentDown(zk::Key::Up)) {
        moveFocus(-1);
        return true;
    }
    if (!k.wentDown(zk::Key::Enter) && !k.wentDown(zk::Key::Space)) return false;
    if (!m_focused) {
        moveFocus(+1);  // the first press shows where the focus is
        return true;
    }
    if (!focused()) return true;  // a slider has nothing to press
    auto at = zk::EventSystem::screenPointOf(m_focused->gameObject());
    if (!ui || !at || !ui->isActiveAndEnabled()) return false;
    // Only a press that the UI accepted is held, so a refused one sends no release later.
    if (ui->pressAt(*at)) m_held = focused(), m_heldAt = *at;
    return true;
}

void keyFocus::moveFocus(int step) {
    const std::vector<zk::Selectable*> buttons = focusStops();
    if (buttons.empty()) return clearFocus();
    auto it = std::find(buttons.begin(), buttons.end(), m_focused);
    const int n = static_cast<int>(buttons.size());
    // Adding n keeps the index from going negative: with four stops, -1 from index 0 gives 3, and
    // +1 from 3 gives 0. If the old focus is no longer listed, the step is ignored.
    m_focused = it == buttons.end() ? nearestTheMiddle(buttons)
                                    : buttons[static_cast<size_t>((static_cast<int>(it - buttons.begin()) + step + n) % n)];
    placeGlow();
}

// A held press is left alone, so its key still releases it.
void keyFocus::clearFocus() {
    m_focused = nullptr;
    if (m_glow) m_glow->setActive(false);
}

void keyFocus::placeGlow() {
    if (!m_glow) return;
    // Checked here too, since this runs each frame even when m_readsKeys is off.
    if (m_focused && !reachable(m_focused)) m_focused = nullptr;
    auto box = m_focused ? zk::EventSystem::screenRectOf(m_focused->gameObject()) : std::nullopt;
    zk::Canvas* canvas = zk::rootCanvasOf(m_glow);
    if (!box || !canvas) {
        m_glow->setActive(false);
        return;
    }
    const zk::Vec2 centre = canvas->toCanvas((box->min + box->max) * 0.5f);
    const zk::Vec2 size = canvas->toCanvas(box->max - box->min) + zk::Vec2(30);  // the rim just outside the button
    if (auto* rt = m_glow->getComponent<zk::RectTransform>()) rt->place({0, 0}, {0.5f, 0.5f}, centre, size);
    m_glow->setActive(true);
}

}  // namespace zarnok
