// The pointer: one button change per frame, in the order the events came.
#include <gtest/gtest.h>

#include "platform/headless/headless_engine.h"
#include "platform/input.h"

using namespace zk;

namespace {

// Feeds presses, moves and releases to the pointer and steps a headless engine to see what each
// frame makes of them. The calls only queue events; frame() steps once and then reads the button
// flags and the position. A frame takes events up to and including the next button change, and
// whatever follows waits for a later frame. Tests must therefore queue input before the frame that
// should show it.
struct PointerTest : ::testing::Test {
    HeadlessEngine engine;
    Pointer& p = pointer();

    struct Seen {
        bool down, up, pressed;
        Vec2 at;
    };
    Seen frame() {
        engine.step();
        return {p.buttonDown(), p.buttonUp(), p.isPressed(), p.position()};
    }
};

}  // namespace

TEST_F(PointerTest, APressAndReleaseInOneFrameGoDownThenUpInTheNext) {
    p.press(100, 200);
    p.release(100, 200);
    Seen a = frame();
    EXPECT_TRUE(a.down);
    EXPECT_FALSE(a.up);
    EXPECT_TRUE(a.pressed);
    Seen b = frame();
    EXPECT_FALSE(b.down);
    EXPECT_TRUE(b.up);
    EXPECT_FALSE(b.pressed);
    Seen c = frame();
    EXPECT_FALSE(c.down || c.up || c.pressed);
}

TEST_F(PointerTest, AHeldButtonGoesDownOnceAndUpOnce) {
    p.press(10, 10);
    int downs = 0, ups = 0, held = 0;
    for (int i = 0; i < 10; ++i) {
        if (i == 6) p.release(30, 40);
        Seen s = frame();
        downs += s.down;
        ups += s.up;
        held += s.pressed;
        if (s.up) {
            // The release is queued just before this frame's step, so the same frame reports it
            // and no longer counts as held.
            EXPECT_EQ(i, 6);
        }
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(held, 6);  // frames 0 to 5
    EXPECT_EQ(p.position(), Vec2(30, 40));
}

TEST_F(PointerTest, NothingHappensBeforeTheNextFrame) {
    engine.step();
    p.press(5, 6);
    EXPECT_FALSE(p.buttonDown());
    EXPECT_FALSE(p.isPressed());
    EXPECT_EQ(p.position(), Vec2(0));
    EXPECT_TRUE(frame().down);
}

TEST_F(PointerTest, TheDownFrameSeesThePressPointAndLaterMovesWait) {
    p.moveTo(1, 1);
    p.moveTo(50, 60);
    p.press(70, 80);
    p.moveTo(90, 100);
    Seen a = frame();
    EXPECT_TRUE(a.down);
    EXPECT_EQ(a.at, Vec2(70, 80));
    // What is left is the move to (90, 100), queued after the press.
    EXPECT_EQ(p.queuedEvents(), 1);
    Seen b = frame();
    EXPECT_FALSE(b.down);
    EXPECT_TRUE(b.pressed);
    EXPECT_EQ(b.at, Vec2(90, 100));
}

TEST_F(PointerTest, AReleaseWithoutAPressAndASecondPressAreOnlyMoves) {
    p.release(3, 4);
    Seen a = frame();
    EXPECT_FALSE(a.up || a.down);
    EXPECT_EQ(a.at, Vec2(3, 4));
    p.press(5, 5);
    frame();
    // The button is already held, so this press changes the position but gives no second down.
    p.press(8, 9);
    Seen b = frame();
    EXPECT_FALSE(b.down);
    EXPECT_TRUE(b.pressed);
    EXPECT_EQ(b.at, Vec2(8, 9));
}

TEST_F(PointerTest, ManyQuickTapsComeOutOneChangePerFrameInOrder) {
    for (int i = 0; i < 3; ++i) {
        p.press(static_cast<float>(i), 0);
        p.release(static_cast<float>(i), 0);
    }
    std::string seen;
    for (int i = 0; i < 8; ++i) {
        Seen s = frame();
        seen += s.down ? 'D' : s.up ? 'U' : '.';
    }
    // Three taps make six changes and fill six frames; the last two frames find the queue empty.
    EXPECT_EQ(seen, "DUDUDU..");
}

TEST_F(PointerTest, RunsWhileGameTimeIsStopped) {
    time().timeScale = 0;
    p.press(1, 2);
    EXPECT_TRUE(frame().down);
}
