// The UI's atlas makes each sprite's smaller levels from its own pixels: a
// sprite drawn several times smaller than its pictures keeps its colour, and
// its neighbours in the atlas never bleed into it. And the texture levels the
// renderer makes itself are the means of the pixels below them.
#include <array>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/sdl/gl_textures.h"
#include "platform/ui.h"
#include "render_fixture.h"

using namespace render_test;

namespace {

class RenderAtlas : public RenderTest {};

TEST_F(RenderAtlas, ASpriteDrawnSmallKeepsItsColourAndNoNeighbourBleedsIn) {
    auto solid = [](int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        zk::ImageData d;
        d.width = w;
        d.height = h;
        for (int i = 0; i < w * h; ++i) d.rgba.insert(d.rgba.end(), {r, g, b, 255});
        return d;
    };
    renderer().setImageProvider([&](const std::string& name) -> std::optional<zk::ImageData> {
        if (name == "green") return solid(61, 61, 0, 255, 0);
        if (name == "red") return solid(67, 67, 255, 0, 0);
        if (name == "blue") return solid(59, 63, 0, 0, 255);
        return std::nullopt;
    });
    zk::GameObject* marks[3] = {};
    start([&](zk::Scene& s) {
        zk::GameObject* c = s.createObject("canvas");
        c->addComponent<zk::Canvas>();
        c->addComponent<zk::RectTransform>()->stretch();
        const char* names[3] = {"green", "red", "blue"};
        for (int i = 0; i < 3; ++i) {
            marks[i] = s.createObject(names[i], c);
            // About 15 pixels across on a 200-pixel-high screen: four times smaller than the picture.
            marks[i]->addComponent<zk::RectTransform>()->place({0.25f + 0.25f * static_cast<float>(i), 0.5f},
                                                               {0.5f, 0.5f}, {0, 0}, {40, 40});
            marks[i]->addComponent<zk::Image>()->sprite = names[i];
        }
    });
    draw();
    const zk::Color want[3] = {{0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        const zk::UiPlacement p = zk::uiPlacement(marks[i]);
        const zk::Vec2 centre = p.toScreen().apply(p.rect.center());
        for (float dx : {-4.f, 0.f, 4.f})
            EXPECT_LT(at(centre.x + dx, centre.y).distance(want[i]), 0.05f) << i << " at " << dx;
    }
}

TEST(TextureLevels, EachTexelIsTheMeanOfThePixelsBelowIt) {
    // 3 x 2: the odd column is taken with its neighbour; each channel on its own.
    const std::vector<uint8_t> px = {
        0,   0,  0,  0,   100, 0, 0, 255, 50, 50, 50, 50,
        200, 20, 0,  255, 100, 0, 0, 255, 10, 10, 10, 10,
    };
    EXPECT_EQ(zk::halfSize(px, 3, 2), (std::vector<uint8_t>{100, 5, 0, 191}));
    // A row of one: it halves along the other side only.
    EXPECT_EQ(zk::halfSize({10, 20, 30, 40, 30, 40, 50, 60}, 2, 1), (std::vector<uint8_t>{20, 30, 40, 50}));
}

TEST(TextureLevels, TheMeanIsRoundedToTheNearestHalfUp) {
    // Four pixels whose channels sum to these: a level that truncated would
    // darken every texture a little more at each level down.
    struct Case {
        std::array<uint8_t, 4> pixels;  // one channel of the four pixels
        uint8_t mean;
    };
    for (const Case& c : {Case{{1, 0, 0, 0}, 0}, Case{{1, 1, 0, 0}, 1}, Case{{1, 1, 1, 0}, 1}, Case{{255, 255, 255, 1}, 192},
                          Case{{255, 255, 255, 0}, 191}, Case{{254, 255, 255, 255}, 255}, Case{{3, 3, 3, 4}, 3},
                          Case{{3, 3, 4, 4}, 4}}) {
        std::vector<uint8_t> px;
        for (uint8_t v : c.pixels) px.insert(px.end(), {v, v, v, v});
        const std::vector<uint8_t> got = zk::halfSize(px, 2, 2);
        EXPECT_EQ(got, std::vector<uint8_t>(4, c.mean))
            << int(c.pixels[0]) << "," << int(c.pixels[1]) << "," << int(c.pixels[2]) << "," << int(c.pixels[3]);
    }
}

}  // namespace
