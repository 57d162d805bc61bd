// Delayed calls by name, on game time.
#include <gtest/gtest.h>

#include "platform/headless/headless_engine.h"

using namespace zk;

namespace {
// Has no behaviour of its own; it only gives the calls a component to belong to, since they are
// scheduled and looked up by component and name.
struct Probe : Component {};

struct DelayedCallTest : ::testing::Test {
    HeadlessEngine engine;
    GameObject* obj = nullptr;
    Probe* probe = nullptr;
    void SetUp() override {
        // The builder fills obj and probe, so both stay null until start has run the scene.
        engine.scenes().registerScene("t", [this](Scene& s) {
            obj = s.createObject("holder");
            probe = obj->addComponent<Probe>();
        });
        engine.start("t");
    }
};
}  // namespace

TEST_F(DelayedCallTest, RunsOnceAtItsTime) {
    std::vector<double> calls;
    double start = time().time;
    invoke(probe, "enableClicking", 2.0f, [&] { calls.push_back(time().time - start); });
    // Stops 0.05 s short of the due time; the 5 s run afterwards is long enough to expose a second
    // call.
    engine.runGameSeconds(1.95f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(isInvoking(probe, "enableClicking"));
    engine.runGameSeconds(5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 2.0, 1.0 / 60);
    EXPECT_FALSE(isInvoking(probe, "enableClicking"));
}

TEST_F(DelayedCallTest, ACancelledCallNeverRunsAndOthersStillDo) {
    int a = 0, b = 0;
    invoke(probe, "a", 0.5f, [&] { ++a; });
    invoke(probe, "b", 0.5f, [&] { ++b; });
    // Both calls share owner and delay, so only the name can tell them apart.
    cancelInvoke(probe, "a");
    engine.runGameSeconds(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(DelayedCallTest, WaitsWhileGameTimeIsStopped) {
    int n = 0;
    invoke(probe, "x", 0.1f, [&] { ++n; });
    time().timeScale = 0;
    // Driven by real seconds, because game time stands still at scale 0. The call must be held,
    // not dropped: 0.2 s after the restart covers its 0.1 s delay.
    engine.runRealSeconds(5);
    EXPECT_EQ(n, 0);
    time().timeScale = 1;
    engine.runRealSeconds(0.2f);
    EXPECT_EQ(n, 1);
}

TEST_F(DelayedCallTest, RepeatingCallsKeepTheirRateUntilCancelled) {
    std::vector<double> at;
    double start = time().time;
    invokeRepeating(probe, "tick", 1.0f, 0.5f, [&] { at.push_back(time().time - start); });
    engine.runGameSeconds(2.6f);
    ASSERT_EQ(at.size(), 4u);  // 1.0, 1.5, 2.0, 2.5
    // Measured from the start rather than from the previous call, so a drift that adds up over the
    // repeats would show.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 1.0 + 0.5 * static_cast<double>(i), 1.0 / 60);
    cancelInvoke(probe, "tick");
    engine.runGameSeconds(2);
    EXPECT_EQ(at.size(), 4u);
}

TEST_F(DelayedCallTest, DueCallsRunInTheOrderTheyFallDue) {
    std::string order;
    invoke(probe, "late", 0.30f, [&] { order += "L"; });
    // Scheduled after "late" yet due before it; "same" ties with "early", and ties keep the order
    // of scheduling.
    invoke(probe, "early", 0.10f, [&] { order += "E"; });
    invoke(probe, "same", 0.10f, [&] { order += "S"; });
    engine.step(30);  // all due within one run
    EXPECT_EQ(order, "ESL");
}

TEST_F(DelayedCallTest, ACallMayScheduleItsSuccessor) {
    int n = 0;
    std::function<void()> again = [&] {
        // Runs 1 and 2 reschedule, run 3 does not. The calls fall at about 0.1, 0.2 and 0.3 s, so
        // the 1 s run leaves room for an unwanted fourth.
        if (++n < 3) invoke(probe, "again", 0.1f, again);
    };
    invoke(probe, "again", 0.1f, again);
    engine.runGameSeconds(1);
    EXPECT_EQ(n, 3);
}

TEST_F(DelayedCallTest, EndsWithItsDestroyedObject) {
    int n = 0;
    invoke(probe, "x", 0.2f, [&] { ++n; });
    destroy(obj);
    engine.runGameSeconds(1);
    EXPECT_EQ(n, 0);
    // The pending entry itself has to be gone, not just skipped when it falls due.
    EXPECT_EQ(engine.invokes().count(), 0u);
}
