// The web canvas's pixels for a page size and a device pixel ratio.
#include "platform/web/canvas_size.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One page to size: the CSS width and height, the device pixel ratio, and the canvas pixels
// expected back. The text in what is printed when a check fails, since the cases share one test
// body.
struct CanvasCase {
    const char* what;
    double cssW, cssH, dpr;
    int width, height;
};

class CanvasPixels : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(CanvasPixels, FollowsThePageCappedByRatioAndPixels) {
    const CanvasCase& c = GetParam();
    // With no fourth argument the default ratio cap applies: 390 x 844 at ratio 3 is drawn at 2,
    // giving 780 x 1688.
    const zk::CanvasSize s = zk::canvasPixels(c.cssW, c.cssH, c.dpr);
    EXPECT_EQ(s.width, c.width) << c.what;
    EXPECT_EQ(s.height, c.height) << c.what;
    // Multiplied as doubles so the product cannot overflow an int. The one percent of slack leaves
    // room for rounding each side to whole pixels.
    EXPECT_LE(static_cast<double>(s.width) * s.height, zk::kMaxCanvasPixels * 1.01) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CanvasPixels,
    ::testing::Values(CanvasCase{"a plain screen", 1280, 720, 1, 1280, 720},
                      CanvasCase{"a phone upright at ratio 3 draws at 2", 390, 844, 3, 780, 1688},
                      CanvasCase{"the same phone sideways", 844, 390, 3, 1688, 780},
                      CanvasCase{"a large dense screen is held to the pixel cap", 1920, 1080, 2, 1920, 1080},
                      CanvasCase{"a zoomed-out page at ratio 0.5", 2000, 1000, 0.5, 1000, 500},
                      CanvasCase{"no ratio reported reads 1", 800, 600, std::numeric_limits<double>::quiet_NaN(), 800, 600},
                      CanvasCase{"a page not laid out yet", 0, 0, 2, 1, 1}));

TEST(CanvasPixelsCap, APageMayAskForFewerPixelsButNeverMore) {
    // The fourth argument is the page's own ratio cap.
    EXPECT_EQ(zk::canvasPixels(390, 844, 3, 1).width, 390);
    EXPECT_EQ(zk::canvasPixels(390, 844, 3, 1).height, 844);
    EXPECT_EQ(zk::canvasPixels(390, 844, 3, 8).width, 780) << "above the game's own cap";
}

}  // namespace
