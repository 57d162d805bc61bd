// The tutorial's hold on game time and its text fades: each step speeds the
// game up and lets it run down until the player may press on; the last two
// bring it to the slowest game speed; the end of the last fade closes it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "audio/soundHandler.h"
#include "tutorial/tutorial_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// One frame of a step as the player sees it.
struct Sample {
    double t;  ///< real seconds since the step began
    std::string text;
    float alpha;
    float scale;  ///< the game-time scale the tutorial imposes
    bool offered;
};

struct TutorialTimeControl : TutorialFixture {
    int cues(const char* name) { return zarnok::soundHandler::getSound(name)->playCount(); }

    /// Every frame from now until `stop` holds or `seconds` of real time have passed since `t0`.
    std::vector<Sample> record(
        double t0, double seconds, const std::function<bool()>& stop = [] { return false; }) {
        std::vector<Sample> out;
        while (realNow() - t0 < seconds && !stop()) {
            const float imposed = tut()->imposedTimeScaleForTests();
            engine.step();
            // Each frame hands the platform the scale the speed tweens left the frame before.
            EXPECT_EQ(zk::time().timeScale, imposed);
            out.push_back({realNow() - t0, text()->text, textAlpha(), tut()->imposedTimeScaleForTests(), offered()});
        }
        return out;
    }
};

}  // namespace

// --- the slow-down ---

TEST_F(TutorialTimeControl, AStepSpeedsUpToOneThenOffersThePressOnceTheSlowDownPassesPointFifteen) {
    startTutorial();
    advanceTo(3);
    const double t0 = realNow();
    const int cue0 = cues("sound_random2");
    const std::vector<Sample> s = record(t0, kStepLimit, [&] { return offered(); });
    ASSERT_TRUE(offered());
    size_t atOne = 0;
    while (atOne < s.size() && s[atOne].t < 1 - kFrame / 2) ++atOne;
    ASSERT_LT(atOne, s.size());
    EXPECT_NEAR(s[atOne].scale, 1, 1e-4);  // a second of real time after the press
    for (size_t i = atOne + 2; i < s.size(); ++i) {
        EXPECT_LE(s[i].scale, s[i - 1].scale) << "at " << s[i].t;
        EXPECT_EQ(s[i - 1].offered, false) << "at " << s[i].t;
        EXPECT_GE(s[i - 1].scale, 0.15f) << "at " << s[i].t;
    }
    EXPECT_LT(s.back().scale, 0.15f);
    EXPECT_GT(s.back().t, 7.5);  // the slow-down runs on the game time it slows (on real time: 5.7 s)
    EXPECT_EQ(logged("3 OK! Now we can click.... "), 1);
    EXPECT_EQ(cues("sound_random2"), cue0 + 1);
    EXPECT_FALSE(tut()->m_UIhourglass->enabled());
    EXPECT_TRUE(tut()->m_UIhand->enabled());
    EXPECT_TRUE(tut()->m_UIaccept->enabled());

    // Left alone, the scene comes to a near standstill and stays so.
    engine.runRealSeconds(10);
    EXPECT_LT(tut()->imposedTimeScaleForTests(), 0.02f);
    EXPECT_EQ(logged("3 OK! Now we can click.... "), 1);
    EXPECT_EQ(cues("sound_random2"), cue0 + 1);
}

// --- the text and the speed, step by step ---

struct StepTiming {
    int step;
    const char* before;  ///< the text shown when the step begins
    const char* after;
    float settledScale;  ///< the scale a second after the step began
};

struct TutorialStepTiming : TutorialTimeControl, ::testing::WithParamInterface<StepTiming> {};

TEST_P(TutorialStepTiming, TheTextIsGoneAfterOneSecondBackAfterTwoAndTheStepSettlesAfterThree) {
    const StepTiming& c = GetParam();
    startTutorial();
    advanceTo(c.step);
    const double t0 = realNow();  // the frame in which the step began
    const std::vector<Sample> s = record(t0, 3.25);
    for (const Sample& f : s) {
        SCOPED_TRACE(testing::Message() << "at " << f.t);
        if (f.t < 1 - kFrame / 2) {
            EXPECT_EQ(f.text, c.before);
        } else {
            EXPECT_EQ(f.text, c.after);
        }
        if (f.t > 1 - 1.5 * kFrame && f.t < 1 + 1.5 * kFrame) {
            EXPECT_LT(f.alpha, 0.04f);
        }
        if (f.t > 2 + kFrame / 2) {
            EXPECT_EQ(f.alpha, 1);
        }
        if (f.t > 1 + kFrame / 2 && f.t < 3) {
            EXPECT_NEAR(f.scale, c.settledScale, c.step >= 8 ? 1e-4f : 0.08f);
        }
    }
    // Only the first step is offered by the end of its fade alone; step 8 at once, by step 7's slow-down.
    for (const Sample& f : s) {
        SCOPED_TRACE(testing::Message() << "at " << f.t);
        if (c.step == 0) {
            EXPECT_EQ(f.offered, f.t > 3 - kFrame / 2);
        } else if (c.step == 8) {
            EXPECT_TRUE(f.offered);
        } else {
            EXPECT_FALSE(f.offered);
        }
    }
    EXPECT_EQ(logged("allow click?"), c.step == 8 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialStepTiming,
    ::testing::Values(
        StepTiming{0, "", "Welcome to Zarnok!", 1},
        StepTiming{1, "Welcome to Zarnok!",
                   "Aim of the game is to be the first to move all four of your game pieces into your own goal spaces.",
                   1},
        StepTiming{7,
                   "If you end up on a space with another player\u2019s game piece on it, that game piece has to be "
                   "returned to its home space.",
                   "The game pieces always move clockwise on the track.", 1},
        StepTiming{8, "The game pieces always move clockwise on the track.", "Good luck!", 1.5f}),
    [](const auto& p) { return "Step" + std::to_string(p.param.step); });
