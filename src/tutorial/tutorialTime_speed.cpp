// Game time while the tutorial runs: each step speeds it up to 1 so its
// demonstration plays, then lets it run down toward 0 so the scene freezes
// while the player reads; the last two steps bring it to the slowest game
// speed instead. And the text change, a fade out and in.
#include <string>

#include "audio/soundHandler.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "tutorial/tutorialTime.h"

namespace zarnok {

namespace {
constexpr float kMayGoOnBelow = 0.15f;  // the slow-down has gone far enough to read
constexpr float kNormalScale = tutorialTime::kEndScale;  // the settings panel's slowest game speed

// The text fades on real time: on game time the fade-out would still be half
// way when the text changes, since each step starts from a near standstill.
constexpr bool kFadeOnRealTime = true;
}  // namespace

void tutorialTime::letPlayerGoOn() {
    doingSomething = false;
    if (m_UIhourglass) m_UIhourglass->setEnabled(false);
    if (m_UIhand) m_UIhand->setEnabled(true);
    if (m_UIaccept) m_UIaccept->setEnabled(true);
}

zk::Routine tutorialTime::speedFlow() {
    // Stopping a slow-down that no longer runs does nothing.
    zk::tweens().stop("tweenDown");
    tweenSpeedUP();
    co_await zk::waitRealSeconds(1);
    tweenSpeedDOWN();
}

void tutorialTime::tweenSpeedUP() {
    slowingDOWN = false;
    zk::tweens()
        .value(gameObject(), m_timeScale, 1, 1, [this](float v) { speedTween(v); })
        .setEase(zk::Ease::InOutCubic)
        .setName("tweenUp")
        .setRealTime();
}

void tutorialTime::tweenSpeedDOWN() {
    slowingDOWN = true;
    // On game time: the slow-down slows itself and comes ever more slowly toward 0.
    zk::tweens()
        .value(gameObject(), m_timeScale, 0, 5, [this](float v) { speedTween(v); })
        .setEase(zk::Ease::InCubic)
        .setName("tweenDown");
}

void tutorialTime::speedToNormal() {
    zk::tweens()
        .value(gameObject(), m_timeScale, kNormalScale, 1, [this](float v) { speedTween(v); })
        .setEase(zk::Ease::InOutCubic)
        .setName("tweenNormal")
        .setRealTime();
}

void tutorialTime::speedTween(float val) {
    m_timeScale = val;
    if (!doingSomething || val >= kMayGoOnBelow || !slowingDOWN) return;
    zk::log(std::to_string(m_currentNum) + " OK! Now we can click.... ");
    letPlayerGoOn();
    soundHandler::playSound("sound_random2", 0);
}

zk::Routine tutorialTime::fadeText(std::string newText) {
    auto* text = m_tutText ? m_tutText->getComponent<zk::Text>() : nullptr;
    if (text) text->crossFadeAlpha(0, 1, kFadeOnRealTime);
    co_await zk::waitRealSeconds(1);
    if (text) {
        text->text = newText;
        text->crossFadeAlpha(1, 1, kFadeOnRealTime);
    }
    // No text to come: the box and the hourglass go with the last one.
    if (newText.empty() && m_UItutorialContent) m_UItutorialContent->setActive(false);
    co_await zk::waitRealSeconds(2);
    if (m_currentNum == 0) letPlayerGoOn();
    if (m_currentNum == 8) {
        zk::log("allow click?");
        letPlayerGoOn();
    }
    if (m_tutorialEnd) closeTutorial();
}

}  // namespace zarnok
