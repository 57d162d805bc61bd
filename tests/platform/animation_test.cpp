// Per-object clips: play, cross-fade, rewind, sample, stop, wrap modes,
// interpolation, colour tracks and game time.
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/headless/headless_engine.h"
#include "platform/mesh_renderer.h"

using namespace zk;

namespace {

// Plays clips whose height at a given moment is easy to work out, and checks where an object
// stands after a known stretch of time. The fixture's scene has one object with a ping-pong clip
// and a one-shot clip. Starting or fading a clip only sets up playback; a frame or sample() writes
// the pose, so the tests run one of these before reading a position. The sampling tests need no
// engine and call the clip and wrapTime directly, while the colour and Animator tests build scenes
// of their own.
std::shared_ptr<AnimationClip> rise(const char* name, float from, float to, float seconds, WrapMode wrap,
                                    Interpolation i = Interpolation::Linear) {
    auto c = std::make_shared<AnimationClip>(name, wrap);
    c->position({{0, {0, from, 0}}, {seconds, {0, to, 0}}}, i);
    return c;
}

struct AnimationTest : ::testing::Test {
    HeadlessEngine engine;
    GameObject* pawn = nullptr;
    Animation* anim = nullptr;
    void SetUp() override {
        // The builder runs inside engine.start(), so pawn and anim are null until then.
        engine.scenes().registerScene("t", [this](Scene& s) {
            pawn = s.createObject("pawnB1");
            anim = pawn->addComponent<Animation>();
            // "pawnSelected" bobs between 1 and 2 every second; "low" holds 0 for a second and ends.
            anim->addClip(rise("pawnSelected", 1, 2, 1, WrapMode::PingPong));
            anim->addClip(rise("low", 0, 0, 1, WrapMode::Once));
        });
        engine.start("t");
    }
    float y() const { return pawn->localPosition().y; }
};

}  // namespace

TEST_F(AnimationTest, CrossFadeBlendsFromOneClipIntoTheOtherAndStopsTheOld) {
    anim->play("low");
    engine.step();
    EXPECT_EQ(y(), 0);
    anim->rewind("pawnSelected");
    anim->crossFade("pawnSelected", 0.3f);
    EXPECT_TRUE(anim->isPlaying("pawnSelected"));
    engine.runGameSeconds(0.15f);  // half-way: both play, half each
    EXPECT_TRUE(anim->isPlaying("low"));
    EXPECT_TRUE(anim->isPlaying("pawnSelected"));
    // In its first second the clip stands at 1 plus its time. The other clip adds 0, so at half
    // weight 0.15 seconds gives about 0.5 * 1.15 = 0.575.
    const float selectedNow = 1 + anim->state("pawnSelected")->time;
    EXPECT_NEAR(y(), 0.5f * selectedNow, 0.02f);
    // 0.35 seconds in all, past the 0.3 of the fade.
    engine.runGameSeconds(0.2f);
    EXPECT_FALSE(anim->isPlaying("low"));  // faded out, stopped
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(y(), 1 + anim->state("pawnSelected")->time, 1e-4);
}

TEST_F(AnimationTest, RewindSampleStopLeavesTheFirstPoseAndNothingPlaying) {
    anim->crossFade("pawnSelected");
    engine.runGameSeconds(0.6f);
    ASSERT_GT(y(), 1.3f);
    // The order matters: rewind() sets the clip's time to 0, sample() writes the pose for that
    // time, and stop() then ends playback. Without sample() the object would stay at the height
    // the last frame gave it, since no later frame writes a pose.
    anim->rewind("pawnSelected");
    anim->sample();
    anim->stop();
    EXPECT_EQ(y(), 1);
    EXPECT_FALSE(anim->isPlaying());
    engine.step(10);
    EXPECT_EQ(y(), 1);  // stopped: nothing writes the pose any more
    EXPECT_EQ(anim->state("pawnSelected")->time, 0);
}

TEST_F(AnimationTest, SampleWritesThePoseEvenBeforeTheFadeHasBegun) {
    anim->crossFade("pawnSelected", 0.3f);  // weight still 0
    // No frame has run since the fade was asked for, so the height of 1 can only come from this
    // call. It is the clip's first key at full strength, not scaled by the weight of 0.
    anim->sample();
    EXPECT_EQ(y(), 1);
}

TEST_F(AnimationTest, WrapModesAtTheEndOfTheClip) {
    anim->play("pawnSelected");
    // The clip lasts 1 second, so 1.5 folds back to 0.5 and the height is 1 + 0.5.
    engine.runGameSeconds(1.5f);  // ping-pong: on its way back down
    EXPECT_NEAR(y(), 1.5f, 0.02f);
    EXPECT_TRUE(anim->isPlaying());

    auto loop = rise("loop", 0, 1, 1, WrapMode::Loop);
    anim->addClip(loop);
    anim->play("loop");
    // 1.25 seconds wrap round to 0.25 in a clip of 1 second that climbs one unit.
    engine.runGameSeconds(1.25f);
    EXPECT_NEAR(y(), 0.25f, 0.02f);

    anim->addClip(rise("once", 0, 3, 0.5f, WrapMode::Once));
    anim->play("once");
    engine.runGameSeconds(0.6f);
    EXPECT_FALSE(anim->isPlaying("once"));
    EXPECT_FALSE(anim->isPlaying("loop"));  // play() stopped the others
    EXPECT_EQ(y(), 3);                      // the end pose stays
}

TEST_F(AnimationTest, ClipsStandStillAtTimeScaleZero) {
    anim->play("pawnSelected");
    engine.runGameSeconds(0.3f);
    const float held = y();
    time().timeScale = 0;
    // Frames go on for a second of real time, but at scale 0 they add no game time to the clip.
    engine.runRealSeconds(1);
    EXPECT_EQ(y(), held);
    EXPECT_TRUE(anim->isPlaying("pawnSelected"));
}

TEST_F(AnimationTest, ACopyOfAPlayingObjectHasTheClipsWithNothingPlaying) {
    anim->play("pawnSelected");
    engine.runGameSeconds(0.3f);
    // Copied in the middle of playback, to show that the clips come along and the playing state
    // does not.
    GameObject* copy = pawn->scene()->instantiate(pawn);
    auto* ca = copy->getComponent<Animation>();
    EXPECT_EQ(ca->clipCount(), 2);
    EXPECT_FALSE(ca->isPlaying());
    ca->play("low");
    engine.step();
    EXPECT_EQ(copy->localPosition().y, 0);
    // Playing "low" on the copy leaves the original's playback alone: each component keeps its own
    // state.
    EXPECT_TRUE(anim->isPlaying("pawnSelected"));
}

TEST_F(AnimationTest, UnknownNamesChangeNothing) {
    anim->play("low");
    // An unknown name is refused before anything is stopped; otherwise "low" would fall silent
    // here.
    EXPECT_FALSE(anim->play("nope"));
    EXPECT_FALSE(anim->crossFade("nope"));
    EXPECT_TRUE(anim->isPlaying("low"));
    EXPECT_FALSE(anim->isPlaying("nope"));
}

TEST(AnimationClipSampling, LinearAndSmoothBetweenKeysAndHeldOutside) {
    struct Case {
        Interpolation i;
        float t;
        float expected;
    };
    // Smooth follows t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 = 0.15625, and at 0.5 it meets
    // the straight line. Times of -1 and 7 lie outside the keys and give the first and last
    // values.
    for (const Case& c : {Case{Interpolation::Linear, 0.25f, 0.25f}, Case{Interpolation::Smooth, 0.25f, 0.15625f},
                          Case{Interpolation::Smooth, 0.5f, 0.5f}, Case{Interpolation::Linear, -1, 0},
                          Case{Interpolation::Smooth, 7, 1}}) {
        AnimationClip clip;
        clip.position({{1, {0, 1, 0}}, {0, {0, 0, 0}}}, c.i);  // keys out of order are sorted
        EXPECT_FLOAT_EQ(clip.tracks[0].sample(c.t).y, c.expected) << "t=" << c.t;
    }
}

TEST(AnimationClipSampling, WrapTimeTable) {
    struct Case {
        WrapMode mode;
        float t, expected;
    };
    // The clip length is 2. Once stops at 2, and Loop takes 4.5 to 4.5 - 4 = 0.5. PingPong repeats
    // every 4: 2.5 is on the way back at 4 - 2.5 = 1.5, and 4.5 is on the next way up at 0.5.
    for (const Case& c : {Case{WrapMode::Once, 2.5f, 2}, Case{WrapMode::ClampForever, -1, 0},
                          Case{WrapMode::Loop, 4.5f, 0.5f}, Case{WrapMode::PingPong, 2.5f, 1.5f},
                          Case{WrapMode::PingPong, 4.5f, 0.5f}})
        EXPECT_FLOAT_EQ(wrapTime(c.t, 2, c.mode), c.expected);
}

TEST(AnimationColour, ColourTracksDriveTheRenderersOwnMaterial) {
    HeadlessEngine engine;
    GameObject *a = nullptr, *b = nullptr;
    auto shared = makeMaterial("pawnBlue", {0, 0.7f, 1, 1});
    engine.scenes().registerScene("t", [&](Scene& s) {
        a = s.createObject("a");
        b = s.createObject("b");
        for (GameObject* o : {a, b}) o->addComponent<MeshRenderer>()->setSharedMaterial(shared);
        auto flash = std::make_shared<AnimationClip>("flash");
        // Both keys hold the same red, so the expected colour does not depend on how far the first
        // frame gets.
        flash->color({{0, {1, 0, 0, 1}}, {1, {1, 0, 0, 1}}});
        a->addComponent<Animation>()->addClip(flash);
    });
    engine.start("t");
    a->getComponent<Animation>()->play("flash");
    engine.step();
    EXPECT_EQ(a->getComponent<MeshRenderer>()->material()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(shared->color, (Color{0, 0.7f, 1, 1}));  // the pawn next to it keeps its colour
    EXPECT_EQ(b->getComponent<MeshRenderer>()->sharedMaterial(), shared);
}

TEST(AnimatorBlend, ATransitionWithADurationBlendsTheTwoClips) {
    HeadlessEngine engine;
    GameObject* o = nullptr;
    Animator* a = nullptr;
    engine.scenes().registerScene("t", [&](Scene& s) {
        o = s.createObject("logo");
        a = o->addComponent<Animator>();
        // Each clip holds one height, 0 or 10, so during the blend the height shows the weight of
        // "out" directly.
        a->addState("in").setClip(rise("in", 0, 0, 1, WrapMode::Loop)).setLoop();
        a->addState("out").setClip(rise("out", 10, 10, 1, WrapMode::Loop)).setLoop();
        a->state("in")->addTransition("out").when("a_exit").blend(0.4f);
    });
    engine.start("t");
    a->setTrigger("a_exit");
    engine.step();
    // The target state counts as current from the start of the blend, so both checks hold at the
    // same time.
    EXPECT_TRUE(a->isInState("out"));
    EXPECT_TRUE(a->isInTransition());
    engine.runGameSeconds(0.2f);
    // 0.2 of 0.4 seconds is half the blend, hence 5. One frame of a sixtieth moves the height by
    // about 0.42, which the tolerance covers.
    EXPECT_NEAR(o->localPosition().y, 5, 0.5f);
    engine.runGameSeconds(0.25f);
    EXPECT_FALSE(a->isInTransition());
    EXPECT_EQ(o->localPosition().y, 10);
}
