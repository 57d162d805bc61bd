#include "platform/keys.h"

#include <memory>

namespace zk {

bool Keys::anyWentDown() const {
    for (bool d : down_)
        if (d) return true;
    return false;
}

void Keys::beginFrame(Engine&) {
    down_.fill(false);
    up_.fill(false);
    std::array<bool, kKeyCount> changed{};
    while (!queue_.empty()) {
        const Event e = queue_.front();
        const size_t k = index(e.key);
        if (changed[k]) break;  // its second change waits for the next frame
        queue_.pop_front();
        if (e.down == held_[k]) continue;  // a repeat while held, or a release of a key not held
        held_[k] = e.down;
        (e.down ? down_ : up_)[k] = true;
        changed[k] = true;
    }
}

Keys& keys() {
    Engine& e = engine();
    if (auto* k = e.module<Keys>()) return *k;
    return *e.addModule(std::make_unique<Keys>());
}

}  // namespace zk
