// The corner controls by screen shape, measured through the real game scene.
#include <gtest/gtest.h>

#include "camera/aspectRatioHandler.h"
#include "game/game_fixture.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace {
// Gives the screen a size, starts the real game scene and checks which shape was logged and where
// the two corner controls ended up. Each case holds the size, the expected name and ratio lines,
// and the new places, or a false flag for shapes that leave the scene's own anchors alone. The
// size has to be set before the game starts, because the placing happens during the start. A
// second test asks for shape names directly, to check the bounds between them.
struct AspectCase {
    int width, height;
    const char* name;
    bool moved;
    zk::Vec2 settings, icon;
    const char* valueLine;
};

class AspectRatio : public GameFixture, public ::testing::WithParamInterface<AspectCase> {};
}  // namespace

TEST_P(AspectRatio, TheRowOfTheShapePlacesTheCornersAndIsLogged) {
    const AspectCase& c = GetParam();
    zk::screen().setSize(c.width, c.height);
    startGame();
    auto lines = zk::Log::lines();
    auto at = std::find(lines.begin(), lines.end(), c.name);
    ASSERT_NE(at, lines.end()) << c.name;
    // The ratio has to be logged straight after the name; this guards the read of that next line.
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(*(at + 1), c.valueLine);
    auto* rtSettings = zk::scenes().findAny("button_settings")->getComponent<zk::RectTransform>();
    auto* rtIcon = zk::scenes().findAny("playerIcon")->getComponent<zk::RectTransform>();
    if (c.moved) {
        EXPECT_EQ(rtSettings->localPosition(), c.settings);
        EXPECT_EQ(rtIcon->localPosition(), c.icon);
    } else {
        // The scene's own corner places: anchored to the top corners.
        EXPECT_EQ(rtSettings->anchoredPosition, zk::Vec2(60, -66));
        EXPECT_EQ(rtIcon->anchoredPosition, zk::Vec2(-60, -66));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, AspectRatio,
    ::testing::Values(AspectCase{1080, 720, "3:2", true, {-350, 229}, {350, 225}, "camera aspect ratio:   1.5"},
                      AspectCase{900, 720, "5:4", false, {}, {}, "camera aspect ratio:   1.25"},
                      AspectCase{1280, 720, "16:9", true, {-425, 226}, {425, 225}, "camera aspect ratio:   1.7777778"},
                      AspectCase{1440, 720, "16:9", true, {-425, 226}, {425, 225}, "camera aspect ratio:   2"},
                      AspectCase{2340, 1080, "16:9", true, {-425, 226}, {425, 225}, "camera aspect ratio:   2.1666667"},
                      AspectCase{540, 1080, "smaller portrait than ever", false, {}, {}, "camera aspect ratio:   0.5"}));

TEST(AspectRatioRows, BoundsAreReachedFromTheTopInTheirPrecision) {
    using zarnok::aspectRatioHandler;
    // Shows that the bound is compared as a double: 1.63f falls short of it and drops to 16:10,
    // while 1.64f reaches 5:3.
    EXPECT_STREQ(aspectRatioHandler::ratioName(1.63f), "16:10");  // 1.63f lies just below the double 1.63
    EXPECT_STREQ(aspectRatioHandler::ratioName(1.64f), "5:3");
    EXPECT_STREQ(aspectRatioHandler::ratioName(4.f / 3.f), "4:3");
    EXPECT_STREQ(aspectRatioHandler::ratioName(0.75f), "3:4");
    EXPECT_STREQ(aspectRatioHandler::ratioName(9.f / 16.f), "9:16");
    EXPECT_STREQ(aspectRatioHandler::ratioName(0.549f), "smaller portrait than ever");
}
