#pragma once
// The guided first game: ten steps of text, camera views and scripted
// demonstrations on the real board. Between the steps it runs game time
// down almost to a halt while the player reads and speeds it up again on the
// continue press; after the last step it turns the board into the player's
// first game, Blue against Green.
#include <array>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"

namespace zk {
class Image;
}

namespace zarnok {

class gameEngine;
class cameraAligner;
class settingsHandler;

class tutorialTime : public zk::Cloneable<tutorialTime> {
public:
    // --- scene content ---
    zk::GameObject* m_tutText = nullptr;  ///< the line of tutorial text (a UI text)
    zk::GameObject* m_tutDice = nullptr;  ///< demonstration die: animator "fall1", "rise", "reset"; child 0 the model
    std::vector<zk::GameObject*> m_tutPawns;   ///< presentation pawns; the first has animator "move", "down"
    zk::GameObject* m_tutArrowLong = nullptr;  ///< long arrow sign over the track
    zk::GameObject* m_tutArrow = nullptr;      ///< short arrow sign
    zk::GameObject* m_tutDenied = nullptr;     ///< "this move is refused" sign
    zk::GameObject* m_tutAccepted = nullptr;   ///< "this move is allowed" sign
    /// The board's pawns, the same objects and order as the game controller's.
    std::array<zk::GameObject*, 4> m_bluePawns{}, m_greenPawns{}, m_redPawns{}, m_yellowPawns{};
    zk::GameObject* m_camTargets = nullptr;         ///< child 0: where the camera looks in step 1
    zk::Image* m_UIhourglass = nullptr;             ///< shown while a step plays
    zk::Image* m_UIhand = nullptr;                  ///< points at the continue button when it is offered
    zk::Image* m_UIaccept = nullptr;                ///< the continue button's image
    zk::GameObject* m_UItutorialContent = nullptr;  ///< the tutorial's UI panel

    // --- companions, found at scene start (or at first use, whichever comes first) ---
    gameEngine* m_gameEngine = nullptr;
    cameraAligner* m_cameraAligner = nullptr;
    settingsHandler* m_settings = nullptr;

    // --- scene start and frame ---
    void start() override;
    /// The tutorial owns the game-time scale while it runs.
    void update() override;

    // --- entry points ---
    /// Shows or hides the tutorial: its own object and its UI panel.
    void toggleTutorialActive(bool toggle);
    /// Starts step `stateNumber` (0 to 9; any other number plays step 0).
    void changeState(int stateNumber);
    /// The continue button: the next step, unless a step still plays or the last has begun.
    void buttonPress();
    /// "Skip tutorial": the board as the demonstrations leave it, then the
    /// tutorial's own close, so the store holds what its own end leaves.
    void skipTutorial();
    /// Every update of the three speed tweens reports its value here.
    void speedTween(float val);

    /// The game-time scale the last steps bring the tutorial to, and its close leaves.
    static constexpr float kEndScale = 1.5f;

    // Read by tests and tools.
    int currentStepForTests() const { return m_currentNum; }
    bool isPlayingStepForTests() const { return doingSomething; }
    bool isSlowingDownForTests() const { return slowingDOWN; }
    float imposedTimeScaleForTests() const { return m_timeScale; }

private:
    void findCompanions();
    void stepActions(int step);
    void alignStepCamera(int step);

    // --- scripted demonstrations ---
    zk::Routine tutMove(int sectionToPlay);
    zk::Routine blueToStart(zk::GameObject* pawn, float firstWait);
    zk::Routine walkBluePawn0();
    zk::Routine blockedMove();
    zk::Routine allowedMove();
    zk::Routine captureAndWalk();
    /// Every pawn and prop at once where the demonstrations leave them.
    void settleDemonstrations();

    // --- time control and text ---
    zk::Routine speedFlow();
    void speedToNormal();
    void tweenSpeedUP();
    void tweenSpeedDOWN();
    zk::Routine fadeText(std::string newText);
    /// The step has settled: the continue button is offered.
    void letPlayerGoOn();
    void closeTutorial();

    int m_currentNum = 0;
    float m_timeScale = 1;
    bool doingSomething = false;
    bool slowingDOWN = false;
    bool m_tutorialEnd = false;
};

}  // namespace zarnok
