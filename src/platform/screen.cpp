/*
 * Keeps the screen size in an engine module: screen adds the module when it is missing, while
 * screenSize just reads it or falls back to the defaults.
 */
#include "platform/screen.h"

#include <algorithm>
#include <memory>

namespace zk {

void Screen::setSize(int width, int height) {
    width_ = std::max(1, width);
    // A zero height would make aspect divide by zero.
    height_ = std::max(1, height);
}

Screen& screen() {
    Engine& e = engine();
    if (auto* s = e.module<Screen>()) return *s;
    return *e.addModule(std::make_unique<Screen>());
}

Vec2 screenSize() {
    const Engine* e = Engine::current();
    const Screen* s = e ? e->module<Screen>() : nullptr;
    if (!s) return {static_cast<float>(Screen::defaultWidth), static_cast<float>(Screen::defaultHeight)};
    return {static_cast<float>(s->width()), static_cast<float>(s->height())};
}

}  // namespace zk
