/*
 * Keeps a body's settings on the component and mirrors them into a Bullet body while the physics
 * world holds one. Setters store their value first, then push it or have the world rebuild the
 * object, so a change made before registration is not lost. Velocity reads and writes fall back to
 * the start velocities while body_ is null. Forces and torques become velocity changes at once
 * instead of going through Bullet's force accumulator.
 */
#include "platform/rigid_body.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_bullet.h"
#include "platform/physics_world.h"

namespace zk {

namespace {

float fixedDt() { return currentTime().fixedDeltaTime; }

/// Bullet scales velocity by (1 - damping)^dt each step; ours divides it by
/// 1 + drag x dt, as common engines do.
float bulletDamping(float drag) {
    if (drag <= 0) return 0;
    float dt = fixedDt();
    // Solves (1 - damping)^dt = 1 / (1 + drag x dt) for damping. With drag 1 and dt 0.02 the
    // damping is about 0.628, and 0.372^0.02 gives back 1 / 1.02 per step.
    return 1 - std::pow(1 / (1 + drag * dt), 1 / dt);
}

}  // namespace

// The copy starts unregistered: world_, body_ and a pending move keep their defaults. The other
// body's current velocities become its start velocities.
RigidBody::RigidBody(const RigidBody& other)
    : Cloneable<RigidBody>(other),
      mass_(other.mass_),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      linearSleep_(other.linearSleep_),
      angularSleep_(other.angularSleep_),
      ccdThreshold_(other.ccdThreshold_),
      ccdRadius_(other.ccdRadius_),
      startVelocity_(other.velocity()),
      startAngularVelocity_(other.angularVelocity()) {}

RigidBody::~RigidBody() {
    // The world must not keep a pointer to a destroyed component.
    if (world_) world_->remove(this);
}

// --- registration ---

void RigidBody::onEnable() {
    if (Engine::current()) physics().add(this);
}

void RigidBody::onDisable() {
    if (world_) world_->remove(this);
}

void RigidBody::onDestroy() {
    if (world_) world_->remove(this);
}

void RigidBody::pushSettings() {
    if (!body_) return;
    body_->setDamping(bulletDamping(drag_), bulletDamping(angularDrag_));
    body_->setSleepingThresholds(linearSleep_, angularSleep_);
    body_->setCcdMotionThreshold(ccdThreshold_);
    body_->setCcdSweptSphereRadius(ccdRadius_);
    int flags = body_->getFlags();
    if (useGravity_) {
        body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        // Reads world_, so a non-null body_ requires a non-null world_.
        body_->setGravity(bt::vec(world_->gravity()));
    } else {
        body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        // The flag only stops the world from assigning its gravity; the value already stored in
        // the body must be zeroed too.
        body_->setGravity(btVector3(0, 0, 0));
    }
}

// --- mass and kind ---

void RigidBody::setMass(float kg) {
    // Bullet treats mass 0 as static, so zero and negative masses become a tiny positive one.
    mass_ = kg > 0 ? kg : 1e-7f;
    if (world_) world_->rebuild(gameObject());
}

void RigidBody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    if (world_) world_->rebuild(gameObject());
}

void RigidBody::setUseGravity(bool on) {
    useGravity_ = on;
    pushSettings();
}

// --- motion ---

Vec3 RigidBody::velocity() const {
    if (!body_) return startVelocity_;
    if (isSleeping()) return Vec3(0);
    return bt::vec(body_->getLinearVelocity());
}

Vec3 RigidBody::angularVelocity() const {
    if (!body_) return startAngularVelocity_;
    if (isSleeping()) return Vec3(0);
    return bt::vec(body_->getAngularVelocity());
}

void RigidBody::setVelocity(const Vec3& v) {
    if (!body_) {
        startVelocity_ = v;
        return;
    }
    // Writing zero does not wake a sleeping body; only a real motion does.
    if (v != Vec3(0)) body_->activate(true);
    body_->setLinearVelocity(bt::vec(v));
}

void RigidBody::setAngularVelocity(const Vec3& w) {
    if (!body_) {
        float len = glm::length(w);
        // Scales the length and keeps the axis: with limit 7, (0, 14, 0) becomes (0, 7, 0).
        startAngularVelocity_ = len > maxAngularVelocity_ ? w * (maxAngularVelocity_ / len) : w;
        return;
    }
    if (w != Vec3(0)) body_->activate(true);
    body_->setAngularVelocity(bt::vec(w));
    clampSpin();
}

void RigidBody::setMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::max(0.f, radiansPerSecond);
    clampSpin();
}

void RigidBody::clampSpin() {
    if (!body_) return;
    btVector3 w = body_->getAngularVelocity();
    btScalar len = w.length();
    // The limit is never negative, so len is above zero here and the division is defined.
    if (len > maxAngularVelocity_) body_->setAngularVelocity(w * (maxAngularVelocity_ / len));
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    if (!body_ || kinematic_) return;
    btVector3 f = bt::vec(force);
    btScalar invMass = body_->getInvMass();
    btVector3 dv;
    switch (mode) {
        // 10 N on 2 kg with a 0.02 s step adds 0.1 m/s. Calls made before the same step add up.
        case ForceMode::Force: dv = f * invMass * fixedDt(); break;
        case ForceMode::Acceleration: dv = f * fixedDt(); break;
        case ForceMode::Impulse: dv = f * invMass; break;
        case ForceMode::VelocityChange: dv = f; break;
    }
    // Bullet does not move a sleeping body, so the new velocity would have no effect without this.
    body_->activate(true);
    body_->setLinearVelocity(body_->getLinearVelocity() + dv);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
    if (!body_ || kinematic_) return;
    btVector3 t = bt::vec(torque);
    // The world-space tensor matches the torque, which is in world axes; it turns the same torque
    // into different spins about different axes.
    const btMatrix3x3& invInertia = body_->getInvInertiaTensorWorld();
    btVector3 dw;
    switch (mode) {
        case ForceMode::Force: dw = invInertia * t * fixedDt(); break;
        case ForceMode::Acceleration: dw = t * fixedDt(); break;
        case ForceMode::Impulse: dw = invInertia * t; break;
        case ForceMode::VelocityChange: dw = t; break;
    }
    body_->activate(true);
    body_->setAngularVelocity(body_->getAngularVelocity() + dw);
    // Held here, not only after the step: inside the step the body would turn at the unclamped speed.
    clampSpin();
}

void RigidBody::addRelativeTorque(const Vec3& torque, ForceMode mode) {
    if (!body_) return;
    // The basis rotates the torque from body axes to the world axes addTorque expects.
    addTorque(bt::vec(body_->getWorldTransform().getBasis() * bt::vec(torque)), mode);
}

void RigidBody::movePosition(const Vec3& position) {
    // Only records the target; a second call before the step replaces the first.
    hasMove_ = true;
    moveTarget_ = position;
}

// --- damping ---

void RigidBody::setDrag(float d) {
    drag_ = std::max(0.f, d);
    pushSettings();
}

void RigidBody::setAngularDrag(float d) {
    angularDrag_ = std::max(0.f, d);
    pushSettings();
}

// --- sleeping ---

bool RigidBody::isSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::wakeUp() {
    if (body_) body_->activate(true);
}

void RigidBody::setSleepThresholds(float linear, float angular) {
    linearSleep_ = linear;
    angularSleep_ = angular;
    pushSettings();
}

void RigidBody::setContinuousCollision(float motionThreshold, float sweptSphereRadius) {
    ccdThreshold_ = std::max(0.f, motionThreshold);
    ccdRadius_ = std::max(0.f, sweptSphereRadius);
    pushSettings();
}

}  // namespace zk
