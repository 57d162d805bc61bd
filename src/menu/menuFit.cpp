/*
 * Shrinks the menu's elements by one common factor, set by the tighter of the canvas's two sides,
 * and sizes the stretched elements and the square cover from the same canvas size.
 */
#include "menu/menuFit.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui.h"

namespace zarnok {

float menuFit::scaleFor(zk::Vec2 canvasSize) const {
    return std::min({1.f, canvasSize.x / m_designSize.x, canvasSize.y / m_designSize.y});
}

void menuFit::fit() {
    zk::Canvas* canvas = zk::rootCanvasOf(gameObject());
    if (!canvas) return;
    const zk::Vec2 size = canvas->size();
    const float s = scaleFor(size);
    for (zk::GameObject* o : m_targets)
        if (o) o->setLocalScale({s, s, 1});
    for (zk::GameObject* o : m_spans)
        if (auto* rt = o ? o->getComponent<zk::RectTransform>() : nullptr) {
            // With scale 0.5 on a canvas 205 wide the delta is 205, so the stretched rectangle is
            // 410 wide and shows as 205 again.
            rt->sizeDelta = size * (1.f / s - 1.f);
            rt->anchoredPosition = {0, 0};
            o->setLocalScale({s, s, 1});
        }
    if (auto* rt = m_cover ? m_cover->getComponent<zk::RectTransform>() : nullptr) {
        const float side = std::ceil(std::hypot(size.x, size.y)) + 8;
        rt->setSize({side, side});
    }
}

}  // namespace zarnok
