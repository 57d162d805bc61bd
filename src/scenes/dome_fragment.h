#pragma once
// The dome in the middle of the board with the die under it: the dome
// component and its moving parts, the floor, the die with its six side
// markers, the 3D result text and the dome's sound bank. Shared by the game
// scene and the dice tools.
#include "platform/math.h"

namespace zk {
class GameObject;
class Scene;
}  // namespace zk

namespace zarnok {

class forcer;
class soundPlayerZuppdrum;
class zuppDice;

/// The physical make of the die and the dome. The defaults are the game's,
/// measured over thousands of throws (`zarnok-sim --dice 6000`): a fair die
/// whose roll does not depend on the last one, settling in about two seconds.
struct DomeTuning {
    float dieEdge = 0.25f;
    /// Light, so the dome's fixed throw slams it into the glass: a heavier die
    /// rises gently, turns about its spin axis and lands too often on the face
    /// it left or next to it (from about 0.1 up each roll leans on the last).
    float dieMass = 0.05f;
    float dieFriction = 0.8f;
    float domeRadiusEdges = 5;   ///< the glass hemisphere's radius, in die edges
    float wallFriction = 1;      ///< floor and dome; multiplied with the die's
    float wallBounciness = 1;    ///< floor and dome; multiplied with the die's
    float sleepLinear = 0.15f;   ///< the die sleeps below these speeds ...
    float sleepAngular = 0.3f;
    float deactivationTime = 0.5f;  ///< ... held this many seconds (a world-wide setting)
    float ccdThresholdEdges = 0.25f;  ///< swept collision past this move per step, in edges
    float ccdRadiusEdges = 0.4f;      ///< radius of the swept sphere, in edges
};

/// What the scene around the dome wires up.
struct DomeFragment {
    zk::GameObject* root = nullptr;        ///< "dome": carries the forcer, at the board's centre
    forcer* dome = nullptr;
    zk::GameObject* die = nullptr;         ///< "ZuppD6dice"
    zuppDice* dice = nullptr;
    zk::GameObject* resultText = nullptr;  ///< "diceNumber": the result text; its child the second text
    zk::GameObject* floor = nullptr;       ///< "diceFloor": the floor collider under the die
    zk::GameObject* inside = nullptr;      ///< "kupu_inside": press target over the die
    zk::GameObject* outside = nullptr;     ///< "kupu_outside": press target ringing it
    zk::GameObject* shell = nullptr;       ///< "kupu": the glass the die bounces off
    zk::GameObject* soundBank = nullptr;   ///< "zuppdrumSounds": the dome's sound bank
    float restHeight = 0;                  ///< world y of the die's centre when it lies on the floor
    float dieEdge = 0;                     ///< the die's edge length
};

/// Number of sources in the dome's sound bank (ids 0 to 44).
constexpr int kDomeSoundCount = 45;

/// Adds the dome to `scene` with the floor's top at `centre` (the board's
/// centre, on the height of the board spaces). The die lies on the floor
/// showing two; it shows six when its world rotation is Euler (0, 0, 90).
/// Sets the physics world's deactivation time. Call while building a scene.
DomeFragment addDomeFragment(zk::Scene& scene, const zk::Vec3& centre, const DomeTuning& tuning = {});

}  // namespace zarnok
