// The fireworks over the winner screen: timing, bursts and their life.
#include <gtest/gtest.h>

#include "audio/soundHandler.h"
#include "effects/startPumpum.h"
#include "game/game_fixture.h"
#include "platform/ui.h"

namespace {
// Runs the launcher on the winner screen through game time and checks when its bursts come, how
// they fade and when they stop. Bursts are counted in two ways: bursts() sees the active "pum"
// objects on the screen at this moment, while bangs() adds up sound plays and so still counts a
// burst that has gone. SetUp only finds the launcher; a test switches it on itself.
struct Fireworks : GameFixture {
    zarnok::startPumpum* launcher = nullptr;
    zk::GameObject* win = nullptr;
    void SetUp() override {
        startGame();
        win = drive.game()->winContent;
        launcher = win->getComponent<zarnok::startPumpum>();
    }
    int bursts() const {
        int n = 0;
        for (auto* c : win->children()) n += c->name() == "pum" && c->activeSelf();
        return n;
    }
    int bangs() const {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += zarnok::soundHandler::getSound("sound_pum" + std::to_string(i))->playCount();
        return n;
    }
};
}  // namespace

TEST_F(Fireworks, TheFirstBurstComesJustOverOneSecondAfterSwitchingOn) {
    launcher->toggleFireworks(true);
    engine.runGameSeconds(0.99f);
    EXPECT_EQ(bursts(), 0);
    engine.runGameSeconds(0.05f);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(bangs(), 1);
    EXPECT_EQ(win->child(0)->name(), "pum");  // behind everything else on the winner screen
}

TEST_F(Fireworks, BurstsFollowAtIntervalsOfPointSixToTwoPointThreeSeconds) {
    launcher->toggleFireworks(true);
    std::vector<double> at;
    int last = 0;
    while (at.size() < static_cast<size_t>(zarnok::startPumpum::kBursts)) {
        // Time is capped because the loop ends only after kBursts bangs; a launcher that stopped
        // short would hang the test.
        ASSERT_LT(zk::time().time, 120) << "the bursts stopped early";
        engine.step();
        if (bangs() != last) {
            last = bangs();
            at.push_back(zk::time().time);
        }
    }
    for (size_t i = 1; i < at.size(); ++i) {
        double gap = at[i] - at[i - 1];
        EXPECT_GT(gap, 0.6 - 1e-6);
        // A burst shows only when a frame runs, so a gap of 2.3 seconds may be seen up to one
        // frame late; the 1e-6 covers rounding.
        EXPECT_LT(gap, 2.3 + zk::time().deltaTime + 1e-6);
    }
}

TEST_F(Fireworks, EachBurstFadesGrowsAndGoesWithinFourSeconds) {
    launcher->toggleFireworks(true);
    engine.runGameSeconds(1.05f);
    ASSERT_EQ(bursts(), 1);
    zk::GameObject* b = win->child(0);
    // Switched off so that no second burst joins in; the one already flying must still live out
    // its time.
    launcher->toggleFireworks(false);
    engine.runGameSeconds(2.0f);
    EXPECT_GT(b->localScale().x, 1.2f);
    EXPECT_LT(b->getComponent<zk::Image>()->color.a, 0.2f);
    engine.runGameSeconds(2.1f);
    EXPECT_EQ(bursts(), 0);
}

TEST_F(Fireworks, OffAndOnKeepsTheTimeAndNothingHappensAtScaleZero) {
    launcher->toggleFireworks(true);
    engine.runGameSeconds(0.9f);
    launcher->toggleFireworks(false);
    engine.runGameSeconds(5);
    EXPECT_EQ(bangs(), 0);
    launcher->toggleFireworks(true);
    engine.runGameSeconds(0.15f);  // 0.9 + 0.15 > 1: the kept time carries it over
    EXPECT_EQ(bangs(), 1);
    zk::time().timeScale = 0;
    engine.runRealSeconds(10);
    EXPECT_EQ(bangs(), 1);
}

// A celebration ends: after its bursts the launcher falls silent for as long
// as the winner screen waits, and its last bursts fade away.
TEST_F(Fireworks, ACelebrationEndsAfterItsBurstsAndTheScreenFallsQuiet) {
    launcher->toggleFireworks(true);
    // The first burst takes about one second and the other kBursts - 1 gaps at most 2.3 each, so
    // this leaves a whole gap to spare for bursts seen a frame late.
    engine.runGameSeconds(zarnok::startPumpum::kBursts * 2.3f + 1.f);
    EXPECT_EQ(bangs(), zarnok::startPumpum::kBursts);
    EXPECT_FALSE(launcher->isShooting());
    engine.runGameSeconds(90);
    EXPECT_EQ(bangs(), zarnok::startPumpum::kBursts) << "silent while the screen waits";
    EXPECT_EQ(bursts(), 0) << "the last burst has gone";
}
