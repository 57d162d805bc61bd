// Timed sequences: waits in game time, real time and frames, and their lifetime.
#include <gtest/gtest.h>

#include "platform/headless/headless_engine.h"

using namespace zk;

namespace {

// Has no behaviour of its own: it is only the component that owns the sequences, which end with
// it.
struct Probe : Component {};

struct SequenceTest : ::testing::Test {
    HeadlessEngine engine;
    Scene* scene = nullptr;
    GameObject* obj = nullptr;
    Probe* probe = nullptr;
    void SetUp() override {
        // The builder runs inside start(), so obj and probe are null until that call returns. It
        // captures the fixture, which outlives the engine it holds.
        engine.scenes().registerScene("t", [this](Scene& s) {
            obj = s.createObject("holder");
            probe = obj->addComponent<Probe>();
        });
        scene = engine.start("t");
    }
};

// The result goes out through a pointer, so the caller's variable must outlive the sequence.
// Callers set it to -1 first, and a value still below zero means the wait has not ended.
Routine waitThenFlag(float seconds, double* endedAt) {
    co_await waitSeconds(seconds);
    *endedAt = time().time;
}

}  // namespace

class GameTimeWait : public SequenceTest, public ::testing::WithParamInterface<float> {};

TEST_P(GameTimeWait, LastsItsGameSecondsAtEveryScale) {
    time().timeScale = GetParam();
    double start = time().time;
    double endedAt = -1;
    startRoutine(probe, waitThenFlag(2.5f, &endedAt));
    // One frame of game time short of 2.5 s: still waiting.
    float frameGame = engine.options().frameSeconds * GetParam();
    // Stops one and a half frames short, then goes on for two, so the end of the wait falls
    // between the two checks. With frames of 1/60 s at scale 4, a frame is 0.067 game seconds: the
    // first run is 2.4 s and the second 0.133 s.
    engine.runGameSeconds(2.5f - 1.5f * frameGame);
    EXPECT_LT(endedAt, 0);
    engine.runGameSeconds(2 * frameGame);
    ASSERT_GE(endedAt, 0);
    // The wait can end only on a frame. With frames of 1/60 s, scale 4 makes 2.5 s into 37.5
    // frames, so it ends on the 38th, half a frame late; hence 0.51. The next check allows no
    // early end beyond rounding.
    EXPECT_NEAR(endedAt - start, 2.5, frameGame * 0.51);
    EXPECT_GE(endedAt - start, 2.5 - 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Scales, GameTimeWait, ::testing::Values(1.0f, 1.5f, 2.0f, 4.0f));

TEST_F(SequenceTest, GameTimeWaitNeverEndsAtScaleZeroButRealTimeWaitDoes) {
    time().timeScale = 0;
    double gameEnd = -1;
    bool realDone = false;
    startRoutine(probe, waitThenFlag(0.5f, &gameEnd));
    // The flag is passed as a parameter, not captured. Parameters are copied into the coroutine's
    // own frame, while captures stay in the lambda object, a temporary that is gone after this
    // statement, before the sequence resumes.
    startRoutine(probe, [](bool* done) -> Routine {
        co_await waitRealSeconds(1.0f);
        *done = true;
    }(&realDone));
    engine.runRealSeconds(0.9f);
    EXPECT_FALSE(realDone);
    engine.runRealSeconds(0.2f);
    EXPECT_TRUE(realDone);
    // Thirty real seconds add no game time at scale zero, so the half-second wait is still whole.
    // It ends only after the scale is back at 1 and 0.6 s more have run.
    engine.runRealSeconds(30);
    EXPECT_LT(gameEnd, 0);
    time().timeScale = 1;
    engine.runRealSeconds(0.6f);
    EXPECT_GE(gameEnd, 0);
}

TEST_F(SequenceTest, StartingRunsToTheFirstWaitInTheSameCall) {
    int stage = 0;
    startRoutine(probe, [](int* s) -> Routine {
        *s = 1;
        co_await nextFrame();
        *s = 2;
    }(&stage));
    EXPECT_EQ(stage, 1);
    engine.step();
    EXPECT_EQ(stage, 2);
}

TEST_F(SequenceTest, NextFrameStartedDuringAFrameWaitsForTheNextOne) {
    std::vector<long> frames;
    startRoutine(probe, [](std::vector<long>* f) -> Routine {
        for (int i = 0; i < 3; ++i) {
            f->push_back(time().frameCount);
            co_await nextFrame();
        }
    }(&frames));
    engine.step(5);
    // The first entry is made by the start itself and the other two by the first two steps. The
    // steps left over show that the loop has ended.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(frames[2], frames[1] + 1);
}

TEST_F(SequenceTest, StopsWhenItsObjectIsMadeInactiveAndDoesNotComeBack) {
    int ticks = 0;
    startRoutine(probe, [](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await nextFrame();
        }
    }(&ticks));
    engine.step(3);
    int before = ticks;
    obj->setActive(false);
    engine.step(3);
    // Being inactive ends the sequence, it does not pause it: after this the tick count must stay
    // put and the runner must hold nothing.
    obj->setActive(true);
    engine.step(3);
    EXPECT_EQ(ticks, before);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(SequenceTest, StopsWhenAParentIsMadeInactive) {
    GameObject* child = scene->createObject("child", obj);
    auto* p = child->addComponent<Probe>();
    bool ended = false;
    startRoutine(p, [](bool* e) -> Routine {
        co_await waitSeconds(0.1f);
        *e = true;
    }(&ended));
    // The child owns the sequence and is never switched off itself, so only its parent's state can
    // end the wait.
    obj->setActive(false);
    engine.runGameSeconds(1);
    EXPECT_FALSE(ended);
}

TEST_F(SequenceTest, EndsWithItsDestroyedObject) {
    bool ended = false;
    startRoutine(probe, [](bool* e) -> Routine {
        co_await waitSeconds(0.5f);
        *e = true;
    }(&ended));
    destroy(obj);
    engine.runGameSeconds(1);
    EXPECT_FALSE(ended);
    EXPECT_EQ(scene->findAny("holder"), nullptr);
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    std::vector<std::string> trace;
    // Captures nothing, and the outer sequence takes it by value, so the copy it calls lives in
    // the outer's own frame.
    auto inner = [](std::vector<std::string>* t) -> Routine {
        t->push_back("inner start");
        co_await waitSeconds(0.2f);
        t->push_back("inner end");
    };
    startRoutine(probe, [](std::vector<std::string>* t, auto makeInner) -> Routine {
        t->push_back("outer start");
        co_await makeInner(t);
        t->push_back("outer end");
    }(&trace, inner));
    // Awaiting a nested sequence starts it at once: both lines are there before any frame has run.
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
    engine.runGameSeconds(0.5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

namespace {
/// A chain of `depth` sequences, each running the next to its end.
Routine chain(int depth, std::vector<int>* trace) {
    // Notes the depth on the way down and its negative on the way back. chain(2) gives 2, 1, 0,
    // then 0, -1, -2, so a full run leaves 2 * (depth + 1) entries.
    trace->push_back(depth);
    if (depth > 0) co_await chain(depth - 1, trace);
    else co_await nextFrame();
    trace->push_back(-depth);
}
}  // namespace

TEST_F(SequenceTest, DeeplyNestedSequencesHandOverWithoutGrowingTheStack) {
    // Each start and end of a nested sequence goes back through the runner,
    // so twenty thousand levels need no more stack than one.
    constexpr int kDepth = 20000;
    std::vector<int> trace;
    startRoutine(probe, chain(kDepth, &trace));
    // Depths 20000 down to 0 make 20001 entries, the last of them 0. The way back adds as many,
    // 40002 in all, ending at -20000.
    ASSERT_EQ(trace.size(), static_cast<size_t>(kDepth + 1)) << "the whole chain runs down to its wait at once";
    EXPECT_EQ(trace.back(), 0);
    engine.step();
    ASSERT_EQ(trace.size(), static_cast<size_t>(2 * kDepth + 2)) << "and back up in the frame the wait ends";
    EXPECT_EQ(trace.back(), -kDepth);
}

TEST_F(SequenceTest, WaitUntilResumesOnceTheConditionHolds) {
    bool go = false, done = false;
    startRoutine(probe, [](bool* g, bool* d) -> Routine {
        // The condition copies the pointer, not the flag, so each check reads the test's current
        // value.
        co_await waitUntil([g] { return *g; });
        *d = true;
    }(&go, &done));
    engine.step(10);
    EXPECT_FALSE(done);
    go = true;
    engine.step();
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, StopByIdEndsOnlyThatSequence) {
    int a = 0, b = 0;
    auto counter = [](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await nextFrame();
        }
    };
    RoutineId ida = startRoutine(probe, counter(&a));
    startRoutine(probe, counter(&b));
    stopRoutine(ida);
    engine.step(4);
    // Both counters reach 1 in the call that starts them. The first is stopped there; the second
    // gains one in each of the four steps, which makes 5.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 5);
    EXPECT_FALSE(engine.routines().isRunning(ida));
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsOwnObjectEndsSafely) {
    int after = 0;
    startRoutine(probe, [](GameObject* o, int* n) -> Routine {
        co_await nextFrame();
        o->setActive(false);
        ++*n;  // runs on to the next wait, then it is gone
        co_await nextFrame();
        ++*n;
    }(obj, &after));
    // The first step resumes the sequence and counts once. Had it outlived its object, the second
    // step would have made it 2.
    engine.step(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.routines().count(), 0u);
}
