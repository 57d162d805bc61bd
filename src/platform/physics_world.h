#pragma once
/// The physics world: rigid bodies and colliders on Bullet, stepped once per
/// fixed step of game time (none while the time scale is 0).
///
/// Each fixed step, after every component's fixedUpdate:
///   1. objects the game moved (transform writes, RigidBody::movePosition)
///      are moved in the world; static and kinematic colliders follow their
///      objects this way, moving bodies are teleported (and woken);
///   2. one Bullet step of dt;
///   3. moving bodies write their world position and rotation back to their
///      objects (scale stays the object's; it is baked into the shapes);
///   4. onCollisionEnter goes to every active, enabled component of both
///      objects of each pair that started touching in this step.
///
/// Ray casts see enabled colliders on active objects, at their objects'
/// current places (also ones moved in this frame, before any step).
///
/// Bodies and colliders register themselves when enabled on an active object
/// of a built scene and leave when disabled or destroyed; the world is found
/// (and added to the engine on first use) through physics().
#include <limits>
#include <memory>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/ray.h"

namespace zk {

class Collider;
class GameObject;
class RigidBody;

/// What a ray cast hit.
struct RaycastHit {
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;  ///< the body the collider belongs to, if any
    Vec3 point{0};                   ///< where the ray met the surface, world space
    Vec3 normal{0};                  ///< the surface normal there
    float distance = 0;              ///< from the ray's origin to point
};

class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // --- settings ---
    /// (0, -9.81, 0) unless set.
    Vec3 gravity() const;
    void setGravity(const Vec3& g);
    /// Seconds a body must stay below its sleeping thresholds before it falls
    /// asleep; 2 unless set, 0 never sleeps. Bullet keeps this in a global
    /// (gDeactivationTime); each world sets it before its own steps.
    float deactivationTime() const;
    void setDeactivationTime(float seconds);

    // --- queries ---
    /// The closest enabled collider on an active object along the ray, at most
    /// maxDistance from origin, passing through the colliders of `ignore`.
    /// `direction` need not be unit length.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 const GameObject* ignore = nullptr);
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit, const GameObject* ignore = nullptr) {
        return raycast(ray.origin, ray.direction, maxDistance, hit, ignore);
    }
    bool raycast(const Ray& ray, RaycastHit& hit) {
        return raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(), hit);
    }

    // --- stepping ---
    /// One step of dt seconds (the frame loop calls it through fixedStep).
    void step(float dt);
    /// Moves what the game moved into the world now; steps and ray casts do it themselves.
    void syncTransforms();

    // EngineModule
    void fixedStep(Engine&, float dt) override { step(dt); }
    void objectDestroyed(GameObject* obj) override;

private:
    friend class Collider;
    friend class RigidBody;
    struct Entry;
    struct Impl;

    // Registration, by the components themselves.
    void add(Collider* c);
    void remove(Collider* c);
    void add(RigidBody* b);
    void remove(RigidBody* b);
    /// Shapes, mass or kind of the object's physics changed: build it again.
    void rebuild(GameObject* obj);

    Entry& entryFor(GameObject* obj);
    void dropIfEmpty(Entry& e);
    void rebuild(Entry& e);
    void teardown(Entry& e);
    void place(Entry& e, const Vec3& p, const Quat& r);
    void pushMaterials(Entry& e);
    void collectContacts();

    std::unique_ptr<Impl> impl_;
};

/// The running engine's physics world. The first call adds one to the engine
/// (HeadlessEngine and the game do not add it themselves), so colliders can
/// register in their onEnable while a scene is being built.
PhysicsWorld& physics();
/// The running engine's physics world, or null when it has none (never adds one).
PhysicsWorld* findPhysics();

}  // namespace zk
