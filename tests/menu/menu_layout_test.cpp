// The menu on a landscape desktop window, a portrait phone and a tablet:
// every button at least 44 units and on screen, no two overlapping, every
// text at least 16 units, the logo clear of the buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/screen.h"
#include "platform/ui_test_scene.h"

using menu_test::MenuApp;

namespace {

// Opens the menu in a fresh app for three screen shapes, each with an empty store and with a
// stored game, and measures buttons, texts and logo in canvas units. canvasRect turns pixel
// rectangles into those units, so one set of limits serves all three shapes. expectReadable looks
// buttons up by name and hit-tests them, so the panel that holds them must be open and settled
// when it runs. With a stored game it runs twice: on the menu, then on the confirm box.
struct Box {
    std::string name;
    zk::Rect rect;  // canvas units
};

// Divides both corners by the root canvas's scale: at scale 2, a button 100 pixels wide measures
// 50 units. The object must have a screen rectangle and sit under a canvas.
zk::Rect canvasRect(const zk::GameObject* o) {
    const float k = zk::rootCanvasOf(o)->scaleFactor();
    zk::Rect r = *zk::EventSystem::screenRectOf(o);
    return {r.min / k, r.max / k};
}

bool inside(const zk::Rect& r, zk::Vec2 canvas) {
    // Slack for rounding in the division, so that a box flush with the screen edge still counts as
    // inside.
    const float e = 0.01f;
    return r.min.x >= -e && r.min.y >= -e && r.max.x <= canvas.x + e && r.max.y <= canvas.y + e;
}

void expectReadable(MenuApp& app, const std::vector<std::string>& buttons) {
    zk::GameObject* canvasObj = app.engine.scenes().find("menuCanvas");
    const zk::Vec2 canvas = canvasObj->getComponent<zk::Canvas>()->size();
    std::vector<Box> boxes;
    for (const std::string& name : buttons) {
        zk::GameObject* o = zk::find(name);
        // A failed ASSERT returns from this function only; the calling test goes on to its next
        // step.
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(zk::EventSystem::buttonAt(*zk::EventSystem::screenPointOf(o)), o->getComponent<zk::Button>())
            << name << " is covered";
        Box b{name, canvasRect(o)};
        EXPECT_GE(b.rect.size().x, 44) << name;
        EXPECT_GE(b.rect.size().y, 44) << name;
        EXPECT_TRUE(inside(b.rect, canvas)) << name;
        // Only buttons measured earlier are in the list, so each pair is compared once and no
        // button with itself.
        for (const Box& other : boxes) EXPECT_FALSE(b.rect.overlaps(other.rect)) << name << " / " << other.name;
        boxes.push_back(b);
    }
    for (const auto& obj : app.scene("menu")->objects()) {
        if (!obj->activeInHierarchy()) continue;
        if (auto* t = obj->getComponent<zk::Text>()) {
            EXPECT_GE(zk::test::drawnGlyphSize(*t), 16) << obj->name();
            EXPECT_TRUE(inside(canvasRect(obj.get()), canvas)) << obj->name();
        }
    }
    for (const char* part : {"logo_part1", "logo_part2", "logo_part3", "logo_part4"}) {
        zk::Rect r = canvasRect(zk::find(part));
        EXPECT_TRUE(inside(r, canvas)) << part;
        for (const Box& b : boxes) EXPECT_FALSE(r.overlaps(b.rect)) << part << " / " << b.name;
    }
}

}  // namespace

TEST(MenuLayout, ReadableOnDesktopPhoneAndTablet) {
    struct Shape {
        int w, h;
    } shapes[] = {{1280, 720}, {1080, 2340}, {2048, 1536}};
    for (const Shape& shape : shapes) {
        for (bool stored : {false, true}) {
            SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h) + (stored ? " full" : " compact"));
            MenuApp app;
            zk::screen().setSize(shape.w, shape.h);
            if (stored) app.storeGame();
            app.open();
            app.engine.runRealSeconds(1.5f);  // the entry animations are over
            if (!stored) {
                expectReadable(app, {"button_menuNewGame", "button_menuFriends"});
                // With an empty store New Game leaves for the game without asking, so there is no
                // confirm box to measure.
                continue;
            }
            expectReadable(app, {"button_menuNewGame", "button_menuContinue", "button_menuFriends"});
            ASSERT_TRUE(app.drive.ui("button_menuNewGame"));
            app.engine.runRealSeconds(0.5f);
            const zk::Vec2 canvas = zk::rootCanvasOf(app.menu()->m_confirmBox)->size();
            EXPECT_TRUE(inside(canvasRect(zk::find("menuConfirmPanel")), canvas));
            expectReadable(app, {"button_menuConfirmOK", "button_menuConfirmNO"});
        }
    }
}
