// The game's screen layout on a desktop window and on a phone held either
// way: the set-up panels and the winner screen stay whole on screen, and the
// team indicator never runs into the corner controls.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "platform/screen.h"
#include "platform/ui.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;
using rules::kRed;
using rules::kYellow;

namespace {

struct Shape {
    int w, h;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class ScreenLayout : public FlowFixture, public ::testing::WithParamInterface<Shape> {
protected:
    // The size is set before the test body calls begin or startQuiet, so the scene is laid out for
    // this shape from its first frame.
    void SetUp() override { zk::screen().setSize(GetParam().w, GetParam().h); }

    // A missing object or rectangle is recorded as a failure and an empty rectangle returned,
    // because ASSERT cannot be used in a function that returns a value.
    zk::Rect rectOf(const char* name) {
        zk::GameObject* o = zk::scenes().findAny(name);
        EXPECT_NE(o, nullptr) << name;
        std::optional<zk::Rect> r = o ? zk::EventSystem::screenRectOf(o) : std::nullopt;
        EXPECT_TRUE(r.has_value()) << name;
        return r.value_or(zk::Rect{});
    }
    void expectOnScreen(const char* name) {
        const zk::Rect r = rectOf(name);
        const float w = static_cast<float>(GetParam().w), h = static_cast<float>(GetParam().h);
        // Half a pixel is allowed on each side for rounding: at a width of 1080 the right edge may
        // reach 1080.5.
        EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= w + 0.5f && r.max.y <= h + 0.5f)
            << name << " runs off the screen: x " << r.min.x << ".." << r.max.x << ", y " << r.min.y << ".."
            << r.max.y;
    }
    void expectApart(const char* a, const char* b) {
        EXPECT_FALSE(rectOf(a).overlaps(rectOf(b))) << a << " runs into " << b;
    }
};

}  // namespace

TEST_P(ScreenLayout, TheSetUpPanelsStayWholeOnScreen) {
    begin();
    for (const char* panel : {"difficultyPanel", "colorPanel", "opponentPanel"}) {
        // The panels are switched on directly, without answering the set-up, and a frame then
        // passes so that the layout is worked out before it is measured.
        zk::scenes().findAny(panel)->setActive(true);
        frames(1);
        expectOnScreen(panel);
    }
}

TEST_P(ScreenLayout, TheTeamIndicatorKeepsClearOfTheCornerControls) {
    begin();
    // Both controls are switched on by hand, so that the check does not depend on when the game
    // would show them.
    zk::scenes().findAny("button_settings")->setActive(true);
    zk::scenes().findAny("playerIcon")->setActive(true);
    frames(2);
    for (const char* corner : {"button_settings", "playerIcon"}) {
        expectOnScreen(corner);
        for (const char* indicator : {"playerImg", "hourglass"}) expectApart(indicator, corner);
    }
}

TEST_P(ScreenLayout, TheWinnerScreenStaysWholeOnScreen) {
    startQuiet();
    // Three opponents are needed: a win by the player over fewer brings no unlock banner, and
    // unlockedBG is measured below.
    playAs(kBlue, {kGreen, kRed, kYellow});
    for (int i = 0; i < 4; ++i) put(kBlue, i, "goalB" + std::to_string(i + 1));
    turnEnded(kBlue, 3);
    g->changeTurn();
    runFor(4);  // the reveal and the unlock banner are in
    for (const char* part : {"textBGBar", "bigPlayerColor", "crown", "unlockedBG"}) expectOnScreen(part);
}

// Two wide shapes and two tall ones, so a layout fitted to the width or to the height alone would
// fail on one of them.
INSTANTIATE_TEST_SUITE_P(GameScreens, ScreenLayout,
                         ::testing::Values(Shape{1280, 720}, Shape{2340, 1080}, Shape{1080, 2340}, Shape{1536, 2048}));
