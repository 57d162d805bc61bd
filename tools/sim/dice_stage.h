#pragma once
// A small headless scene around the dome: the dome fragment, a main camera
// looking at it, a game controller with its ready-to-roll ring, the current-
// colour context and the player's four pawns (Blue, all in the pit).
#include "scenes/dome_fragment.h"

namespace zk {
class Camera;
class Scene;
}  // namespace zk

namespace zarnok {
class gameEngine;
class currentColorHandler;
}  // namespace zarnok

namespace sim {

struct DiceStage {
    zarnok::DomeFragment dome;
    zk::Camera* camera = nullptr;
    zarnok::gameEngine* game = nullptr;
    zarnok::currentColorHandler* colours = nullptr;
};

/// Builds the stage into `scene` (call from a scene builder).
void buildDiceStage(zk::Scene& scene, DiceStage& out, const zarnok::DomeTuning& tuning);

}  // namespace sim
