/*
 * Turns points into the row's units, derives a growth factor for each axis, and rewrites items and
 * row from their stored layout, so repeated calls never compound the growth.
 */
#include "menu/touchRowFit.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace zarnok {

void touchRowFit::fit() {
    zk::Canvas* canvas = zk::rootCanvasOf(gameObject());
    auto* row = gameObject()->getComponent<zk::RectTransform>();
    if (!canvas || !row || m_rowSize.y <= 0) return;
    const zk::Vec2 canvasSize = canvas->size();
    const zk::Screen& screen = zk::screen();
    const float pxPerUnit = static_cast<float>(screen.height()) / canvasSize.y;
    const float parentScale = gameObject()->parent() ? gameObject()->parent()->localScale().y : 1.f;
    const float pointPx = static_cast<float>(std::min(screen.width(), screen.height())) / 360.f;
    const float unitsPerPoint = pointPx / (pxPerUnit * parentScale);
    float tallest = 0;
    for (const Item& item : m_items) tallest = std::max(tallest, item.size.y);
    // On a 720 by 1280 screen, with a canvas 1280 high and parent scale 1, a point is 2 units: a
    // tallest item of 44 gives k = 88 / 44 = 2.
    const float k = tallest > 0 ? std::max(1.f, m_minPoints * unitsPerPoint / tallest) : 1.f;
    // Across, it widens as far as the screen leaves room beside the edges.
    const float across = canvasSize.x / parentScale - 2 * m_edgePoints * unitsPerPoint;
    // The outer max keeps the laid-out width even when the screen leaves less room.
    const zk::Vec2 grow{std::max(1.f, std::min(k, across / m_rowSize.x)), k};
    for (const Item& item : m_items)
        if (auto* rt = item.object ? item.object->getComponent<zk::RectTransform>() : nullptr) {
            rt->anchoredPosition = item.at * grow;
            rt->sizeDelta = item.size * grow;
        }
    row->sizeDelta = m_rowSize * grow;
    // The parent spans the canvas about its middle: the screen's bottom edge in its units.
    const float bottom = -canvasSize.y * 0.5f / parentScale;
    const float half = m_rowSize.y * k * 0.5f;
    const float lowest = bottom + m_edgePoints * unitsPerPoint + half;
    // With y upward, the larger centre wins: the top edge holds until the row would sit too low.
    row->anchoredPosition = {m_rowX, std::max(m_rowTop - half, lowest)};
}

}  // namespace zarnok
