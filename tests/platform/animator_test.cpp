// Animator state machines: triggers, exit times, behaviours told on entering
// and leaving states, real time, clips and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/headless/headless_engine.h"

using namespace zk;

namespace {

/// Writes "enter:State", "exit:State" into a shared list.
struct StateLog : BehaviourCloneable<StateLog> {
    // Borrowed, and written through without a check, so it must be set before the machine enters
    // or leaves the state. A copied behaviour keeps the pointer and writes into the same list.
    std::vector<std::string>* out = nullptr;
    void onStateEnter(Animator&, const AnimatorStateInfo& s, int) override { out->push_back("enter:" + s.name); }
    void onStateExit(Animator&, const AnimatorStateInfo& s, int) override { out->push_back("exit:" + s.name); }
};

// One machine of three states on one object. Every state carries a StateLog writing into log, so
// the list gives the exact order of exits and entries. The machine is built in the scene's
// builder, before the default state is entered, and that is why the log already has one line when
// a test begins.
struct AnimatorTest : ::testing::Test {
    HeadlessEngine engine;
    Scene* scene = nullptr;
    GameObject* obj = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        engine.scenes().registerScene("t", [this](Scene& s) {
            obj = s.createObject("crown");
            anim = obj->addComponent<Animator>();
            build(*anim);
        });
        scene = engine.start("t");
    }

    /// hidden --"win"--> shown --(exit time)--> idle;  any --"reset"--> hidden
    void build(Animator& a) {
        a.addState("hidden");
        a.addState("shown", "pressed").setLength(0.5f);
        a.addState("idle").setLength(1).setLoop();
        a.state("hidden")->addTransition("shown").when("win");
        // The exit time counts runs of the state, not seconds: 1 run of "shown" is 0.5 seconds.
        a.state("shown")->addTransition("idle").atExitTime(1);
        a.addAnyStateTransition("hidden").when("reset");
        for (const char* s : {"hidden", "shown", "idle"}) logStates(a, s);
    }
    void logStates(Animator& a, const char* state) {
        a.state(state)->addBehaviour<StateLog>();
        // back() is the behaviour added on the line above, so the cast to StateLog holds.
        static_cast<StateLog&>(*a.state(state)->behaviours.back()).out = &log;
    }
};

}  // namespace

TEST_F(AnimatorTest, ATriggerChangesStateTellingExitThenEnterInTheSameFrame) {
    EXPECT_EQ(log, std::vector<std::string>{"enter:hidden"});  // the default state, at scene start
    EXPECT_TRUE(anim->isInState("hidden"));
    // Ten frames without a trigger: "hidden" has no exit time, so time alone never moves it on.
    engine.step(10);
    EXPECT_TRUE(anim->isInState("hidden"));

    anim->setTrigger("win");
    EXPECT_TRUE(anim->isInState("hidden"));  // takes effect in the frame, not at the call
    engine.step();
    EXPECT_TRUE(anim->isInState("shown"));
    EXPECT_EQ(anim->currentStateInfo().tag, "pressed");
    EXPECT_FALSE(anim->isTriggerSet("win"));  // used up
    EXPECT_EQ(log, (std::vector<std::string>{"enter:hidden", "exit:hidden", "enter:shown"}));
}

TEST_F(AnimatorTest, ExitTimeMovesOnWhenTheStateHasRunItsLength) {
    anim->setTrigger("win");
    engine.step();
    engine.runGameSeconds(0.4f);
    EXPECT_TRUE(anim->isInState("shown"));
    // 0.4 of 0.5 seconds is 0.8 of a run. A frame of a sixtieth is about 0.03 of a run, within the
    // tolerance.
    EXPECT_NEAR(anim->currentStateInfo().normalizedTime, 0.8f, 0.05f);
    engine.runGameSeconds(0.15f);
    EXPECT_TRUE(anim->isInState("idle"));
    // A looping state without ways out stays, its time going past one run.
    engine.runGameSeconds(2.5f);
    EXPECT_TRUE(anim->isInState("idle"));
    // After about 2.5 seconds in a state 1 second long the value is near 2.5: looping does not
    // wrap it back to 0.
    EXPECT_GT(anim->currentStateInfo().normalizedTime, 2.f);
    EXPECT_EQ(log.back(), "enter:idle");
}

TEST_F(AnimatorTest, ATriggerNoTransitionWantsStaysSetUntilUsedOrReset) {
    anim->play("idle");
    anim->setTrigger("win");  // idle has no way out on "win"
    engine.step(20);
    EXPECT_TRUE(anim->isInState("idle"));
    EXPECT_TRUE(anim->isTriggerSet("win"));
    anim->setTrigger("reset");  // back to hidden, which uses the waiting "win" at once
    // One frame takes two transitions, any state to "hidden" and then "hidden" to "shown", and
    // uses up one trigger for each.
    engine.step();
    EXPECT_TRUE(anim->isInState("shown"));
    EXPECT_FALSE(anim->isTriggerSet("win"));
    EXPECT_FALSE(anim->isTriggerSet("reset"));

    anim->setTrigger("reset");
    anim->setTrigger("win");
    // Without this the waiting "win" would carry the machine straight on to "shown", as it did
    // above.
    anim->resetTrigger("win");
    engine.step(5);
    EXPECT_TRUE(anim->isInState("hidden"));
}

TEST_F(AnimatorTest, GameTimeMachinesStandStillAtScaleZeroRealTimeOnesGoOn) {
    anim->setTrigger("win");
    engine.step();
    time().timeScale = 0;
    // Twice the length of "shown" in real time, yet its exit time is not reached because game time
    // stands still.
    engine.runRealSeconds(1);
    EXPECT_TRUE(anim->isInState("shown"));
    anim->setTrigger("reset");  // triggers still work while paused
    engine.step();
    EXPECT_TRUE(anim->isInState("hidden"));

    // The time scale is still 0, so the exit from "shown" can now only come from real time. The
    // 0.6 seconds cover the frame that enters it and its 0.5 seconds.
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    anim->setTrigger("win");
    engine.runRealSeconds(0.6f);
    EXPECT_TRUE(anim->isInState("idle"));
}

TEST_F(AnimatorTest, SpeedScalesTheTimeInAState) {
    anim->speed = 2;
    anim->setTrigger("win");
    engine.step();
    engine.runGameSeconds(0.3f);  // 0.6 s at double speed: past the 0.5 s length
    EXPECT_TRUE(anim->isInState("idle"));
}

TEST_F(AnimatorTest, DisabledAndEnabledAgainItStartsFromTheDefaultState) {
    anim->setTrigger("win");
    engine.step();
    anim->setTrigger("reset");
    obj->setActive(false);  // before the frame that would use "reset"
    obj->setActive(true);
    // No frame has run since the object was switched on, so activation itself enters the default
    // state and drops the waiting trigger.
    EXPECT_TRUE(anim->isInState("hidden"));
    EXPECT_FALSE(anim->isTriggerSet("reset"));
    EXPECT_EQ(log.back(), "enter:hidden");

    // With this set, the same switching off and on leaves the machine in "idle" instead of sending
    // it back to "hidden".
    anim->keepStateOnDisable = true;
    anim->play("idle");
    obj->setActive(false);
    obj->setActive(true);
    EXPECT_TRUE(anim->isInState("idle"));
}

TEST_F(AnimatorTest, AClipOfTheStatePosesTheObjectAndItsChildren) {
    // Made a child of the animated object because the clip's "die" target is looked up beneath it.
    GameObject* die = scene->createObject("die", obj);
    auto fall = std::make_shared<AnimationClip>("fall1");
    fall->position({{0, {0, 4, 0}}, {1, {0, 0, 0}}}, Interpolation::Linear, "die");
    fall->color({{0, {1, 1, 1, 0}}, {1, {1, 1, 1, 1}}}, Interpolation::Linear);  // no colour target: ignored
    // Length 0 hands the timing to the clip, which lasts 1 second. With the 0.5 from build() the
    // state would end when the die is only half-way down.
    anim->state("shown")->setClip(fall).setLength(0);  // the clip's length
    anim->setTrigger("win");
    // The frame that enters the state poses the clip at time 0, so the height is exactly 4.
    engine.step();
    EXPECT_EQ(die->localPosition(), Vec3(0, 4, 0));
    engine.runGameSeconds(0.5f);
    EXPECT_NEAR(die->localPosition().y, 2, 0.1f);
    // 1.1 seconds in all, past the clip's end. "idle" has no clip, so nothing overwrites the last
    // pose.
    engine.runGameSeconds(0.6f);
    EXPECT_TRUE(anim->isInState("idle"));
    EXPECT_EQ(die->localPosition(), Vec3(0, 0, 0));  // the last pose stays
}

TEST_F(AnimatorTest, ACopyStartsAfreshWithBehavioursOfItsOwn) {
    anim->setTrigger("win");
    engine.step();
    anim->setTrigger("reset");  // waiting in the template
    GameObject* copyObj = scene->instantiate(obj);
    auto* copy = copyObj->getComponent<Animator>();
    ASSERT_NE(copy, anim);
    // Behaviours must be separate objects, or one machine's callbacks would change data the other
    // relies on.
    ASSERT_NE(copy->state("hidden")->behaviours[0].get(), anim->state("hidden")->behaviours[0].get());
    EXPECT_TRUE(copy->isInState("hidden"));  // the default state, told to the copy's behaviours
    // The line before this one was "enter:shown" from the original, so this entry comes from the
    // copy.
    EXPECT_EQ(log.back(), "enter:hidden");
    EXPECT_FALSE(copy->isTriggerSet("reset"));
    copy->setTrigger("win");
    // Steps both machines: the copy uses its "win" while the original uses the "reset" that was
    // waiting.
    engine.step();
    EXPECT_TRUE(copy->isInState("shown"));
    EXPECT_TRUE(anim->isInState("hidden"));  // the template went its own way on its own trigger
}

// The states have no length, so an exit time is reached on entry and one frame runs the whole
// circle. It ends at "Normal", whose way out needs the trigger that the first transition has
// already used up; without that condition the circle would have no end.
TEST(AnimatorChain, ZeroLengthStatesPassInOneFrameAndTellEveryCallback) {
    HeadlessEngine engine;
    std::vector<std::string> log;
    Animator* a = nullptr;
    engine.scenes().registerScene("t", [&](Scene& s) {
        a = s.createObject("button")->addComponent<Animator>();
        for (const char* n : {"Normal", "Pressed", "Released"}) {
            a->addState(n).addBehaviour<StateLog>();
            static_cast<StateLog&>(*a->state(n)->behaviours[0]).out = &log;
        }
        a->state("Normal")->addTransition("Pressed").when("Pressed");
        a->state("Pressed")->addTransition("Released").atExitTime();
        a->state("Released")->addTransition("Normal").atExitTime();
    });
    engine.start("t");
    a->setTrigger("Pressed");
    engine.step();
    EXPECT_TRUE(a->isInState("Normal"));
    // The machine is back where it began, so only the log can show that the press passed through
    // every state.
    EXPECT_EQ(log, (std::vector<std::string>{"enter:Normal", "exit:Normal", "enter:Pressed", "exit:Pressed",
                                             "enter:Released", "exit:Released", "enter:Normal"}));
}
