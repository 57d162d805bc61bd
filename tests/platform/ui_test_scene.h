// A small UI for the UI tests: a canvas, an event system and helpers that
// add placed elements, built in a headless engine.
#pragma once
#include <string>

#include "platform/headless/headless_engine.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace zk::test {

struct UiScene {
    HeadlessEngine engine;
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;
    EventSystem* events = nullptr;

    explicit UiScene(int width = 1280, int height = 720) {
        screen().setSize(width, height);
        engine.scenes().registerScene("ui", [this](Scene& s) {
            canvas = s.createObject("canvas");
            canvas->addComponent<Canvas>();
            events = s.createObject("events")->addComponent<EventSystem>();
        });
        scene = engine.start("ui");
    }

    /// An element with a rect transform anchored at one point of its parent.
    GameObject* element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
        GameObject* o = scene->createObject(name, parent ? parent : canvas);
        o->addComponent<RectTransform>()->place(anchor, pivot, pos, size);
        return o;
    }
    /// An image with a button on it.
    Button* button(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
        GameObject* o = element(name, parent, anchor, pivot, pos, size);
        o->addComponent<Image>();
        return o->addComponent<Button>();
    }

    /// Presses and releases through the platform pointer, a frame for each.
    void press(Vec2 p) {
        pointer().press(p.x, p.y);
        engine.step();
    }
    void release(Vec2 p) {
        pointer().release(p.x, p.y);
        engine.step();
    }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }
    Vec2 centreOf(const GameObject* o) const { return EventSystem::screenPointOf(o).value(); }
};

/// A text's glyph height as drawn, in canvas units: its size under every scale above it.
inline float drawnGlyphSize(const Text& t) {
    float s = static_cast<float>(t.fontSize);
    for (const GameObject* o = t.gameObject(); o; o = o->parent()) s *= o->localScale().y;
    return s;
}

}  // namespace zk::test
