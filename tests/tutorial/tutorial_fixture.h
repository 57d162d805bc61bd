#pragma once
// The game scene on a first start (no tutorial flag in the store), with a
// player who reads the tutorial and presses on.
#include <gtest/gtest.h>

#include <string>

#include "game/game_fixture.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "tutorial/tutorialTime.h"

struct TutorialFixture : GameFixture {
    /// The tutorial's steps settle within this much real time (the slow-down alone takes about 7 s).
    static constexpr float kStepLimit = 20.f;

    zarnok::tutorialTime* tut() { return zk::findObjectOfType<zarnok::tutorialTime>(true); }
    bool running() { return tut()->gameObject()->activeInHierarchy(); }
    bool offered() { return running() && !tut()->isPlayingStepForTests(); }
    double realNow() { return zk::time().unscaledTime; }
    zk::Text* text() { return tut()->m_tutText->getComponent<zk::Text>(); }
    float textAlpha() { return text()->fadeMultiplier().a; }
    /// Log lines equal to `line`.
    int logged(const std::string& line) { return zk::Log::count(line); }

    /// Starts the game scene as on a first start: the tutorial runs from step 0.
    void startTutorial() {
        startGame(false);
        ASSERT_TRUE(running());
    }
    /// Runs until the continue button is offered.
    bool waitForOffer() {
        return engine.runUntil([&] { return offered(); }, kStepLimit);
    }
    /// Presses the continue button through the event system.
    void pressContinue() { ASSERT_TRUE(drive.ui("button_tutorialContinue")); }
    /// Presses on as soon as the button is offered, until step `step` has begun.
    void advanceTo(int step) {
        while (tut()->currentStepForTests() < step) {
            ASSERT_TRUE(waitForOffer()) << "at step " << tut()->currentStepForTests();
            const int before = tut()->currentStepForTests();
            pressContinue();
            ASSERT_EQ(tut()->currentStepForTests(), before + 1);
        }
    }
    /// Presses through every step as soon as offered, to the close.
    void playThrough() {
        advanceTo(9);
        ASSERT_TRUE(waitForClose());
    }
    /// Runs until the tutorial has closed.
    bool waitForClose(float maxReal = kStepLimit) {
        return engine.runUntil([&] { return !running(); }, maxReal);
    }
};
