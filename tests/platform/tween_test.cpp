// Tweens: end values, completion, names, real time, easing curves.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_engine.h"

using namespace zk;

namespace {
struct TweenTest : ::testing::Test {
    HeadlessEngine engine;
    Scene* scene = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    void SetUp() override {
        // Runs inside start(), so a and b are set only once that call has returned.
        engine.scenes().registerScene("t", [this](Scene& s) {
            a = s.createObject("a");
            b = s.createObject("b");
        });
        scene = engine.start("t");
    }
};
}  // namespace

TEST_F(TweenTest, ReachesItsEndValueExactlyAndCompletesOnce) {
    a->setPosition({1, 2, 3});
    // These fractions have no exact float form, so adding up steps could miss them by a rounding
    // error. The exact comparison below needs the tween to land on the given value itself.
    const Vec3 to{-1.91f, 0.37f, 12.345f};
    int completed = 0;
    tweens().move(a, to, 0.8f).setEase(Ease::InOutQuad).onComplete([&] { ++completed; });
    engine.runGameSeconds(0.5f);
    EXPECT_NE(a->position(), to);
    EXPECT_EQ(completed, 0);
    // Now 1.5 s have run against a length of 0.8 s, so a callback repeated on later frames would
    // show as a count above 1.
    engine.runGameSeconds(1.0f);
    EXPECT_EQ(a->position(), to);  // exact, not near
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EveryKindReachesItsEnd) {
    GameObject* parent = scene->createObject("parent");
    parent->setPosition({5, 0, 0});
    GameObject* c = scene->createObject("child", parent);
    float v = 0;
    Color col{};
    Vec3 vec{};
    // The end value is in the parent's space: local x of 1 under a parent at 5 gives world x of 6.
    tweens().moveLocal(c, {1, 1, 1}, 0.3f).setEase(Ease::OutCubic);
    tweens().scale(a, {2, 2, 2}, 0.3f).setEase(Ease::OutQuad);
    tweens().rotate(b, {0, 0, 90}, 0.3f).setEase(Ease::OutQuad);
    // The callbacks write to locals of this test by reference, so those must live as long as the
    // tweens run. Here all end at 0.3 s, within the 0.5 s below.
    tweens().value(a, 60, 65, 0.3f, [&](float x) { v = x; }).setEase(Ease::InCubic);
    tweens().value(a, Vec3(0), Vec3(1, 2, 3), 0.3f, [&](const Vec3& x) { vec = x; });
    tweens().color(b, {1, 1, 1, 1}, {1, 1, 1, 0}, 0.3f, [&](const Color& x) { col = x; }).setEase(Ease::OutQuint);
    engine.runGameSeconds(0.5f);
    EXPECT_EQ(c->localPosition(), Vec3(1, 1, 1));
    EXPECT_NEAR(c->position().x, 6, 1e-5);
    EXPECT_EQ(a->localScale(), Vec3(2));
    // Near, not exact: the angles are read back from a rotation, and that conversion rounds.
    EXPECT_NEAR(b->eulerAngles().z, 90, 1e-3);
    EXPECT_EQ(v, 65);
    EXPECT_EQ(vec, Vec3(1, 2, 3));
    EXPECT_EQ(col, (Color{1, 1, 1, 0}));
}

TEST_F(TweenTest, StopByNameStopsOnlyThatOneAndItDoesNotComplete) {
    bool aDone = false, bDone = false;
    tweens().move(a, {10, 0, 0}, 1).setName("followerTween").onComplete([&] { aDone = true; });
    tweens().move(b, {10, 0, 0}, 1).setName("other").onComplete([&] { bDone = true; });
    engine.runGameSeconds(0.5f);
    // Stopping leaves the object where it stands, about halfway, without a jump to the end value
    // and without calling onComplete.
    tweens().stop("followerTween");
    float stoppedAt = a->position().x;
    engine.runGameSeconds(1);
    EXPECT_EQ(a->position().x, stoppedAt);
    EXPECT_FALSE(aDone);
    EXPECT_TRUE(bDone);
    EXPECT_EQ(b->position().x, 10);
}

TEST_F(TweenTest, GameTimeTweensStandStillAtScaleZeroRealTimeOnesGoOn) {
    float game = 0, real = 0;
    tweens().value(a, 0, 1, 1, [&](float x) { game = x; });
    tweens().value(a, 0, 1, 1, [&](float x) { real = x; }).setRealTime();
    time().timeScale = 0;
    // Real time passes the one-second length while game time has not moved, so one tween is at its
    // end and the other still at its start.
    engine.runRealSeconds(1.2f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, RunsFasterAtAHigherScale) {
    bool done = false;
    time().timeScale = 4;
    tweens().value(a, 0, 1, 2, [](float) {}).onComplete([&] { done = true; });
    // Two game seconds at scale 4 last 0.5 real seconds. 0.45 s is 1.8 game seconds, not yet done;
    // another 0.1 s makes 2.2.
    engine.runRealSeconds(0.45f);
    EXPECT_FALSE(done);
    engine.runRealSeconds(0.1f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, EndsWithItsObject) {
    int updates = 0;
    tweens().value(a, 0, 1, 1, [&](float) { ++updates; });
    engine.step(2);
    destroy(a);
    engine.step(1);  // the object lives to the end of this frame
    // Taken after the frame in which the object goes, since the tween may still update during it.
    // The empty count below shows that the tween is removed, not just silent.
    int atDestroy = updates;
    engine.step(10);
    EXPECT_EQ(updates, atDestroy);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, ReadsTheStartValueWhenItStarts) {
    tweens().move(a, {10, 0, 0}, 1.0f);
    a->setPosition({5, 0, 0});  // moved before the tween's first step
    // Going from 5 to 10, x cannot fall below 5. Had the start been read when move() was called,
    // the first step would pull the object back near 0.
    engine.step(1);
    EXPECT_GE(a->position().x, 5);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    // The callback adds a tween while the finished one is still being handled, so adding must work
    // at that moment. Together they take 0.4 s of the second below.
    tweens().move(a, {1, 0, 0}, 0.2f).onComplete([&] { tweens().move(a, {1, 5, 0}, 0.2f); });
    engine.runGameSeconds(1);
    EXPECT_EQ(a->position(), Vec3(1, 5, 0));
}

TEST(Easing, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
    const Ease all[] = {Ease::Linear,   Ease::InQuad,    Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,
                        Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,   Ease::InOutQuart,
                        Ease::InQuint,  Ease::OutQuint,  Ease::InOutQuint, Ease::InSine,    Ease::OutSine,
                        Ease::InOutSine, Ease::InExpo,   Ease::OutExpo,   Ease::InOutExpo};
    for (Ease e : all) {
        EXPECT_EQ(ease(e, 0), 0);
        EXPECT_EQ(ease(e, 1), 1);
        // No curve may fall between samples, which rules out overshoot and bounce. The small
        // allowance is for float rounding.
        for (float t = 0.05f; t < 1; t += 0.05f) EXPECT_LE(ease(e, t - 0.05f), ease(e, t) + 1e-6f);
    }
    EXPECT_NEAR(ease(Ease::InCubic, 0.5f), 0.125f, 1e-6);
    EXPECT_NEAR(ease(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
    // The first half of the curve is 4 * t^3, and 4 * 0.25^3 = 0.0625. Likewise 0.5^3 = 0.125 for
    // InCubic and 1 - 0.5^2 = 0.75 for OutQuad.
    EXPECT_NEAR(ease(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6);
    EXPECT_NEAR(ease(Ease::InOutCubic, 0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(ease(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
    // Names are accepted with or without the "ease" prefix.
    EXPECT_EQ(easeFromName("easeInOutCubic"), Ease::InOutCubic);
    EXPECT_EQ(easeFromName("outQuint"), Ease::OutQuint);
    EXPECT_EQ(easeFromName("linear"), Ease::Linear);
}

// --- a tween and a wait of the same length, set together ---

namespace {

// Only an owner for the sequence; the movement itself comes from the tweens.
struct Walker : Component {};

struct FramePace {
    const char* name;
    float frameSeconds;
    float timeScale;
};
// GoogleTest finds this through the argument's type, so it must stay in the same namespace as
// FramePace. Without it, failures would show the struct as raw bytes.
void PrintTo(const FramePace& p, std::ostream* os) { *os << p.name; }

/// Steps from point to point, each a tween and a wait as long as it, and
/// notes where the walker stands each time its wait is over.
Routine walkSteps(GameObject* walker, std::vector<Vec3> points, std::vector<float> seconds, std::vector<Vec3>* seen) {
    // The lists are taken by value, so they live in the coroutine's frame across the waits.
    // Seconds is read with the index of points and must be at least as long.
    for (size_t i = 0; i < points.size(); ++i) {
        tweens().move(walker, points[i], seconds[i]).setEase(Ease::InOutQuad);
        co_await waitSeconds(seconds[i]);
        // Reads the position in the very frame the wait ends. The tween must have taken its last
        // step by then, or the walker would be noted short of its point; the next tween starts in
        // this same frame.
        seen->push_back(walker->position());
    }
}

// Holds no engine, since each pace needs one built with its own frame length.
class TweenWithWait : public ::testing::TestWithParam<FramePace> {};

}  // namespace

TEST_P(TweenWithWait, TheSequenceFindsTheTweenAtItsEndValue) {
    const FramePace& pace = GetParam();
    HeadlessEngine engine{HeadlessOptions{pace.frameSeconds, 1, "", false}};
    GameObject* walker = nullptr;
    engine.scenes().registerScene("t", [&](Scene& s) { walker = s.createObject("walker"); });
    engine.start("t");
    Walker* owner = walker->addComponent<Walker>();
    time().timeScale = pace.timeScale;
    engine.step(3);

    const std::vector<Vec3> points{{1, 0, 0}, {1, 0, 2.5f}, {-3.3f, 0.7f, 2.5f}, {-3.3f, -1.91f, 0.1f}, {4, 1, -4}};
    const std::vector<float> seconds{0.5f, 0.5f, 0.8f, 0.33f, 1.f};
    std::vector<Vec3> seen;
    startRoutine(owner, walkSteps(walker, points, seconds, &seen));
    // The waits add up to 3.13 s, but each is rounded up to whole frames. At 1/8 s and scale 4 a
    // frame is 0.5 game seconds, so even the 0.33 s step costs 0.5 s; the 12 s leave room for
    // that.
    engine.runGameSeconds(12.f);  // each step takes whole frames: at least one
    EXPECT_EQ(seen, points);  // exactly, in the very frame each wait ends
}

// The names given by the last argument become part of the test names, so they must be unique and
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Paces, TweenWithWait,
    ::testing::Values(FramePace{"Smooth", 1.f / 60, 1}, FramePace{"FastestSpeed", 1.f / 60, 4},
                      FramePace{"SlowFramesFastestSpeed", 1.f / 8, 4}, FramePace{"OddFrames", 1.f / 7, 1.5f},
                      FramePace{"HighRefresh", 1.f / 144, 2}, FramePace{"HitchesPastTheClamp", 0.5f, 4}),
    [](const ::testing::TestParamInfo<FramePace>& p) { return std::string(p.param.name); });
