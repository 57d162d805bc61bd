// The renderer's shaders are written for both desktop GL 3.3 and GLES 3.0
// (phones): on a GLES context the same scene draws the same colours.
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "render_fixture.h"
#include "scenes/art/pawn_art.h"

using namespace render_test;

namespace {

TEST(RenderGles, TheSameShadersDrawOnAGles3Context) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    zk::Window window;
    zk::WindowOptions o;
    o.width = o.height = 64;
    o.hidden = true;
    o.vsync = false;
    o.preferGles = true;
    if (!window.open(o) || !window.isGles()) GTEST_SKIP() << "no GLES 3 context here: " << window.error();

    zk::HeadlessEngine engine;
    zk::screen().setSize(160, 120);
    zk::RendererOptions ro;
    ro.gles = true;
    ro.present = false;
    ro.shadowMapSize = 512;
    auto* renderer = engine.addModule(std::make_unique<zk::GlRenderer>(ro));
    ASSERT_TRUE(renderer->init()) << renderer->error();

    zk::Camera* camera = nullptr;
    engine.scenes().registerScene("gles", [&](zk::Scene& s) {
        s.createObject("sun")->addComponent<zk::Light>()->shadows = true;
        s.findAny("sun")->setEulerAngles({60, 20, 0});
        zk::GameObject* pawn = s.createObject("pawn");
        auto* r = pawn->addComponent<zk::MeshRenderer>();
        r->mesh = zarnok::art::pawnMesh(1);
        r->setSharedMaterial(zk::makeMaterial("green", {0.3f, 0.81f, 0, 1}));
        zk::GameObject* cam = s.createObject("camera");
        cam->setPosition({0, 0.6f, -2.5f});
        cam->lookAt({0, 0.3f, 0});
        camera = cam->addComponent<zk::Camera>();
        zk::GameObject* canvas = s.createObject("canvas");
        canvas->addComponent<zk::Canvas>();
        canvas->addComponent<zk::RectTransform>()->stretch();
        zk::GameObject* label = s.createObject("label", canvas);
        label->addComponent<zk::RectTransform>()->place({0, 1}, {0, 1}, {10, -10}, {300, 80});
        auto* t = label->addComponent<zk::Text>();
        t->text = "Go";
        t->fontSize = 60;
    });
    engine.start("gles");
    engine.step();
    const std::vector<uint8_t> px = renderer->readPixels();
    auto at = [&](zk::Vec2 p) {
        const size_t i = (static_cast<size_t>(119 - static_cast<int>(p.y)) * 160 + static_cast<size_t>(p.x)) * 4;
        return Pixel{px[i] / 255.f, px[i + 1] / 255.f, px[i + 2] / 255.f};
    };
    const Pixel body = at(onScreen(*camera, {0, 0.1f, 0}));
    EXPECT_GT(body.g, body.r + 0.2f) << "the green pawn is green";
    EXPECT_GT(body.g, body.b + 0.2f);
    float brightest = 0;  // the white label's strokes, top left
    for (int y = 80; y < 118; ++y)
        for (int x = 2; x < 60; ++x) brightest = std::max(brightest, at({static_cast<float>(x), static_cast<float>(y)}).brightness());
    EXPECT_GT(brightest, 0.85f);
}

}  // namespace
