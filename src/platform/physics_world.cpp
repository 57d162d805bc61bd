#include "platform/physics_world.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/collider.h"
#include "platform/collision.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics_bullet.h"
#include "platform/rigid_body.h"

namespace zk {

/// Everything physics knows of one object: its body, its colliders and the
/// Bullet objects made from them.
struct PhysicsWorld::Entry {
    GameObject* object = nullptr;
    RigidBody* body = nullptr;
    std::vector<Collider*> colliders;  // registered, in registration order

    std::unique_ptr<btRigidBody> rb;                          // while `body` is registered
    std::unique_ptr<btCompoundShape> compound;                // a body of several parts
    std::vector<std::unique_ptr<btCollisionObject>> statics;  // one per collider when there is no body
    std::vector<Collider*> parts;  // collider of each static, or of each part of the body's shape

    // The object's pose as the world last saw it; a difference is the game moving it.
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};

    Vec3 contactVelocity{0};  // this step's velocity before contacts, for collision callbacks
};

namespace {

/// Bullet's default pools hold 4096 contacts and 4096 pair algorithms, ~4 MB
/// written through up front; a board game has a few dozen bodies. Past a
/// pool Bullet allocates one by one, with the same results.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{smallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape emptyShape;  // the shape of a body without enabled colliders

    std::vector<std::unique_ptr<Entry>> entries;  // registration order: steps stay deterministic
    std::unordered_map<GameObject*, Entry*> byObject;
    std::set<std::pair<GameObject*, GameObject*>> touching;  // pairs in contact after the last step

    Vec3 gravity{0, -9.81f, 0};
    float deactivationTime = 2;
};

namespace {

Vec3 absScale(const GameObject* o) { return glm::abs(o->lossyScale()); }

btTransform partOffset(const Collider* c, const Vec3& scale) {
    return btTransform(btQuaternion::getIdentity(), bt::vec(c->center() * scale));
}

std::pair<GameObject*, GameObject*> pairKey(GameObject* a, GameObject* b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

void dispatchCollision(GameObject* self, const Collision& c) {
    if (self->isDestroyed() || !self->activeInHierarchy()) return;
    // Indices: a callback may add components.
    const auto& comps = self->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* k = comps[i].get();
        if (k->enabled() && self->activeInHierarchy()) k->onCollisionEnter(c);
    }
}

/// The closest hit, with the part of a compound shape it hit.
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int part = -1;
    const GameObject* ignore = nullptr;  ///< its colliders let the ray through
    const GameObject* (*ownerOf)(const btCollisionObject*) = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !ignore || !obj || ownerOf(obj) != ignore;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Rays longer than this lose too much precision in single floats.
constexpr float kLongestRay = 1e5f;

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { impl_->world.setGravity(bt::vec(impl_->gravity)); }

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : impl_->entries) {
        teardown(*e);
        for (Collider* c : e->colliders) {
            c->world_ = nullptr;
            c->shape_.reset();
        }
        if (e->body) {
            e->body->world_ = nullptr;
            e->body->body_ = nullptr;
        }
    }
    impl_->entries.clear();
}

// --- settings ---

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->gravity = g;
    impl_->world.setGravity(bt::vec(g));  // bodies without gravity keep theirs (BT_DISABLE_WORLD_GRAVITY)
}

float PhysicsWorld::deactivationTime() const { return impl_->deactivationTime; }

void PhysicsWorld::setDeactivationTime(float seconds) { impl_->deactivationTime = std::max(0.f, seconds); }

// --- registration ---

PhysicsWorld::Entry& PhysicsWorld::entryFor(GameObject* obj) {
    auto it = impl_->byObject.find(obj);
    if (it != impl_->byObject.end()) return *it->second;
    auto e = std::make_unique<Entry>();
    e->object = obj;
    Entry* raw = e.get();
    impl_->entries.push_back(std::move(e));
    impl_->byObject[obj] = raw;
    return *raw;
}

void PhysicsWorld::dropIfEmpty(Entry& e) {
    if (e.body || !e.colliders.empty()) {
        rebuild(e);
        return;
    }
    teardown(e);
    GameObject* obj = e.object;
    for (auto it = impl_->touching.begin(); it != impl_->touching.end();)
        it = (it->first == obj || it->second == obj) ? impl_->touching.erase(it) : std::next(it);
    impl_->byObject.erase(obj);
    auto& v = impl_->entries;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const std::unique_ptr<Entry>& p) { return p.get() == &e; }),
            v.end());
}

void PhysicsWorld::add(Collider* c) {
    if (c->world_) return;
    Entry& e = entryFor(c->gameObject());
    e.colliders.push_back(c);
    c->world_ = this;
    rebuild(e);
}

void PhysicsWorld::remove(Collider* c) {
    if (c->world_ != this) return;
    auto it = impl_->byObject.find(c->gameObject());
    c->world_ = nullptr;
    if (it == impl_->byObject.end()) return;
    Entry& e = *it->second;
    // Nothing of Bullet's may point at the shape when it goes.
    teardown(e);
    e.colliders.erase(std::remove(e.colliders.begin(), e.colliders.end(), c), e.colliders.end());
    c->shape_.reset();
    dropIfEmpty(e);
}

void PhysicsWorld::add(RigidBody* b) {
    if (b->world_) return;
    Entry& e = entryFor(b->gameObject());
    if (e.body) {
        log("A second RigidBody on " + e.object->name() + " is ignored");
        return;
    }
    teardown(e);
    e.body = b;
    b->world_ = this;
    btRigidBody::btRigidBodyConstructionInfo info(b->mass_, nullptr, &impl_->emptyShape);
    e.rb = std::make_unique<btRigidBody>(info);
    b->body_ = e.rb.get();
    e.rb->setLinearVelocity(bt::vec(b->startVelocity_));
    e.rb->setAngularVelocity(bt::vec(b->startAngularVelocity_));
    rebuild(e);
}

void PhysicsWorld::remove(RigidBody* b) {
    if (b->world_ != this) return;
    auto it = impl_->byObject.find(b->gameObject());
    b->world_ = nullptr;
    b->body_ = nullptr;
    // Coming back later it starts at rest, as a new body.
    b->startVelocity_ = b->startAngularVelocity_ = Vec3(0);
    b->hasMove_ = false;
    if (it == impl_->byObject.end()) return;
    Entry& e = *it->second;
    teardown(e);
    e.rb.reset();
    e.body = nullptr;
    dropIfEmpty(e);
}

void PhysicsWorld::rebuild(GameObject* obj) {
    auto it = impl_->byObject.find(obj);
    if (it != impl_->byObject.end()) rebuild(*it->second);
}

void PhysicsWorld::objectDestroyed(GameObject* obj) {
    // The object's components have left already (onDestroy); forget its contacts too.
    for (auto it = impl_->touching.begin(); it != impl_->touching.end();)
        it = (it->first == obj || it->second == obj) ? impl_->touching.erase(it) : std::next(it);
}

// --- building Bullet's objects ---

void PhysicsWorld::teardown(Entry& e) {
    auto& w = impl_->world;
    if (e.rb && e.rb->isInWorld()) w.removeRigidBody(e.rb.get());
    if (e.rb) e.rb->setCollisionShape(&impl_->emptyShape);
    for (auto& s : e.statics) w.removeCollisionObject(s.get());
    e.statics.clear();
    e.compound.reset();
    e.parts.clear();
}

void PhysicsWorld::rebuild(Entry& e) {
    teardown(e);
    GameObject* o = e.object;
    e.position = o->position();
    e.rotation = o->rotation();
    e.scale = absScale(o);
    btTransform pose = bt::pose(e.position, e.rotation);
    for (Collider* c : e.colliders) c->shape_ = c->makeShape(e.scale);

    if (!e.body) {
        for (Collider* c : e.colliders) {
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(c->shape_.get());
            obj->setWorldTransform(pose * partOffset(c, e.scale));
            obj->setUserPointer(&e);
            obj->setUserIndex(static_cast<int>(e.parts.size()));
            impl_->world.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            e.parts.push_back(c);
            e.statics.push_back(std::move(obj));
        }
        pushMaterials(e);
        return;
    }

    RigidBody& b = *e.body;
    btRigidBody& rb = *e.rb;
    for (Collider* c : e.colliders) {
        if (c->isConcave() && !b.kinematic_) {
            log("A MeshCollider cannot be part of a moving body: " + o->name());
            continue;
        }
        e.parts.push_back(c);
    }
    btCollisionShape* shape = &impl_->emptyShape;
    if (e.parts.size() == 1 && e.parts[0]->center() == Vec3(0)) {
        shape = e.parts[0]->shape_.get();
    } else if (!e.parts.empty()) {
        e.compound = std::make_unique<btCompoundShape>();
        for (Collider* c : e.parts) e.compound->addChildShape(partOffset(c, e.scale), c->shape_.get());
        shape = e.compound.get();
    }
    rb.setCollisionShape(shape);
    if (b.kinematic_) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        if (shape != &impl_->emptyShape) shape->calculateLocalInertia(b.mass_, inertia);
        rb.setMassProps(b.mass_, inertia);
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    rb.setCenterOfMassTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    rb.setUserPointer(&e);
    rb.setUserIndex(-1);
    int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
    if (b.kinematic_) {
        group = btBroadphaseProxy::StaticFilter;
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    }
    if (e.parts.empty()) group = mask = 0;  // moves, but no contact and no ray finds it
    impl_->world.addRigidBody(&rb, group, mask);
    if (b.kinematic_)
        rb.forceActivationState(DISABLE_DEACTIVATION);
    else if (rb.getActivationState() == DISABLE_DEACTIVATION)
        rb.forceActivationState(ACTIVE_TAG);
    b.pushSettings();  // after adding: adding resets a body's gravity
    b.clampSpin();
    pushMaterials(e);
}

void PhysicsWorld::pushMaterials(Entry& e) {
    for (size_t i = 0; i < e.statics.size(); ++i) {
        const PhysicsMaterial& m = *e.parts[i]->sharedMaterial();
        e.statics[i]->setRestitution(m.bounciness);
        e.statics[i]->setFriction(m.friction);
    }
    if (e.rb) {
        // A body has one surface: its first collider's.
        const PhysicsMaterial& m = e.parts.empty() ? *Collider::defaultMaterial() : *e.parts[0]->sharedMaterial();
        e.rb->setRestitution(m.bounciness);
        e.rb->setFriction(m.friction);
    }
}

// --- following the game's objects ---

void PhysicsWorld::place(Entry& e, const Vec3& p, const Quat& r) {
    btTransform pose = bt::pose(p, r);
    if (e.rb) {
        if (e.body->kinematic_) {
            // Its pose of the last step stays in the interpolation transform, so
            // the step gives it the velocity of the whole move.
            e.rb->setWorldTransform(pose);
        } else {
            e.rb->setCenterOfMassTransform(pose);  // also turns the inertia with the body
            e.rb->activate();
        }
        if (e.rb->isInWorld()) impl_->world.updateSingleAabb(e.rb.get());
    }
    for (size_t i = 0; i < e.statics.size(); ++i) {
        e.statics[i]->setWorldTransform(pose * partOffset(e.parts[i], e.scale));
        impl_->world.updateSingleAabb(e.statics[i].get());
    }
    e.position = p;
    e.rotation = r;
}

void PhysicsWorld::syncTransforms() {
    // Indices: a rebuild never adds or removes entries, but stay safe anyway.
    for (size_t i = 0; i < impl_->entries.size(); ++i) {
        Entry& e = *impl_->entries[i];
        GameObject* o = e.object;
        if (absScale(o) != e.scale) {
            rebuild(e);
            continue;
        }
        Vec3 p = o->position();
        Quat r = o->rotation();
        if (p != e.position || r != e.rotation) place(e, p, r);
    }
}

// --- stepping ---

void PhysicsWorld::step(float dt) {
    if (!(dt > 0)) return;
    syncTransforms();
    for (auto& ep : impl_->entries) {
        Entry& e = *ep;
        pushMaterials(e);
        if (!e.body) {
            e.contactVelocity = Vec3(0);
            continue;
        }
        RigidBody& b = *e.body;
        if (b.hasMove_) {
            b.hasMove_ = false;
            e.object->setPosition(b.moveTarget_);
            place(e, e.object->position(), e.object->rotation());
        }
        b.clampSpin();
        // The velocity this step meets contacts with: now, plus this step's gravity.
        Vec3 v = bt::vec(e.rb->getLinearVelocity());
        if (!b.kinematic_ && b.useGravity_ && e.rb->isActive()) v += impl_->gravity * dt;
        e.contactVelocity = v;
    }

    gDeactivationTime = impl_->deactivationTime;
    impl_->world.stepSimulation(dt, 1, dt);

    for (auto& ep : impl_->entries) {
        Entry& e = *ep;
        if (!e.body) continue;
        if (e.body->kinematic_) {
            e.contactVelocity = bt::vec(e.rb->getLinearVelocity());
            continue;
        }
        e.body->clampSpin();
        const btTransform& t = e.rb->getWorldTransform();
        GameObject* o = e.object;
        o->setPosition(bt::vec(t.getOrigin()));
        o->setRotation(bt::quat(t.getRotation()));
        // What the object reads back, so only a later write by the game counts as a move.
        e.position = o->position();
        e.rotation = o->rotation();
    }
    collectContacts();
}

void PhysicsWorld::collectContacts() {
    struct Started {
        GameObject* a;
        GameObject* b;
        Vec3 va, vb, point;
    };
    std::vector<Started> started;
    std::set<std::pair<GameObject*, GameObject*>> now;
    btCollisionDispatcher& d = impl_->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        auto* ea = static_cast<Entry*>(m->getBody0()->getUserPointer());
        auto* eb = static_cast<Entry*>(m->getBody1()->getUserPointer());
        if (!ea || !eb || ea == eb) continue;
        auto key = pairKey(ea->object, eb->object);
        if (!now.insert(key).second || impl_->touching.count(key)) continue;
        started.push_back({ea->object, eb->object, ea->contactVelocity, eb->contactVelocity,
                           bt::vec(m->getContactPoint(0).getPositionWorldOnB())});
    }
    impl_->touching.swap(now);
    // Callbacks last: they may switch colliders and bodies, which rebuilds Bullet's objects.
    for (const Started& s : started) {
        dispatchCollision(s.a, Collision{s.b, s.vb - s.va, s.point});
        dispatchCollision(s.b, Collision{s.a, s.va - s.vb, s.point});
    }
}

// --- queries ---

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           const GameObject* ignore) {
    float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0)) return false;
    syncTransforms();
    float reach = std::min(maxDistance, kLongestRay);
    Vec3 end = origin + direction / len * reach;
    btVector3 from = bt::vec(origin), to = bt::vec(end);
    ClosestHit cb(from, to);
    cb.ignore = ignore;
    cb.ownerOf = [](const btCollisionObject* o) -> const GameObject* {
        const auto* e = static_cast<const Entry*>(o->getUserPointer());
        return e ? e->object : nullptr;
    };
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const btCollisionObject* obj = cb.m_collisionObject;
    auto* e = static_cast<Entry*>(obj->getUserPointer());
    hit = RaycastHit{};
    hit.gameObject = e->object;
    hit.rigidBody = e->body;
    int index = obj->getUserIndex() >= 0 ? obj->getUserIndex() : (e->compound ? cb.part : 0);
    if (index >= 0 && index < static_cast<int>(e->parts.size())) hit.collider = e->parts[static_cast<size_t>(index)];
    hit.point = bt::vec(cb.m_hitPointWorld);
    hit.normal = bt::vec(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * reach;
    return true;
}

// --- finding the world ---

PhysicsWorld& physics() {
    Engine& e = engine();
    if (auto* w = e.module<PhysicsWorld>()) return *w;
    return *e.addModule(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* findPhysics() {
    Engine* e = Engine::current();
    return e ? e->module<PhysicsWorld>() : nullptr;
}

}  // namespace zk
