/*
 * Moves a row of UI elements by one common offset worked out from the canvas size. start stores
 * each element's place once; place runs again every frame and writes stored place plus offset
 * instead of adding to the current position, so repeated calls do not drift.
 */
#include "camera/indicatorPlacement.h"

#include "platform/game_object.h"
#include "platform/ui.h"

namespace zarnok {

void indicatorPlacement::start() {
    middle_.clear();
    for (zk::GameObject* o : m_targets) {
        auto* rt = o ? o->getComponent<zk::RectTransform>() : nullptr;
        // A missing element still gets an entry, which keeps middle_ index for index with
        // m_targets.
        middle_.push_back(rt ? rt->anchoredPosition : zk::Vec2(0, 0));
    }
    place();
}

zk::Vec2 indicatorPlacement::shift(const zk::Vec2& canvasSize) const {
    const bool wide = canvasSize.x >= canvasSize.y * m_wideAspect;
    // With the default limits a 280 by 600 canvas lowers the row by 84, while 400 by 600 leaves it
    // in place.
    if (!wide || !m_beside || m_targets.empty() || !m_targets[0]) return {0, canvasSize.x < m_minWidth ? -m_drop : 0.f};
    zk::Canvas* canvas = zk::rootCanvasOf(gameObject());
    auto beside = zk::EventSystem::screenRectOf(m_beside);
    auto* first = m_targets[0]->getComponent<zk::RectTransform>();
    if (!canvas || !beside || !first) return {0, 0};
    // In canvas units from the top middle, where the row's places are measured from.
    const zk::Vec2 topMiddle(canvasSize.x * 0.5f, canvasSize.y);
    const zk::Vec2 lo = canvas->toCanvas(beside->min) - topMiddle, hi = canvas->toCanvas(beside->max) - topMiddle;
    // The picture (the row's second element, inside the glow) starts past the button.
    const float pictureHalf = m_targets.size() > 1 && m_targets[1]
                                  ? m_targets[1]->getComponent<zk::RectTransform>()->sizeDelta.x * 0.5f
                                  : first->sizeDelta.x * 0.5f;
    const zk::Vec2 at(hi.x + m_gap + pictureHalf, (lo.y + hi.y) * 0.5f);
    // Measured from the first element, so that one lands on the computed point and the others keep
    // their distances to it.
    return at - middle_[0];
}

void indicatorPlacement::place() {
    zk::Canvas* canvas = zk::rootCanvasOf(gameObject());
    if (!canvas || middle_.size() != m_targets.size()) return;
    const zk::Vec2 by = shift(canvas->size());
    for (size_t i = 0; i < m_targets.size(); ++i)
        if (auto* rt = m_targets[i] ? m_targets[i]->getComponent<zk::RectTransform>() : nullptr)
            rt->anchoredPosition = middle_[i] + by;
}

}  // namespace zarnok
