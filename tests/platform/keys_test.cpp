// The keys: every press seen, one change of a key per frame, repeats ignored.
#include <gtest/gtest.h>

#include "platform/headless/headless_engine.h"
#include "platform/keys.h"

using namespace zk;

namespace {

// Feeds key events to a headless engine and reads back what each frame reports. Events wait in a
// queue until the engine steps, and a second change of the same key waits for a later frame. The
// frame helper steps first and then reads, so each call uses up one frame.
struct KeysTest : ::testing::Test {
    HeadlessEngine engine;
    Keys& k = keys();

    struct Seen {
        bool down, up, held;
        bool operator==(const Seen&) const = default;
    };
    Seen frame(Key key) {
        engine.step();
        return {k.wentDown(key), k.wentUp(key), k.isHeld(key)};
    }
};

}  // namespace

TEST_F(KeysTest, ATapQuickerThanAFrameGoesDownThenUpInTheNext) {
    k.tap(Key::Space);
    EXPECT_EQ(frame(Key::Space), (Seen{true, false, true}));
    EXPECT_EQ(frame(Key::Space), (Seen{false, true, false}));
    EXPECT_EQ(frame(Key::Space), (Seen{false, false, false}));
    EXPECT_EQ(k.queuedEvents(), 0);
}

TEST_F(KeysTest, TwoTapsInOneFrameAreTwoPresses) {
    k.tap(Key::Tab);
    k.tap(Key::Tab);
    int presses = 0;
    // Two taps need four frames: down, up, down, up. The two left over would show a press too
    // many.
    for (int i = 0; i < 6; ++i) presses += frame(Key::Tab).down ? 1 : 0;
    EXPECT_EQ(presses, 2);
}

TEST_F(KeysTest, KeysChangeTogetherAndRepeatsWhileHeldAreNoNewPress) {
    k.press(Key::Enter);
    k.press(Key::Left);
    k.press(Key::Enter);  // the keyboard's repeat
    engine.step();
    EXPECT_TRUE(k.wentDown(Key::Enter));
    EXPECT_TRUE(k.wentDown(Key::Left));
    EXPECT_TRUE(k.anyWentDown());
    // A held key stays held, but its repeat must not count as going down again.
    EXPECT_EQ(frame(Key::Enter), (Seen{false, false, true}));
    k.release(Key::Escape);  // never held
    EXPECT_EQ(frame(Key::Escape), (Seen{false, false, false}));
    EXPECT_FALSE(k.anyWentDown());
}
