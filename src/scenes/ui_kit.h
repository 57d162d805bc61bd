#pragma once
// Small builders for the scenes' UI: panels, images, labels and buttons.
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace zarnok::ui {

/// A root canvas with its event system.
zk::GameObject* canvas(zk::Scene& s, const std::string& name, int sortOrder = 0);
/// A UI object placed by one anchor point (see RectTransform::place).
zk::GameObject* element(zk::Scene& s, const std::string& name, zk::GameObject* parent, zk::Vec2 anchor,
                        zk::Vec2 position, zk::Vec2 size, zk::Vec2 pivot = {0.5f, 0.5f});
/// An element that fills its parent.
zk::GameObject* filler(zk::Scene& s, const std::string& name, zk::GameObject* parent);
zk::Image* image(zk::GameObject* obj, const std::string& sprite, zk::Color color = {1, 1, 1, 1});
zk::Text* label(zk::Scene& s, const std::string& name, zk::GameObject* parent, const std::string& text, int size,
                zk::Color color = {1, 1, 1, 1});
/// A button with a picture and a centred label; clicks call `onClick`.
zk::Button* button(zk::Scene& s, const std::string& name, zk::GameObject* parent, zk::Vec2 anchor, zk::Vec2 position,
                   zk::Vec2 size, const std::string& sprite, const std::string& text, std::function<void()> onClick);

}  // namespace zarnok::ui
