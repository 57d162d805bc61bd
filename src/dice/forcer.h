#pragma once
// The dome over the die: pressing and releasing it throws the die; the
// computer teams press it through simulateClick. It also keeps the time-out
// that reads a die which will not settle.
#include <vector>

#include "game/press_gate.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace zk {
class RigidBody;
}

namespace zarnok {

class gameEngine;
class zuppDice;

class forcer : public zk::Component {
public:
    // --- the dome and the floor under the die ---
    std::vector<zk::GameObject*> m_kupu;    ///< the dome's parts (tag "kupu"), sharing one pivot
    zk::Vec3 m_kupureset{0};                ///< the dome's rest position
    zk::Vec3 m_kuputarget{0};               ///< the dome's pressed position: 0.1 lower
    zk::GameObject* m_bottomCollider = nullptr;  ///< the floor the die lies on
    zk::Vec3 m_bCreset{0};                  ///< the floor's rest position
    zk::Vec3 m_bCtarget{0};                 ///< the floor's pressed position: 0.05 lower
    bool moveBottomDown = false;            ///< held down: dome and floor sink
    float speed = 50;                       ///< rate of the dome's movement

    // --- the throw ---
    bool canPress = false;       ///< the player may press the dome
    bool waitingForDice = false; ///< the result time-out is armed
    float timeLeft = 8;          ///< game seconds left before the time-out

    // --- scene content ---
    zk::GameObject* m_dice = nullptr;                    ///< the die (rigid body and zuppDice)
    zk::GameObject* m_diceNumberTextureTarget = nullptr; ///< 3D text showing the result

    // --- companions, found at scene start ---
    gameEngine* m_gameEngine = nullptr;
    zuppDice* m_zuppDice = nullptr;

    void start() override;
    /// Time-out, dome movement, then the player's presses on the dome.
    void update() override;

    /// A press whose ray hit `obj`.
    void checkDOWNtarget(zk::GameObject* obj);
    /// A release whose ray hit `obj`.
    void checkUPtarget(zk::GameObject* obj);
    /// The press of the dome for a computer team.
    zk::Routine simulateClick();
    /// Disarms the result time-out.
    void stopDiceTimer() { waitingForDice = false; }

private:
    PressGate m_press;  // presses on the UI never reach the dome
    void runTimeOut(float dt);
    void moveDome(float dt);
    void handlePointer();
    void launch();
    void cancel();
    void wakeDie();
    zk::RigidBody* dieBody() const;
};

}  // namespace zarnok
