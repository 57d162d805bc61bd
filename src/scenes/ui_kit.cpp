/*
 * Assembles UI objects in layers: one object gets a rectangle, then an image or text to draw, and
 * a button stacks these under a click handler. No state is kept between calls. Callers adjust the
 * result through the returned pointer.
 */
#include "scenes/ui_kit.h"

#include "game/localizedText.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace zarnok::ui {

zk::GameObject* canvas(zk::Scene& s, const std::string& name, int sortOrder) {
    zk::GameObject* c = s.createObject(name);
    c->addComponent<zk::Canvas>()->sortOrder = sortOrder;
    c->addComponent<zk::RectTransform>()->stretch();
    return c;
}

zk::GameObject* element(zk::Scene& s, const std::string& name, zk::GameObject* parent, zk::Vec2 anchor,
                        zk::Vec2 position, zk::Vec2 size, zk::Vec2 pivot) {
    zk::GameObject* o = s.createObject(name, parent);
    o->addComponent<zk::RectTransform>()->place(anchor, pivot, position, size);
    return o;
}

zk::GameObject* filler(zk::Scene& s, const std::string& name, zk::GameObject* parent) {
    zk::GameObject* o = s.createObject(name, parent);
    o->addComponent<zk::RectTransform>()->stretch();
    return o;
}

zk::Image* image(zk::GameObject* obj, const std::string& sprite, zk::Color color) {
    auto* img = obj->addComponent<zk::Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

// Empty text takes the plain branch, as "10" does, while "-5" goes through setLocalized because of
// its sign.
zk::Text* label(zk::Scene& s, const std::string& name, zk::GameObject* parent, const std::string& text, int size,
                zk::Color color) {
    zk::GameObject* o = filler(s, name, parent);
    auto* t = o->addComponent<zk::Text>();
    // A label's words are shown in the player's language; numbers as they are.
    if (text.find_first_not_of("0123456789 ") != std::string::npos)
        setLocalized(t, text);
    else
        t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = zk::TextAnchor::MiddleCenter;
    // The label fills its parent, so as a raycast target it would take presses meant for the
    // button image beneath it.
    t->raycastTarget = false;
    return t;
}

zk::Button* button(zk::Scene& s, const std::string& name, zk::GameObject* parent, zk::Vec2 anchor, zk::Vec2 position,
                   zk::Vec2 size, const std::string& sprite, const std::string& text, std::function<void()> onClick) {
    zk::GameObject* o = element(s, name, parent, anchor, position, size);
    image(o, sprite);
    auto* b = o->addComponent<zk::Button>();
    // Empty text creates no child; with text, the label is child 0, which the tutorial's skip
    // button relies on to change its font size.
    if (!text.empty()) label(s, name + "_label", o, text, 22);
    // An empty std::function throws when called, so it is never registered.
    if (onClick) b->onClick.addListener(std::move(onClick));
    return b;
}

}  // namespace zarnok::ui
