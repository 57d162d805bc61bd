// UI layout: anchored rectangles on screens of different shapes, nested
// parents, the object's own scale and turn, and moving elements by position.
#include <gtest/gtest.h>

#include "ui_test_scene.h"

using namespace zk;
using zk::test::UiScene;

namespace {

void expectRectNear(const Rect& got, const Rect& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.min.x, want.min.x, tol);
    EXPECT_NEAR(got.min.y, want.min.y, tol);
    EXPECT_NEAR(got.max.x, want.max.x, tol);
    EXPECT_NEAR(got.max.y, want.max.y, tol);
}

struct ScreenCase {
    int width, height;
};

class UiLayoutScreens : public ::testing::TestWithParam<ScreenCase> {};

}  // namespace

TEST_P(UiLayoutScreens, CanvasIs540UnitsHighAndAsWideAsTheScreenShape) {
    const auto [w, h] = GetParam();
    UiScene ui(w, h);
    Canvas* c = ui.canvas->getComponent<Canvas>();
    EXPECT_FLOAT_EQ(c->size().y, 540);
    EXPECT_FLOAT_EQ(c->size().x, 540.f * static_cast<float>(w) / static_cast<float>(h));
    EXPECT_FLOAT_EQ(c->scaleFactor(), static_cast<float>(h) / 540.f);
}

TEST_P(UiLayoutScreens, CornerAnchoredButtonKeepsItsInsetFromTheCorner) {
    const auto [w, h] = GetParam();
    UiScene ui(w, h);
    // 44 units square, 16 units in from the top-right corner; another from the bottom-left.
    Button* topRight = ui.button("settings", nullptr, {1, 1}, {1, 1}, {-16, -16}, {44, 44});
    Button* bottomLeft = ui.button("icon", nullptr, {0, 0}, {0, 0}, {16, 16}, {44, 44});
    const float s = static_cast<float>(h) / 540.f;  // pixels per unit
    const float W = static_cast<float>(w), H = static_cast<float>(h);

    expectRectNear(*EventSystem::screenRectOf(topRight->gameObject()),
                   Rect{{W - 60 * s, H - 60 * s}, {W - 16 * s, H - 16 * s}});
    expectRectNear(*EventSystem::screenRectOf(bottomLeft->gameObject()), Rect{{16 * s, 16 * s}, {60 * s, 60 * s}});

    // The hit area is exactly that square.
    EXPECT_EQ(EventSystem::buttonAt({W - 38 * s, H - 38 * s}), topRight);
    EXPECT_EQ(EventSystem::buttonAt({W - 15 * s, H - 38 * s}), nullptr);
    EXPECT_EQ(EventSystem::buttonAt({W - 38 * s, H - 61 * s}), nullptr);
    EXPECT_EQ(EventSystem::buttonAt({38 * s, 38 * s}), bottomLeft);
}

INSTANTIATE_TEST_SUITE_P(UiPhones, UiLayoutScreens, ::testing::Values(ScreenCase{1280, 720}, ScreenCase{1080, 2340}));

TEST(UiLayout, ChildrenLayOutInsideTheirParentsRectangle) {
    UiScene ui(1280, 720);  // canvas 960 x 540, 4/3 pixels per unit
    // A centred panel 400 x 300, its pivot at its top; a child stretched inside it with
    // margins, and a grandchild at the child's bottom-right corner.
    GameObject* panel = ui.element("panel", nullptr, {0.5f, 0.5f}, {0.5f, 1}, {0, 150}, {400, 300});
    GameObject* inner = ui.scene->createObject("inner", panel);
    inner->addComponent<RectTransform>()->stretch(10, 20, 30, 40);
    GameObject* corner = ui.element("corner", inner, {1, 0}, {1, 0}, {0, 0}, {50, 25});

    const float k = 720.f / 540.f;
    // panel: x 280..680, y 120..420 in canvas units; inner: x 290..650, y 140..380.
    expectRectNear(*EventSystem::screenRectOf(panel), Rect{Vec2(280, 120) * k, Vec2(680, 420) * k});
    expectRectNear(*EventSystem::screenRectOf(inner), Rect{Vec2(290, 140) * k, Vec2(650, 380) * k});
    expectRectNear(*EventSystem::screenRectOf(corner), Rect{Vec2(600, 140) * k, Vec2(650, 165) * k});
    EXPECT_EQ(inner->getComponent<RectTransform>()->size(), Vec2(360, 240));

    // A stretched element follows a wider screen; the corner child stays at its corner.
    screen().setSize(1600, 720);  // canvas 1200 wide
    expectRectNear(*EventSystem::screenRectOf(corner), Rect{Vec2(720, 140) * k, Vec2(770, 165) * k});
}

TEST(UiLayout, SetSizeKeepsAnchorsAndGivesTheAskedSize) {
    UiScene ui;
    GameObject* bar = ui.scene->createObject("bar", ui.canvas);
    auto* rt = bar->addComponent<RectTransform>();
    rt->anchorMin = {0.25f, 0.5f};
    rt->anchorMax = {0.75f, 0.5f};  // half the canvas wide (480), a point high
    rt->setSize({350, 220});
    EXPECT_EQ(rt->size(), Vec2(350, 220));
    EXPECT_EQ(rt->anchorMin, Vec2(0.25f, 0.5f));
    EXPECT_EQ(rt->sizeDelta, Vec2(350 - 480, 220));
}

TEST(UiLayout, ObjectScaleAndTurnApplyAboutThePivotAndToChildren) {
    UiScene ui(1080, 540);  // one pixel per unit
    GameObject* burst = ui.element("burst", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20});
    Graphic* picture = burst->addComponent<Image>();
    GameObject* mark = ui.element("mark", burst, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    const Vec2 centre{540, 270};

    burst->setLocalScale({2, 2, 1});
    expectRectNear(*EventSystem::screenRectOf(burst), Rect{centre - Vec2(100, 20), centre + Vec2(100, 20)});
    expectRectNear(*EventSystem::screenRectOf(mark), Rect{centre + Vec2(90, -10), centre + Vec2(110, 10)});

    burst->setLocalEulerAngles({0, 0, 90});  // counter-clockwise: the right end now points up
    expectRectNear(*EventSystem::screenRectOf(burst), Rect{centre - Vec2(20, 100), centre + Vec2(20, 100)});
    Vec2 m = ui.centreOf(mark);
    EXPECT_NEAR(m.x, centre.x, 1e-3);
    EXPECT_NEAR(m.y, centre.y + 100, 1e-3);
    // Hits follow the turned rectangle, not the box it had.
    EXPECT_EQ(EventSystem::graphicAt(centre + Vec2(0, 90)), picture);
    EXPECT_EQ(EventSystem::graphicAt(centre + Vec2(90, 0)), nullptr);
    // Scaled to nothing it catches nothing.
    burst->setLocalScale({0, 0, 1});
    EXPECT_EQ(EventSystem::graphicAt(centre), nullptr);
}

TEST(UiLayout, PositionsSetInParentOrCanvasUnitsLandThere) {
    UiScene ui(1280, 720);
    // A parent off-centre, scaled and turned; the child anchored to its top-left.
    GameObject* parent = ui.element("winContent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {300, 200});
    parent->setLocalScale({1.5f, 1.5f, 1});
    parent->setLocalEulerAngles({0, 0, 30});
    GameObject* child = ui.element("pum", parent, {0, 1}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    auto* rt = child->getComponent<RectTransform>();

    rt->setCanvasPosition({123, 456});
    EXPECT_NEAR(rt->canvasPosition().x, 123, 1e-3);
    EXPECT_NEAR(rt->canvasPosition().y, 456, 1e-3);
    Vec2 px = rt->screenPosition();
    EXPECT_NEAR(px.x, 123 * 720.f / 540.f, 1e-3);
    EXPECT_NEAR(px.y, 456 * 720.f / 540.f, 1e-3);

    // Local positions are the pivot from the parent's pivot, whatever the anchors.
    rt->setLocalPosition({-425, 226});
    EXPECT_NEAR(rt->localPosition().x, -425, 1e-3);
    EXPECT_NEAR(rt->localPosition().y, 226, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition.x, -425 + 150, 1e-3);  // the anchor sits at the parent's left edge
    EXPECT_NEAR(rt->anchoredPosition.y, 226 - 100, 1e-3);
}

TEST(UiLayout, ObjectsOutsideCanvasesAndHiddenGraphicsTakeNoPart) {
    UiScene ui;
    GameObject* loose = ui.scene->createObject("loose");
    loose->addComponent<RectTransform>();
    loose->addComponent<Image>();
    EXPECT_FALSE(EventSystem::screenPointOf(loose).has_value());

    Button* b = ui.button("b", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    const Vec2 at = ui.centreOf(b->gameObject());
    EXPECT_EQ(EventSystem::buttonAt(at), b);
    b->gameObject()->getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(EventSystem::buttonAt(at), nullptr);
    b->gameObject()->getComponent<Image>()->setEnabled(true);
    ui.canvas->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(EventSystem::buttonAt(at), nullptr);
    EXPECT_TRUE(uiDrawList().empty());
}
