#include "platform/input.h"

#include <memory>

namespace zk {

void Pointer::press(float x, float y) { queue_.push_back({Kind::Press, {x, y}}); }
void Pointer::release(float x, float y) { queue_.push_back({Kind::Release, {x, y}}); }
void Pointer::moveTo(float x, float y) { queue_.push_back({Kind::Move, {x, y}}); }

void Pointer::beginFrame(Engine&) {
    down_ = up_ = false;
    // Moves apply until the first button change; that change ends the frame's
    // share, so its position is the one the frame sees.
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        position_ = e.at;
        if (e.kind == Kind::Press && !pressed_) {
            pressed_ = down_ = true;
            break;
        }
        if (e.kind == Kind::Release && pressed_) {
            pressed_ = false;
            up_ = true;
            break;
        }
        // A move, or a press while held / release while up: only the position changes.
    }
}

Pointer& pointer() {
    Engine& e = engine();
    if (auto* p = e.module<Pointer>()) return *p;
    return *e.addModule(std::make_unique<Pointer>());
}

}  // namespace zk
