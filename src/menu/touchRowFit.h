#pragma once
// Keeps a row of buttons large enough for a finger and clear of the screen's
// bottom edge on every screen shape: the buttons grow (never shrink) to at
// least m_minPoints high downward from the row's top edge, and the row rises
// only where it must to stay m_edgePoints above the bottom. A point is a 360th of the screen's shorter side, as a phone's is.
// The row's parent may be scaled as a whole (menuFit); the row's own scale
// is left to its animator.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace zarnok {

class touchRowFit : public zk::Cloneable<touchRowFit> {
public:
    struct Item {
        zk::GameObject* object = nullptr;
        zk::Vec2 at{0}, size{0};  ///< as laid out, in the row's units
    };
    std::vector<Item> m_items;
    float m_rowX = 0, m_rowTop = 0;  ///< the row's middle across and its top edge, in its parent's units
    zk::Vec2 m_rowSize{0};           ///< the row as laid out
    float m_minPoints = 44;
    float m_edgePoints = 16;

    void start() override { fit(); }
    void update() override { fit(); }
    void fit();
};

}  // namespace zarnok
