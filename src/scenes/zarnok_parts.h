#pragma once
// The pieces the game scene is built from, one file each.
#include <array>
#include <string>

#include "game/gameEngine.h"

namespace zk {
class Scene;
}

namespace zarnok {

struct DomeFragment;

/// The board base, the 28 track spaces, goals, pits, pawns and markers; wires
/// the game controller's pawn, start and goal fields.
void buildBoard(zk::Scene& s, gameEngine& g, zk::GameObject* boardRoot);
/// The four target markers of the targeting.
std::array<zk::GameObject*, 4> buildMarkers(zk::Scene& s, zk::GameObject* boardRoot);
/// The main camera with the camera director, its spots and targets, and the top-view camera.
void buildCameraRig(zk::Scene& s, gameEngine& g);
/// Both cameras frame the board on any screen, clear of the corner controls
/// and the team indicator; after the UI and the tutorial are built.
void frameTheBoard(zk::Scene& s);
/// The canvas: set-up panels, team indicator, winner screen, settings button.
void buildGameUi(zk::Scene& s, gameEngine& g);
/// The hint's button and text on the canvas, its switch in the settings panel.
void buildMoveHint(zk::Scene& s, zk::GameObject* canvas, zk::GameObject* settingsPanel);
/// The settings panel's switches for reduced motion and larger text, along its foot.
void buildAccessSwitches(zk::Scene& s, zk::GameObject* panel);
/// The set-up of a game with friends, hidden until the game opens it.
void buildFriendsSetup(zk::Scene& s, zk::GameObject* canvas);
/// The named sound registry with every sound of the game.
void buildSoundRegistry(zk::Scene& s);
/// The tutorial: its component, its UI on the canvas and its demonstration pieces.
void buildTutorial(zk::Scene& s, gameEngine& g);
/// The ready-to-roll ring over the dome.
zk::GameObject* buildReadyRing(zk::Scene& s, const DomeFragment& dome);

/// Sprite names of the team indicator, in team order.
extern const std::array<std::string, 4> kTeamSprites;

}  // namespace zarnok
