/*
 * Turns a press and release over the dome into a throw of the die. Each update runs the time-out,
 * moves dome and floor toward the pose moveBottomDown asks for, and then, while canPress holds,
 * casts a ray for the pointer: a press lowers the dome, a release launches or cancels.
 * simulateClick takes much the same steps with timed waits. A throw arms readDice, on which
 * zuppDice reads the resting die and clears waitingForDice; if that takes over 8 seconds, the
 * time-out starts the reading itself.
 */
#include "dice/forcer.h"

#include "audio/soundPlayerZuppdrum.h"
#include "dice/zuppDice.h"
#include "game/gameEngine.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"
#include "scenes/scene_names.h"

namespace zarnok {

namespace {

constexpr float kDomeDrop = 0.1f;
constexpr float kFloorDrop = 0.05f;
constexpr float kThrowForce = 112.5f;
constexpr float kTimeOut = 8;
constexpr float kRayLength = 100;

zk::Vec3 lowered(const zk::Vec3& p, float d) { return {p.x, p.y - d, p.z}; }

/// p := p + (q - p) x t, with t clamped to 0..1.
void easeToward(zk::GameObject* obj, const zk::Vec3& goal, float t) {
    zk::Vec3 p = obj->position();
    obj->setPosition(p + (goal - p) * zk::clamp01(t));
}

bool isDome(const zk::GameObject* obj, const char* part) { return obj && obj->name() == part; }

}  // namespace

void forcer::start() {
    m_gameEngine = zk::findObjectOfType<gameEngine>();
    m_zuppDice = zk::findObjectOfType<zuppDice>();
    speed = 50;
    if (m_bottomCollider) {
        m_bCreset = m_bottomCollider->position();
        m_bCtarget = lowered(m_bCreset, kFloorDrop);
    }
    m_kupu = zk::findWithTag(names::kDomeTag);
    // One pivot for every part: the last part found gives it.
    for (zk::GameObject* part : m_kupu) {
        m_kupureset = part->position();
        m_kuputarget = lowered(m_kupureset, kDomeDrop);
    }
}

void forcer::update() {
    float dt = zk::time().deltaTime;
    runTimeOut(dt);
    moveDome(dt);
    // Asked before the canPress test, so the gate is updated every frame, even while the dome is
    // locked.
    const bool domesPress = m_press.follow(m_gameEngine);
    if (!canPress) return;
    if (domesPress)
        handlePointer();
    else if (m_press.releasedOverUi() && moveBottomDown)
        cancel();  // the finger slid off the dome onto a button: no throw
}

void forcer::runTimeOut(float dt) {
    if (!waitingForDice) return;
    timeLeft -= dt;
    if (timeLeft >= 0) return;
    // A die that came to rest just before the time-out is being read already:
    // a second reading would hand over the same roll twice.
    bool notReadYet = m_zuppDice && m_zuppDice->readDice;
    // GetDiceCount clears readDice as it begins, so a readDice still set means no reading has
    // started.
    if (notReadYet) {
        zk::log("COULDN'T GET DICE ROLL! ... RE ROLLING! ... or getting dice count... idk...");
        zk::startRoutine(m_zuppDice, m_zuppDice->GetDiceCount());
    }
    waitingForDice = false;
}

void forcer::moveDome(float dt) {
    // At speed 50 and 60 frames a second this is 50 x 119 / 60, about 99, which easeToward clamps
    // to 1: the dome arrives in one frame. The rising floor gets 50 x 3 / 60 = 2.5, also a full
    // step; only frames shorter than 1/150 second spread its way out.
    float sinking = speed * 119 * dt;
    float floorT = moveBottomDown ? sinking : speed * 3 * dt;
    if (m_bottomCollider) easeToward(m_bottomCollider, moveBottomDown ? m_bCtarget : m_bCreset, floorT);
    const zk::Vec3& domeGoal = moveBottomDown ? m_kuputarget : m_kupureset;
    for (zk::GameObject* part : m_kupu)
        if (part && !part->isDestroyed()) easeToward(part, domeGoal, sinking);
}

void forcer::handlePointer() {
    zk::Pointer& p = zk::pointer();
    if (!p.buttonDown() && !p.buttonUp()) return;
    // The camera that shows the board: the top view's while it is on, so the
    // dome is pressed where the player sees it (the hidden main camera frames
    // the board elsewhere on the screen).
    zk::Camera* top = m_gameEngine ? m_gameEngine->m_topCamera : nullptr;
    zk::Camera* cam = top && top->isActiveAndEnabled() ? top : zk::Camera::main();
    if (!cam) return;
    zk::Ray ray = cam->screenPointToRay(p.position());
    zk::RaycastHit hit;
    // Press before release: if both fall in one frame, the release finds moveBottomDown already
    // set.
    if (p.buttonDown() && zk::physics().raycast(ray, kRayLength, hit)) checkDOWNtarget(hit.gameObject);
    if (p.buttonUp() && zk::physics().raycast(ray, kRayLength, hit)) checkUPtarget(hit.gameObject);
}

void forcer::checkDOWNtarget(zk::GameObject* obj) {
    if (!isDome(obj, "kupu_inside") && !isDome(obj, "kupu_outside")) return;
    moveBottomDown = true;
    wakeDie();  // so it sinks with the floor
    if (m_gameEngine) m_gameEngine->tellThrow();
}

void forcer::checkUPtarget(zk::GameObject* obj) {
    if (isDome(obj, "kupu_inside")) {
        launch();
    } else if (isDome(obj, "kupu_outside")) {
        if (moveBottomDown) launch();
    } else if (moveBottomDown) {
        cancel();
    }
}

void forcer::launch() {
    if (m_gameEngine && m_gameEngine->m_readyToRollCircle)
        if (zk::GameObject* ring = m_gameEngine->m_readyToRollCircle->child(0))
            if (zk::GameObject* drawn = ring->child(0))
                if (auto* r = drawn->getComponent<zk::MeshRenderer>()) r->setEnabled(false);
    // Awake before readDice is set below: zuppDice reads a sleeping die at once, and that would be
    // the last roll's face.
    wakeDie();
    moveBottomDown = false;
    // Locks the dome during the throw; this class does not unlock it.
    canPress = false;
    if (zk::RigidBody* body = dieBody()) body->addForce({0, kThrowForce, 0}, zk::ForceMode::Force);
    soundPlayerZuppdrum::play(zk::random().range(14, 23));
    timeLeft = kTimeOut;
    waitingForDice = true;
    if (m_zuppDice) m_zuppDice->readDice = true;
}

void forcer::cancel() {
    wakeDie();
    moveBottomDown = false;
    // A body found here implies m_dice is set. The lift is 0.3 units a second, so 0.005 in a 1/60
    // second frame.
    if (zk::RigidBody* body = dieBody())
        body->movePosition(m_dice->position() + zk::Vec3(0, 0.3f * zk::time().deltaTime, 0));
    soundPlayerZuppdrum::play(zk::random().range(42, 45));
}

zk::Routine forcer::simulateClick() {
    waitingForDice = false;
    moveBottomDown = true;
    wakeDie();
    // r = 20 gives 20 / 100 + 0.3 = 0.5 seconds held down; the range is 0.4 to 0.6.
    float r = zk::random().range(10.f, 30.f);
    co_await zk::waitSeconds(r / 100 + 0.3f);
    if (m_gameEngine) m_gameEngine->tellThrow();
    wakeDie();
    moveBottomDown = false;
    timeLeft = kTimeOut;
    canPress = false;
    if (zk::RigidBody* body = dieBody()) body->addForce({0, kThrowForce, 0}, zk::ForceMode::Force);
    // Leaves the push 0.1 seconds to act before the reading is armed; timeLeft starts to run only
    // after it.
    co_await zk::waitSeconds(0.1f);
    if (m_zuppDice) m_zuppDice->readDice = true;
    waitingForDice = true;
}

void forcer::wakeDie() {
    if (zk::RigidBody* body = dieBody()) body->wakeUp();
}

zk::RigidBody* forcer::dieBody() const { return m_dice ? m_dice->getComponent<zk::RigidBody>() : nullptr; }

}  // namespace zarnok
