#pragma once
// The game scene headless, started as the application would, with a driver
// that presses and clicks as a player does.
#include <gtest/gtest.h>

#include "game/gameEngine.h"
#include "game_driver.h"
#include "platform/headless/headless_engine.h"
#include "platform/log.h"
#include "scenes/zarnok_scene.h"

struct GameFixture : ::testing::Test {
    zk::HeadlessEngine engine{zk::HeadlessOptions{1.f / 60.f, 7, "", false}};
    driver::GameDriver drive{engine};

    /// Starts "zarnok" with the store as the test left it (the tutorial off unless set).
    zarnok::gameEngine& startGame(bool tutorialDone = true) {
        if (tutorialDone && !engine.prefs().hasKey("tutorialStart")) engine.prefs().setInt("tutorialStart", 0);
        zarnok::registerZarnokScene(engine.scenes());
        engine.start("zarnok");
        engine.step();
        return *drive.game();
    }

    /// Answers the set-up panels until the first turn is handed over.
    void playSetup(const driver::GameDriver::Setup& setup) {
        ASSERT_TRUE(drive.runUntil(
            [&] {
                drive.answerSetup(setup);
                return zk::Log::contains("Selected opponent Amount.");
            },
            30));
    }
};
