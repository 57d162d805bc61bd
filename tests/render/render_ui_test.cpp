// The UI is drawn over the view where its rectangles are: plain images in
// their colour, sprites from the atlas, text with the game's font, aligned
// in its box and faded with its colour.
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "render_fixture.h"

using namespace render_test;

namespace {

class RenderUi : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        // Sprites for the test: a 2x2 cyan square, and one half clear.
        renderer().setImageProvider([](const std::string& name) -> std::optional<zk::ImageData> {
            zk::ImageData d;
            d.width = d.height = 2;
            if (name == "cyan") d.rgba = {0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255};
            else return std::nullopt;
            return d;
        });
        start([this](zk::Scene& s) {
            zk::GameObject* c = s.createObject("canvas");
            c->addComponent<zk::Canvas>();
            c->addComponent<zk::RectTransform>()->stretch();
            panel = element(s, c, "panel", {0.25f, 0.5f}, {200, 200});
            panelImage = panel->addComponent<zk::Image>();
            panelImage->color = {1, 0, 1, 1};
            sprite = element(s, c, "sprite", {0.75f, 0.75f}, {100, 100});
            sprite->addComponent<zk::Image>()->sprite = "cyan";
            dark = element(s, c, "dark", {0.75f, 0.25f}, {300, 200});
            dark->addComponent<zk::Image>()->color = {0, 0, 0, 1};
            label = element(s, dark, "label", {0.5f, 0.5f}, {300, 200});
            text = label->addComponent<zk::Text>();
            text->text = "HH";
            text->fontSize = 90;
            text->alignment = zk::TextAnchor::MiddleLeft;
        });
    }

    static zk::GameObject* element(zk::Scene& s, zk::GameObject* parent, const std::string& name, zk::Vec2 anchor,
                                   zk::Vec2 size) {
        zk::GameObject* o = s.createObject(name, parent);
        o->addComponent<zk::RectTransform>()->place(anchor, {0.5f, 0.5f}, {0, 0}, size);
        return o;
    }

    /// The centre of an element's rectangle in pixels.
    static zk::Vec2 centreOf(const zk::GameObject* o) {
        const zk::UiPlacement p = zk::uiPlacement(o);
        return p.toScreen().apply(p.rect.center());
    }

    /// The brightest pixel in the part of the label's box between two fractions of its width.
    float brightestIn(float from, float to) {
        const zk::UiPlacement p = zk::uiPlacement(label);
        const zk::Vec2 lo = p.toScreen().apply(p.rect.min), hi = p.toScreen().apply(p.rect.max);
        float best = 0;
        // Two pixels in from the box's edges, where the box's own edge blends with what lies behind.
        for (float x = std::max(lo.x + 2, lo.x + (hi.x - lo.x) * from); x < std::min(hi.x - 2, lo.x + (hi.x - lo.x) * to); x += 1)
            for (float y = lo.y + 2; y < hi.y - 2; y += 1) best = std::max(best, at(x, y).brightness());
        return best;
    }

    zk::GameObject *panel = nullptr, *sprite = nullptr, *dark = nullptr, *label = nullptr;
    zk::Image* panelImage = nullptr;
    zk::Text* text = nullptr;
};

TEST_F(RenderUi, AnImageWithoutASpriteIsItsColourInsideItsRectOnly) {
    draw();
    const zk::Vec2 c = centreOf(panel);
    const zk::UiPlacement p = zk::uiPlacement(panel);
    const float half = p.toScreen().applyVector({p.rect.size().x / 2, 0}).x;
    EXPECT_LT(at(c).distance(zk::Color{1, 0, 1, 1}), 0.02f);
    EXPECT_LT(at(c.x + half - 2, c.y).distance(zk::Color{1, 0, 1, 1}), 0.02f);
    EXPECT_GT(at(c.x + half + 3, c.y).distance(zk::Color{1, 0, 1, 1}), 0.3f);
}

TEST_F(RenderUi, ASpriteIsDrawnFromTheAtlasTintedByItsColour) {
    draw();
    EXPECT_LT(at(centreOf(sprite)).distance(zk::Color{0, 1, 1, 1}), 0.02f);
    sprite->getComponent<zk::Image>()->color = {1, 0, 0, 1};  // cyan tinted red: black
    draw();
    EXPECT_LT(at(centreOf(sprite)).brightness(), 0.02f);
}

TEST_F(RenderUi, FadesAndSwitchesHideWhatTheyShould) {
    panelImage->color.a = 0;
    text->color.a = 0;
    draw();
    EXPECT_GT(at(centreOf(panel)).distance(zk::Color{1, 0, 1, 1}), 0.3f) << "a clear image draws nothing";
    EXPECT_LT(brightestIn(0, 1), 0.02f) << "a clear text draws nothing";
    panelImage->color.a = 0.5f;
    draw();
    const Pixel half = at(centreOf(panel));
    EXPECT_GT(half.r, 0.45f);
    EXPECT_LT(half.r, 0.95f) << "half faded: half the colour over what lies behind";
    sprite->getComponent<zk::Image>()->setEnabled(false);
    draw();
    EXPECT_GT(at(centreOf(sprite)).distance(zk::Color{0, 1, 1, 1}), 0.3f) << "a switched-off image draws nothing";
}

TEST_F(RenderUi, TextIsDrawnInItsBoxByItsAlignment) {
    draw();
    EXPECT_GT(brightestIn(0, 0.5f), 0.8f) << "left-aligned text starts at the left";
    EXPECT_LT(brightestIn(0.6f, 1), 0.05f);
    text->alignment = zk::TextAnchor::MiddleRight;
    draw();
    EXPECT_LT(brightestIn(0, 0.4f), 0.05f);
    EXPECT_GT(brightestIn(0.5f, 1), 0.8f) << "right-aligned text ends at the right";
}

}  // namespace
