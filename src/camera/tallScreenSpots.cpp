#include "camera/tallScreenSpots.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/screen.h"

namespace zarnok {

void tallScreenSpots::awake() {
    wide_.clear();
    for (zk::GameObject* s : m_spots) wide_.push_back(s ? s->localPosition() : zk::Vec3(0));
    aspect_ = 0;
    update();
}

void tallScreenSpots::update() {
    const zk::Vec2 size = zk::screenSize();
    const float aspect = size.y > 0 ? size.x / size.y : 1.f;
    if (aspect == aspect_ || wide_.size() != m_spots.size()) return;
    aspect_ = aspect;
    // 0 on a square or wider screen, 1 on the narrowest.
    const float tall = std::clamp((1.f - aspect) / (1.f - m_narrowest), 0.f, 1.f);
    for (size_t i = 0; i < m_spots.size(); ++i) {
        if (!m_spots[i]) continue;
        const zk::Vec3 d = wide_[i] - m_centre;
        const float across = std::hypot(d.x, d.z);
        if (across < 1e-4f) continue;
        const float from = std::atan2(d.y, across);
        const float up = from + (glm::radians(m_steepest) - from) * tall;
        if (up <= from) continue;
        // Higher over the same place: the camera turns toward its look target
        // as much across the board as it does on a wide screen.
        m_spots[i]->setLocalPosition({wide_[i].x, m_centre.y + across * std::tan(up), wide_[i].z});
    }
}

}  // namespace zarnok
