// The board's fit on the screen: whatever the screen's shape and wherever the
// corner controls are, the frame found keeps every point on the screen and
// every disc clear of every control.
#include <gtest/gtest.h>

#include <random>

#include "camera/boardFit.h"

namespace {

using zarnok::fit::Disc;
using zarnok::fit::Frame;
using zarnok::fit::Problem;

/// A board-like problem: a ring of spaces, with controls in the top corners.
Problem boardOn(zk::Vec2 screen, std::mt19937& rng) {
    // The jitter is in the board's own units, while a control's side is a share of the screen's
    // shorter side: on 1280 by 720 that is 57.6 to 144 pixels.
    std::uniform_real_distribution<float> jitter(-0.05f, 0.05f), size(0.08f, 0.2f);
    Problem p;
    p.screen = screen;
    const float unit = std::min(screen.x, screen.y);
    p.margin = 0.02f * unit;
    p.pad = 0.01f * unit;
    // The spaces lie on an ellipse reaching 0.6 across and 0.4 up from the middle: i = 7 is a
    // quarter turn, so about (0, 0.4) before the jitter.
    for (int i = 0; i < 28; ++i) {
        const float a = static_cast<float>(i) / 28 * 6.2832f;
        const zk::Vec2 at{0.6f * std::cos(a) + jitter(rng), 0.4f * std::sin(a) + jitter(rng)};
        p.whole.push_back(at);
        p.seen.push_back({at, 0.03f});
    }
    const float w = size(rng) * unit, h = size(rng) * unit;
    p.ui.push_back({{0, screen.y - h}, {w, screen.y}});
    p.ui.push_back({{screen.x - w, screen.y - h}, {screen.x, screen.y}});
    return p;
}

void expectFramedWhole(const Problem& p, const Frame& f) {
    for (zk::Vec2 q : p.whole) {
        const zk::Vec2 px = f.scale * q + f.offset;
        EXPECT_GE(px.x, p.margin - 0.01f);
        EXPECT_LE(px.x, p.screen.x - p.margin + 0.01f);
        EXPECT_GE(px.y, p.margin - 0.01f);
        EXPECT_LE(px.y, p.screen.y - p.margin + 0.01f);
    }
    for (const Disc& d : p.seen) {
        const zk::Vec2 px = f.scale * d.at + f.offset;
        // The disc's radius grows with the frame's scale, but the pad is in pixels and is added
        // after scaling.
        const float r = f.scale * d.radius + p.pad;
        for (const zk::Rect& u : p.ui) {
            // Being apart on one axis is enough. The disc is tested as its bounding square, so
            // near a control's corner this asks for more room than the round disc needs.
            const bool apart = px.x + r <= u.min.x + 0.01f || px.x - r >= u.max.x - 0.01f ||
                               px.y + r <= u.min.y + 0.01f || px.y - r >= u.max.y - 0.01f;
            EXPECT_TRUE(apart) << "a disc at " << px.x << "," << px.y << " lies under a control";
        }
    }
}

TEST(BoardFit, EveryScreenShapeKeepsTheBoardWholeAndClearOfTheControls) {
    std::mt19937 rng(7);
    // One generator runs through all the shapes, so adding or moving a shape changes the problems
    // drawn for those after it.
    const zk::Vec2 screens[] = {{1280, 720}, {720, 1280}, {540, 1170}, {2400, 1080}, {1024, 768}, {600, 600}};
    for (zk::Vec2 screen : screens)
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " round " << round);
            const Problem p = boardOn(screen, rng);
            const auto f = zarnok::fit::fitFrame(p);
            ASSERT_TRUE(f);
            expectFramedWhole(p, *f);
        }
}

TEST(BoardFit, AFrameNoLargerThanItsLimitStillKeepsClear) {
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        const Problem p = boardOn({1280, 720}, rng);
        const auto top = zarnok::fit::fitFrame(p);
        ASSERT_TRUE(top);
        // The second argument caps the scale. The smaller frame is checked in full again, since
        // its offset need not be that of the larger one.
        const auto held = zarnok::fit::fitFrame(p, top->scale * 0.9f);
        ASSERT_TRUE(held);
        EXPECT_LE(held->scale, top->scale * 0.9f + 1e-3f);
        expectFramedWhole(p, *held);
    }
}

TEST(BoardFit, NothingToFrameGivesNoFrame) {
    // Both whole and seen stay empty here, so the result must be empty even though the screen has
    // a size.
    Problem p;
    p.screen = {1280, 720};
    EXPECT_FALSE(zarnok::fit::fitFrame(p));
}

}  // namespace
