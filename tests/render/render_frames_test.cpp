// Frames only when they are needed: a frame that cannot look different from
// the one last drawn is skipped, while the scene goes on; a slow drift of the
// camera or of the UI is drawn in steps, anything else at once. And the drawing
// profile follows the GL's renderer string.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/sdl/frame_gate.h"
#include "platform/sdl/render_list.h"
#include "platform/ui.h"
#include "render_fixture.h"
#include "scenes/art/pawn_art.h"

using namespace render_test;
using zk::Vec3;

namespace {

/// Frames of a camera panning `pixelsPerFrame` a frame at 60 frames a second
/// over a 1280x720 view; how many the gate draws in one second.
int drawnInOneSecond(float pixelsPerFrame, bool touching) {
    zk::FrameGate gate;
    int drawn = 0;
    for (int i = 0; i < 60; ++i) {
        zk::FrameGate::Frame f;
        f.content = 7;
        f.pixels = {1280, 720};
        f.probes = {Vec3(0)};
        f.viewProj = glm::translate(zk::Mat4(1), Vec3(pixelsPerFrame * static_cast<float>(i) * 2.f / 1280.f, 0, 0));
        f.now = i / 60.0;
        f.touching = touching;
        drawn += gate.shouldDraw(f) ? 1 : 0;
    }
    return drawn;
}

TEST(FrameGate, DrawsACameraDriftInStepsOfAShareOfTheScreenAndATravellingCameraEveryFrame) {
    struct Case {
        float pixelsPerFrame;
        bool touching;
        int drawn;
    } cases[] = {
        {0.f, false, 1},    // nothing moves: the first frame only
        {0.2f, false, 3},   // the sway: a step is 4 of the 720 rows, every twentieth frame
        {0.4f, false, 6},   // every tenth
        {1.1f, false, 15},  // a faster drift: every fourth frame
        {3.f, false, 60},   // a camera travelling: every frame
        {1.1f, true, 60},   // the player touching the screen: every frame
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawnInOneSecond(c.pixelsPerFrame, c.touching), c.drawn)
            << c.pixelsPerFrame << " px a frame" << (c.touching ? ", touching" : "");
}

TEST(FrameGate, AnythingElseChangingIsDrawnAtOnceAndATouchHoldsTheFullRate) {
    zk::FrameGate gate;
    zk::FrameGate::Frame f;
    f.pixels = {1280, 720};
    f.probes = {Vec3(0)};
    auto at = [&](double frame, float px, size_t content) {
        f.now = frame / 60.0;
        f.content = content;
        f.viewProj = glm::translate(zk::Mat4(1), Vec3(px * 2.f / 1280.f, 0, 0));
        return gate.shouldDraw(f);
    };
    EXPECT_TRUE(at(0, 0, 1));
    EXPECT_FALSE(at(1, 0.5f, 1));
    EXPECT_TRUE(at(2, 0.5f, 2)) << "what it shows changed";
    EXPECT_FALSE(at(3, 1.6f, 2)) << "a drift past a pixel waits its turn";
    f.touching = true;
    EXPECT_TRUE(at(4, 2.7f, 2)) << "touched: the display's rate";
    f.touching = false;
    EXPECT_TRUE(at(5, 3.8f, 2)) << "the touch holds for a while";
    EXPECT_FALSE(at(42, 4.9f, 2)) << "and then lets go: a drift under its step waits";
    EXPECT_TRUE(at(43, 8.0f, 2)) << "a drift's step";
    EXPECT_FALSE(at(44, 9.1f, 2)) << "drifting: the next step waits its turn";
    gate.invalidate();
    EXPECT_TRUE(at(45, 9.1f, 2)) << "asked to: drawn whatever it shows";
    f.pixels = {640, 360};
    EXPECT_TRUE(at(46, 9.1f, 2)) << "a new size";
    EXPECT_EQ(gate.drawn(), 7);
    EXPECT_EQ(gate.skipped(), 4);
}

/// A square UI item larger than a 1280x720 screen, centred on it (the menu's
/// background), turned by `degrees` and moved sideways by `dx` pixels.
zk::UiPlace bigSquare(float degrees, float dx) {
    zk::UiDrawItem item;
    item.rect = {{-933, -933}, {933, 933}};
    item.toScreen = zk::Affine2::translation({640 + dx, 360}) * zk::Affine2::rotation(degrees);
    return zk::uiPlacesOf({item})[0];
}

/// How many of one second's frames at 60 a second the gate draws while the
/// square turns `degreesPerSecond` and slides `pixelsPerSecond`.
int uiDrawnInOneSecond(float degreesPerSecond, float pixelsPerSecond) {
    zk::FrameGate gate;
    int drawn = 0;
    for (int i = 0; i < 60; ++i) {
        zk::FrameGate::Frame f;
        f.content = 7;
        f.pixels = {640, 360};
        f.screen = {1280, 720};
        const float t = static_cast<float>(i) / 60.f;
        f.ui = {bigSquare(degreesPerSecond * t, pixelsPerSecond * t)};
        f.now = i / 60.0;
        drawn += gate.shouldDraw(f) ? 1 : 0;
    }
    return drawn;
}

TEST(FrameGate, AUiItemDriftingIsDrawnInStepsAndOneMovingFastEveryFrame) {
    struct Case {
        float degreesPerSecond, pixelsPerSecond;
        int drawn;
    } cases[] = {
        {0, 0, 1},     // still: the first frame only
        {4, 0, 12},    // the menu's background: 51 px a second at the screen's corners, a 4-pixel step every fifth frame
        {0, 18, 5},    // a slow slide: every fourteenth frame
        {20, 0, 60},   // turning fast: every frame
        {0, 300, 60},  // sliding in: every frame
    };
    for (const Case& c : cases)
        EXPECT_EQ(uiDrawnInOneSecond(c.degreesPerSecond, c.pixelsPerSecond), c.drawn)
            << c.degreesPerSecond << " degrees and " << c.pixelsPerSecond << " px a second";
}

TEST(FrameGate, ADriftThatStopsShortOfAStepIsDrawnWhereItStopped) {
    // 0.1 px a frame for 30 frames, then still: 3 px, under the 4-pixel step
    // of a 720-row view, for the camera and for a UI item alike.
    for (bool camera : {true, false}) {
        zk::FrameGate gate;
        std::vector<int> drawnAt;
        for (int i = 0; i < 60; ++i) {
            const float moved = 0.1f * static_cast<float>(std::min(i, 30));
            zk::FrameGate::Frame f;
            f.content = 7;
            f.pixels = {1280, 720};
            f.screen = {1280, 720};
            f.probes = {Vec3(0)};
            f.viewProj = glm::translate(zk::Mat4(1), Vec3(camera ? moved * 2.f / 1280.f : 0.f, 0, 0));
            f.ui = {bigSquare(0, camera ? 0.f : moved)};
            f.now = i / 60.0;
            if (gate.shouldDraw(f)) drawnAt.push_back(i);
        }
        EXPECT_EQ(drawnAt, (std::vector<int>{0, 31})) << (camera ? "the camera" : "a UI item")
                                                       << ": the first frame and the first one at rest";
    }
}

TEST(FrameGate, AUiItemsMoveIsMeasuredWhereItIsOnScreen) {
    const zk::Vec2 screen{1280, 720};
    // Turned a degree about the screen's middle: the screen's corners, 734
    // pixels out, move 12.8 pixels; its own corners, off screen, would say 23.
    EXPECT_NEAR(zk::FrameGate::uiShift({bigSquare(0, 0)}, {bigSquare(1, 0)}, screen), 12.8f, 0.2f);
    EXPECT_NEAR(zk::FrameGate::uiShift({bigSquare(0, 0)}, {bigSquare(0, 3)}, screen), 3.f, 1e-3f);
    EXPECT_EQ(zk::FrameGate::uiShift({bigSquare(0, 0)}, {bigSquare(0, 0)}, screen), 0.f);
}

TEST(FrameGate, APointBehindTheEyeDoesNotCount) {
    const zk::Mat4 proj = glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.1f, 100.f);
    const zk::Mat4 a = proj * glm::lookAt(Vec3(0, 0, 5), Vec3(0), Vec3(0, 1, 0));
    const zk::Mat4 b = proj * glm::lookAt(Vec3(0.01f, 0, 5), Vec3(0.01f, 0, 0), Vec3(0, 1, 0));
    const float ahead = zk::FrameGate::pixelShift(a, b, {Vec3(0)}, {1280, 720});
    EXPECT_GT(ahead, 0.5f);
    EXPECT_LT(ahead, 3.f);
    EXPECT_FLOAT_EQ(zk::FrameGate::pixelShift(a, b, {Vec3(0), Vec3(0, 0, 20)}, {1280, 720}), ahead);
}

TEST(RenderQualityChoice, ASoftwareRasteriserGetsTheCheapProfile) {
    struct Case {
        const char* renderer;
        zk::RenderQuality forced, chosen;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", zk::RenderQuality::Auto, zk::RenderQuality::Software},
        {"softpipe", zk::RenderQuality::Auto, zk::RenderQuality::Software},
        {"Google SwiftShader", zk::RenderQuality::Auto, zk::RenderQuality::Software},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", zk::RenderQuality::Auto,
         zk::RenderQuality::Software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", zk::RenderQuality::Auto, zk::RenderQuality::Full},
        {"Adreno (TM) 640", zk::RenderQuality::Auto, zk::RenderQuality::Full},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", zk::RenderQuality::Auto, zk::RenderQuality::Full},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", zk::RenderQuality::Full, zk::RenderQuality::Full},
        {"Adreno (TM) 640", zk::RenderQuality::Software, zk::RenderQuality::Software},
    };
    for (const Case& c : cases) {
        const zk::QualityProfile p = zk::chooseQuality(c.renderer, c.forced);
        EXPECT_EQ(p.quality, c.chosen) << c.renderer << " forced " << zk::qualityName(c.forced);
        const bool cheap = c.chosen == zk::RenderQuality::Software;
        EXPECT_EQ(p.sceneScale < 1.f, cheap) << c.renderer;
        EXPECT_EQ(p.shadowTaps == 1, cheap) << c.renderer;
        EXPECT_EQ(p.maxTextureSize > 0, cheap) << c.renderer;  // a full view samples the finest level
    }
    zk::RenderQuality q = zk::RenderQuality::Full;
    EXPECT_TRUE(zk::parseQuality("software", q));
    EXPECT_EQ(q, zk::RenderQuality::Software);
    EXPECT_TRUE(zk::parseQuality("auto", q));
    EXPECT_EQ(q, zk::RenderQuality::Auto);
    EXPECT_FALSE(zk::parseQuality("Software", q));
    EXPECT_FALSE(zk::parseQuality("", q));
}

/// A pawn on a block, a camera, and a line of UI text; frames are skipped.
class RenderFrames : public RenderTest {
protected:
    void SetUp() override {
        skipUnchanged_ = true;
        RenderTest::SetUp();
        if (IsSkipped()) return;
        start([this](zk::Scene& s) {
            zk::GameObject* ground = s.createObject("ground");
            ground->setLocalScale({6, 0.2f, 6});
            auto* gr = ground->addComponent<zk::MeshRenderer>();
            gr->mesh = zarnok::art::pawnMesh(1);
            gr->setSharedMaterial(zk::makeMaterial("ground", {0.9f, 0.85f, 0.7f, 1}));
            pawn = s.createObject("pawn");
            auto* pr = pawn->addComponent<zk::MeshRenderer>();
            pr->mesh = zarnok::art::pawnMesh(0);
            pr->setSharedMaterial(zk::makeMaterial("pawn", {0.9f, 0.1f, 0.1f, 1}));
            cam = s.createObject("camera");
            cam->setPosition({0, 3, -4});
            cam->lookAt({0, 0.3f, 0});
            cam->addComponent<zk::Camera>()->setFieldOfView(50);
            zk::GameObject* canvas = s.createObject("canvas");
            canvas->addComponent<zk::Canvas>();
            canvas->addComponent<zk::RectTransform>()->stretch();
            zk::GameObject* label = s.createObject("label", canvas);
            label->addComponent<zk::RectTransform>()->place({0.5f, 0.9f}, {0.5f, 0.5f}, {0, 0}, {300, 40});
            text = label->addComponent<zk::Text>();
            text->text = "Roll";
        });
    }

    /// One frame; whether it was drawn.
    bool frame() {
        draw();
        return renderer().drewLastFrame();
    }

    zk::GameObject* pawn = nullptr;
    zk::GameObject* cam = nullptr;
    zk::Text* text = nullptr;
};

TEST_F(RenderFrames, AFrameIsSkippedWhenNothingChangedAndDrawnWhenSomethingDid) {
    ASSERT_TRUE(frame()) << "the first frame";
    const Pixel onPawn = at(onScreen(*cam->getComponent<zk::Camera>(), pawn->position() + Vec3(0, 0.3f, 0)));
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());

    pawn->setPosition({1.2f, 0, 0});
    EXPECT_TRUE(frame()) << "a pawn moved";
    EXPECT_GT(at(onScreen(*cam->getComponent<zk::Camera>(), Vec3(0, 0.3f, 0))).distance(onPawn), 0.1f)
        << "and the picture shows it gone";
    EXPECT_FALSE(frame());

    pawn->getComponent<zk::MeshRenderer>()->material()->color = {0.1f, 0.1f, 0.9f, 1};
    EXPECT_TRUE(frame()) << "a colour changed";
    text->text = "Wait";
    EXPECT_TRUE(frame()) << "a text changed";
    text->color = {1, 1, 0, 1};
    EXPECT_TRUE(frame()) << "a text's colour changed";
    pawn->getComponent<zk::MeshRenderer>()->setEnabled(false);
    EXPECT_TRUE(frame()) << "a renderer switched off";
    EXPECT_FALSE(frame());
    renderer().redrawNext();
    EXPECT_TRUE(frame()) << "asked to";
    EXPECT_GE(renderer().framesSkipped(), 4);
}

TEST_F(RenderFrames, AUiItemMovingLessThanAPixelIsNotDrawnAndAJumpIs) {
    ASSERT_TRUE(frame());
    const std::vector<uint8_t> before = renderer().readPixels();
    auto* place = text->gameObject()->getComponent<zk::RectTransform>();
    place->anchoredPosition = {0.3f, 0};
    EXPECT_FALSE(frame()) << "a fraction of a pixel";
    place->anchoredPosition = {0, -300};
    EXPECT_TRUE(frame()) << "moved far at once";
    EXPECT_NE(renderer().readPixels(), before);
    EXPECT_FALSE(frame());
}

TEST_F(RenderFrames, ACameraMovingLessThanAPixelIsNotDrawnAndMoreIs) {
    ASSERT_TRUE(frame());
    const std::vector<uint8_t> before = renderer().readPixels();
    cam->setPosition(cam->position() + Vec3(0.0005f, 0, 0));
    EXPECT_FALSE(frame()) << "a fraction of a pixel";
    EXPECT_EQ(renderer().readPixels(), before) << "the frame last drawn still stands";
    cam->setPosition(cam->position() + Vec3(0.3f, 0, 0));
    EXPECT_TRUE(frame()) << "many pixels at once: the camera travels";
    EXPECT_NE(renderer().readPixels(), before);
}

/// The software profile on a 1280x720 screen: the view in fewer pixels, the UI
/// over it at the screen's own.
class RenderSoftwareProfile : public RenderTest {
protected:
    void SetUp() override {
        forcedQuality_ = zk::RenderQuality::Software;
        RenderTest::SetUp();
        if (IsSkipped()) return;
        zk::screen().setSize(1280, 720);
        start([this](zk::Scene& s) {
            zk::GameObject* block = s.createObject("block");
            block->setLocalScale({3, 3, 3});
            block->setPosition({2.5f, 0, 0});
            auto* r = block->addComponent<zk::MeshRenderer>();
            r->mesh = zarnok::art::pawnMesh(0);
            auto mat = zk::makeMaterial("red", {1, 0, 0, 1});
            mat->emission = true;
            r->setSharedMaterial(mat);
            zk::GameObject* c = s.createObject("camera");
            c->setPosition({0, 2, -8});
            c->lookAt({0, 1, 0});
            cam = c->addComponent<zk::Camera>();
            zk::GameObject* canvas = s.createObject("canvas");
            canvas->addComponent<zk::Canvas>();
            canvas->addComponent<zk::RectTransform>()->stretch();
            zk::GameObject* panel = s.createObject("panel", canvas);
            // The left half of the screen, black.
            panel->addComponent<zk::RectTransform>()->place({0, 0.5f}, {0, 0.5f}, {0, 0}, {1.f * 540 * 1280 / 720 / 2, 540});
            panel->addComponent<zk::Image>()->color = {0, 0, 0, 1};
        });
    }
    /// RGB of a pixel of the whole frame, origin bottom-left.
    Pixel pixel(const std::vector<uint8_t>& px, int x, int y) const {
        const size_t i = (static_cast<size_t>(719 - y) * 1280 + static_cast<size_t>(x)) * 4;
        return {px[i] / 255.f, px[i + 1] / 255.f, px[i + 2] / 255.f};
    }
    zk::Camera* cam = nullptr;
};

TEST_F(RenderSoftwareProfile, TheViewIsDrawnSmallerAndTheUiSharpOverItAtFullSize) {
    engine().step();
    const std::vector<uint8_t> px = renderer().readPixels();
    EXPECT_EQ(renderer().quality().quality, zk::RenderQuality::Software);
    ASSERT_EQ(renderer().frameWidth(), 1280);
    ASSERT_EQ(renderer().frameHeight(), 720);
    // The panel's edge falls between two columns of the screen, not of the view.
    EXPECT_LT(pixel(px, 638, 100).brightness(), 0.02f);
    EXPECT_GT(pixel(px, 641, 100).brightness(), 0.15f) << "the backdrop right beside it";
    const zk::Vec2 at = onScreen(*cam, {2.5f, 1, 0});
    ASSERT_GT(at.x, 660.f) << "the pawn stands on the right";
    const Pixel body = pixel(px, static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(body.r, 0.8f) << "the pawn shows through the scaled-up view";
    EXPECT_LT(body.g, 0.2f);
    // The view's buffers hold a quarter of the screen's pixels (four samples each).
    const size_t fullView = 1280u * 720u * (4 + 4 * 8);
    EXPECT_LT(renderer().memory().renderTargets, fullView / 2);
}

TEST_F(RenderSoftwareProfile, AnOpaqueColourOverTheWholeScreenHidesTheViewWhichIsNotDrawn) {
    zk::GameObject* panel = zk::find("panel");
    ASSERT_NE(panel, nullptr);
    auto* place = panel->getComponent<zk::RectTransform>();
    auto* image = panel->getComponent<zk::Image>();
    const zk::Vec2 pawnAt = onScreen(*cam, {2.5f, 1, 0});
    struct Case {
        const char* what;
        bool wholeScreen;
        float alpha, degrees;
        bool viewDrawn;
        zk::Vec2 where;  // a pixel the view shows in, or the colour alone
    } cases[] = {
        {"the whole screen, opaque", true, 1.f, 0.f, false, pawnAt},
        {"the left half", false, 1.f, 0.f, true, pawnAt},
        {"see-through", true, 0.9f, 0.f, true, pawnAt},
        {"turned: a corner shows", true, 1.f, 2.f, true, {3, 3}},
    };
    for (const Case& c : cases) {
        if (c.wholeScreen)
            place->stretch();
        else
            place->place({0, 0.5f}, {0, 0.5f}, {0, 0}, {1.f * 540 * 1280 / 720 / 2, 540});
        image->color = {0.2f, 0.4f, 0.6f, c.alpha};
        panel->setLocalEulerAngles({0, 0, c.degrees});
        engine().step();
        EXPECT_EQ(renderer().stats().triangles > 0, c.viewDrawn) << c.what;
        const Pixel seen = pixel(renderer().readPixels(), static_cast<int>(c.where.x), static_cast<int>(c.where.y));
        if (c.viewDrawn)
            EXPECT_GT(seen.distance(Pixel{0.2f, 0.4f, 0.6f}), 0.05f) << c.what;
        else
            EXPECT_LT(seen.distance(Pixel{0.2f, 0.4f, 0.6f}), 0.01f) << c.what << ": the colour, where the pawn stands behind it";
    }
}

/// The renderer's default, for pictures and tools: every frame is drawn.
class RenderEveryFrame : public RenderTest {};

TEST_F(RenderEveryFrame, NothingIsSkippedUnlessAskedFor) {
    start([](zk::Scene& s) { s.createObject("camera")->addComponent<zk::Camera>(); });
    for (int i = 0; i < 3; ++i) {
        draw();
        EXPECT_TRUE(renderer().drewLastFrame());
    }
}

}  // namespace
