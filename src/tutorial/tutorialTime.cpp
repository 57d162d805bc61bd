// Scene start, activation, the continue press and the steps.
#include "tutorial/tutorialTime.h"

#include "audio/settingsHandler.h"
#include "audio/soundHandler.h"
#include "camera/cameraAligner.h"
#include "game/gameEngine.h"
#include "game/scene_helpers.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "tutorial/tutorial_steps.h"

namespace zarnok {

namespace {
void showImage(zk::Image* img, bool on) {
    if (img) img->setEnabled(on);
}

void trigger(zk::GameObject* obj, const char* name) {
    if (!obj) return;
    if (auto* a = obj->getComponent<zk::Animator>()) a->setTrigger(name);
}

void moveAtOnce(zk::GameObject* pawn, float dy) {
    if (pawn) pawn->setPosition(pawn->position() + zk::Vec3(0, dy, 0));
}

// The target height is fixed when the call is made, from where the object stands then. Step 0
// drops the blue pawns by 4 and step 2 raises them by 4, so the two offsets must stay equal.
void tweenBy(zk::GameObject* obj, float dy, float seconds) {
    if (obj) zk::tweens().move(obj, obj->position() + zk::Vec3(0, dy, 0), seconds).setEase(zk::Ease::InOutCubic);
}

zk::GameObject* childOf(zk::GameObject* obj, int i) { return obj ? obj->child(i) : nullptr; }
}  // namespace

void tutorialTime::findCompanions() {
    m_gameEngine = zk::findObjectOfType<gameEngine>();
    m_cameraAligner = zk::findObjectOfType<cameraAligner>();
    m_settings = zk::findObjectOfType<settingsHandler>();
}

// The step number and doingSomething are left alone here, because step 0 may already be playing by
// the time this runs.
void tutorialTime::start() {
    findCompanions();
    showImage(m_UIhourglass, true);
    showImage(m_UIhand, false);
    showImage(m_UIaccept, false);
    setRenderer(childOf(m_tutDice, 0), false);
    for (zk::GameObject* sign : {m_tutArrowLong, m_tutArrow, m_tutDenied, m_tutAccepted}) setRenderer(sign, false);
    m_tutorialEnd = false;
}

// Written again on each update, so a scale set elsewhere does not last while the tutorial runs.
// The speed tweens change only m_timeScale, and this line carries it to the engine.
void tutorialTime::update() { zk::time().timeScale = m_timeScale; }

void tutorialTime::toggleTutorialActive(bool toggle) {
    gameObject()->setActive(toggle);
    if (m_UItutorialContent) m_UItutorialContent->setActive(toggle);
}

void tutorialTime::buttonPress() {
    // doingSomething stays true until letPlayerGoOn clears it, so a second press during a step is
    // dropped and no step is skipped.
    if (doingSomething || m_currentNum == kTutorialLastStep) return;
    ++m_currentNum;
    // The counter advances only in buttonPress. fadeText and speedTween read it, so changeState
    // called directly with another number would leave them working with the old one.
    changeState(m_currentNum);
}

void tutorialTime::changeState(int stateNumber) {
    // The game controller starts step 0 from its own scene start, which may come before ours.
    if (!m_gameEngine) findCompanions();
    const int step = tutorialStepNumber(stateNumber);
    doingSomething = true;
    showImage(m_UIhourglass, true);
    showImage(m_UIhand, false);
    showImage(m_UIaccept, false);
    soundHandler::playSound("sound_random1", 0);
    stepActions(step);
    alignStepCamera(step);
    if (step != kTutorialLastStep && m_cameraAligner) m_cameraAligner->changeFOV(60, 2);
    // The text is passed as a string of its own, since the routine uses it a second later. The
    // same routine also ends the tutorial: in step 9 it finds m_tutorialEnd set and closes about
    // three real seconds after the press.
    zk::startRoutine(this, fadeText(std::string(tutorialStep(step).text)));
    // Steps 0 to 7 speed up and then slow down, and speedTween offers the button once the scale
    // falls below 0.15. Steps 8 and 9 go to 1.5 without slowing down, so step 8 gets its button
    // from fadeText instead.
    if (step >= 8)
        speedToNormal();
    else
        zk::startRoutine(this, speedFlow());
}

void tutorialTime::stepActions(int step) {
    switch (step) {
        case 0:
            // Out of sight until step 2 brings them up into their pits.
            for (zk::GameObject* p : m_bluePawns) moveAtOnce(p, -4);
            break;
        case 1:
            if (!m_tutPawns.empty()) trigger(m_tutPawns[0], "move");
            break;
        case 2:
            if (!m_tutPawns.empty()) trigger(m_tutPawns[0], "down");
            for (zk::GameObject* p : m_tutPawns) tweenBy(p, -2, 1);
            for (zk::GameObject* p : m_bluePawns) tweenBy(p, 4, 3);
            // Red and Yellow sit this game out, below the board.
            for (zk::GameObject* p : m_redPawns) moveAtOnce(p, -4);
            for (zk::GameObject* p : m_yellowPawns) moveAtOnce(p, -4);
            setRenderer(childOf(m_tutDice, 0), true);
            trigger(m_tutDice, "fall1");
            // Section 0 waits 3 seconds of game time before lifting blue pawn 0, as long as the
            // rise started above, so the two tweens do not pull at the pawn together.
            zk::startRoutine(this, tutMove(0));
            break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            // Step 3 plays section 1, the walk of blue pawn 0, and so on up to step 7, which plays
            // section 5, the capture.
            zk::startRoutine(this, tutMove(step - 2));
            break;
        case kTutorialLastStep:
            m_tutorialEnd = true;
            break;
        default:
            break;
    }
}

void tutorialTime::alignStepCamera(int step) {
    const TutorialStep& s = tutorialStep(step);
    if (s.camSpot < 0 || !m_cameraAligner) return;
    zk::GameObject* target = s.lookAt.empty() ? childOf(m_camTargets, 0) : zk::find(s.lookAt);
    if (!target) return;
    m_cameraAligner->alignCamera(s.camSpot, target->position() - zk::Vec3(0, s.lookLower, 0), 2.5f);
    if (s.idle) m_cameraAligner->enableIdleCam();
}

}  // namespace zarnok
