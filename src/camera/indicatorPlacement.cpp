#include "camera/indicatorPlacement.h"

#include "platform/game_object.h"
#include "platform/ui.h"

namespace zarnok {

void indicatorPlacement::start() {
    wide_.clear();
    for (zk::GameObject* o : m_targets) {
        auto* rt = o ? o->getComponent<zk::RectTransform>() : nullptr;
        wide_.push_back(rt ? rt->anchoredPosition : zk::Vec2(0, 0));
    }
    place();
}

void indicatorPlacement::place() {
    zk::Canvas* canvas = zk::rootCanvasOf(gameObject());
    if (!canvas || wide_.size() != m_targets.size()) return;
    const float drop = canvas->size().x < m_minWidth ? m_drop : 0.f;
    for (size_t i = 0; i < m_targets.size(); ++i)
        if (auto* rt = m_targets[i] ? m_targets[i]->getComponent<zk::RectTransform>() : nullptr)
            rt->anchoredPosition = wide_[i] - zk::Vec2(0, drop);
}

}  // namespace zarnok
