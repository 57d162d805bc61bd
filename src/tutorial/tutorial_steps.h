#pragma once
// The ten steps of the tutorial as data: each step's line of text and where
// the camera goes. What each step does on the board is tutorialTime's
// stepActions.
#include <string_view>

namespace zarnok {

/// One step's text and camera view.
struct TutorialStep {
    std::string_view text;
    /// The camera spot to go to; -1: the step leaves the camera and its field of view alone.
    int camSpot;
    /// The scene object the camera looks at; empty: child 0 of the tutorial's camera targets.
    std::string_view lookAt;
    /// How far below that object's position the camera looks.
    float lookLower;
    /// The camera's idle mode follows the move.
    bool idle;
};

constexpr int kTutorialSteps = 10;
constexpr int kTutorialLastStep = kTutorialSteps - 1;

/// A step number as the tutorial plays it: anything outside 0 to 9 plays step 0.
constexpr int tutorialStepNumber(int n) { return n < 0 || n > kTutorialLastStep ? 0 : n; }
/// The step table's row for step n (out of range: step 0).
const TutorialStep& tutorialStep(int n);

}  // namespace zarnok
