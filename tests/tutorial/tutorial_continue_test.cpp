// The continue button: offered when a step has settled, ignored while a step
// plays and once the last step has begun; and the close that the last text
// fade runs, once.
#include <gtest/gtest.h>

#include "audio/soundHandler.h"
#include "tutorial/tutorial_fixture.h"

namespace {

struct TutorialContinue : TutorialFixture {
    int stepCues() { return zarnok::soundHandler::getSound("sound_random1")->playCount(); }
    bool showsHourglassOnly() {
        return tut()->m_UIhourglass->enabled() && !tut()->m_UIhand->enabled() && !tut()->m_UIaccept->enabled();
    }
};

}  // namespace

TEST_F(TutorialContinue, PressesWhileTheHourglassShowsDoNothing) {
    startTutorial();
    for (int step = 0; step <= 2; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        engine.runRealSeconds(0.5f);
        ASSERT_TRUE(showsHourglassOnly());
        const int cues = stepCues();
        pressContinue();       // the hidden button takes no press
        tut()->buttonPress();  // nor does the step's own guard let one through
        EXPECT_EQ(tut()->currentStepForTests(), step);
        EXPECT_EQ(stepCues(), cues);
        ASSERT_TRUE(waitForOffer());
        EXPECT_FALSE(tut()->m_UIhourglass->enabled());
        EXPECT_TRUE(tut()->m_UIhand->enabled());
        EXPECT_TRUE(tut()->m_UIaccept->enabled());
        pressContinue();
        ASSERT_EQ(tut()->currentStepForTests(), step + 1);
        EXPECT_EQ(stepCues(), cues + 1);
        EXPECT_TRUE(showsHourglassOnly());
    }
}

TEST_F(TutorialContinue, PressesAfterTheLastStepHasBegunDoNothing) {
    startTutorial();
    advanceTo(9);
    const int cues = stepCues();
    for (int i = 0; i < 3; ++i) {
        if (offered()) pressContinue();
        tut()->buttonPress();
        engine.runRealSeconds(0.3f);
    }
    EXPECT_EQ(tut()->currentStepForTests(), 9);
    EXPECT_EQ(stepCues(), cues);
    EXPECT_TRUE(waitForClose());
}

// --- step 8, step 9 and the close ---

struct LastSteps {
    const char* name;
    float readStep8;          ///< real seconds the player reads step 8 before pressing on
    int allowClickLines;      ///< step 8's fade offers the press itself only when it ends before the press
    bool closesAtStep8sFade;  ///< else at the end of step 9's own fade
};

struct TutorialLastSteps : TutorialContinue, ::testing::WithParamInterface<LastSteps> {};

TEST_P(TutorialLastSteps, Step7sSlowDownOffersStep8AtOnceAndTheCloseFollowsTheFirstFadeThatEndsAfterStep9) {
    const LastSteps& c = GetParam();
    startTutorial();
    advanceTo(8);
    const double step8 = realNow();
    // Step 7's slow-down, which nothing stopped, still reports values below 0.15.
    EXPECT_TRUE(offered());
    EXPECT_EQ(logged("8 OK! Now we can click.... "), 1);
    engine.runRealSeconds(c.readStep8);
    pressContinue();
    ASSERT_EQ(tut()->currentStepForTests(), 9);
    const double step9 = realNow();
    ASSERT_TRUE(waitForClose());
    const double closed = realNow();
    EXPECT_EQ(logged("allow click?"), c.allowClickLines);
    EXPECT_EQ(text()->text, "");  // the last step fades the line out to nothing
    const double fadeEnd = c.closesAtStep8sFade ? step8 + 3 : step9 + 3;
    EXPECT_NEAR(closed, fadeEnd, 1.5 / 60);
    EXPECT_EQ(zk::time().timeScale, 1.5f);

    // A close runs once: step 9's fade, cut short with the tutorial, never closes again.
    engine.prefs().setString("AI_2", "probe");
    engine.runRealSeconds(4);
    EXPECT_EQ(engine.prefs().getString("AI_2"), "probe");
    EXPECT_FALSE(running());
    EXPECT_EQ(zk::time().timeScale, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Presses, TutorialLastSteps,
                         ::testing::Values(LastSteps{"AtOnce", 0, 0, true},
                                           LastSteps{"AfterStep8sFade", 3.5f, 1, false}),
                         [](const auto& p) { return std::string(p.param.name); });
