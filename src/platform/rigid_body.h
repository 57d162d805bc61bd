#pragma once
/// A rigid body: gives its object mass, motion under gravity, forces and
/// contacts. Its shape is the object's colliders (see collider.h); a body with
/// no enabled collider moves but touches nothing. Its centre of mass is the
/// object's origin; with one centred collider its inertia is that shape's,
/// with several (or an offset one) that of their bounding box.
///
/// Forces, torques and velocity changes act at once on the body's velocity
/// (a Force acts for exactly one fixed step: its impulse is F x 0.02 s).
/// The angular speed is held at maxAngularVelocity (7 rad/s unless set), as
/// common engines do: after every torque and velocity write, before each step
/// and after it, so it never runs faster, not even inside a step.
///
/// A sleeping body reports exactly zero velocity; a force, an impulse, a
/// velocity write or a teleport wakes it. Until the body is in the physics
/// world (its scene built, object active) velocity writes are kept for its
/// start and forces are ignored.
#include "platform/component.h"
#include "platform/math.h"

class btRigidBody;

namespace zk {

class PhysicsWorld;

enum class ForceMode {
    Force,           ///< newtons, for one fixed step: dv = F / m x dt
    Acceleration,    ///< m/s², for one fixed step, mass ignored: dv = a x dt
    Impulse,         ///< newton-seconds: dv = J / m
    VelocityChange,  ///< m/s, mass ignored: dv = v
};

class RigidBody : public Cloneable<RigidBody> {
public:
    RigidBody() = default;
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    // --- mass and kind ---
    float mass() const { return mass_; }
    void setMass(float kg);
    /// Moved only by the game (transform writes, movePosition), pushes moving bodies.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);

    // --- motion (world axes; angular in radians per second) ---
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// A torque about the body's own axes.
    void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// Puts the body at `position` at the next physics step (a kinematic body
    /// gets the velocity of that move and pushes what it meets).
    void movePosition(const Vec3& position);

    // --- damping: per fixed step the velocity is divided by 1 + drag x dt ---
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);

    // --- sleeping ---
    bool isSleeping() const;
    void wakeUp();
    /// Below both speeds for PhysicsWorld::deactivationTime() the body falls asleep.
    void setSleepThresholds(float linear, float angular);
    float linearSleepThreshold() const { return linearSleep_; }
    float angularSleepThreshold() const { return angularSleep_; }

    // --- continuous collision detection, for small fast bodies ---
    /// Sweeps a sphere of this radius whenever the body moves more than
    /// motionThreshold in a step, so it cannot pass through thin walls or
    /// meshes; 0 switches it off (the default).
    void setContinuousCollision(float motionThreshold, float sweptSphereRadius);
    float ccdMotionThreshold() const { return ccdThreshold_; }
    float ccdSweptSphereRadius() const { return ccdRadius_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    /// Pushes mass-free settings to the Bullet body (damping, sleep, CCD, gravity).
    void pushSettings();
    void clampSpin();

    float mass_ = 1;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float maxAngularVelocity_ = 7;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float linearSleep_ = 0.8f;  // Bullet's defaults
    float angularSleep_ = 1.0f;
    float ccdThreshold_ = 0;
    float ccdRadius_ = 0;
    Vec3 startVelocity_{0};
    Vec3 startAngularVelocity_{0};
    bool hasMove_ = false;
    Vec3 moveTarget_{0};

    PhysicsWorld* world_ = nullptr;
    btRigidBody* body_ = nullptr;  // owned by the world while registered
};

}  // namespace zk
