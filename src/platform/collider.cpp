/*
 * Builds the Bullet shapes for colliders and keeps them in step with the physics world. Enabling a
 * collider adds it to the world, and a change of size or centre makes the world rebuild the whole
 * object, since colliders on one object can share a body. Shapes are made from a world scale whose
 * values are already absolute. Bullet holds plain pointers to shapes and mesh data, so a collider
 * must leave the world before either is freed.
 */
#include "platform/collider.h"

#include <algorithm>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics_bullet.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"

namespace zk {

// --- Collider ---

Collider::Collider() : material_(defaultMaterial()) {}

// A private material is duplicated so the two colliders stay independent, while a shared one stays
// shared. World and shape are not copied; the copy gets its own when it is enabled.
Collider::Collider(const Collider& other)
    : Component(other),
      center_(other.center_),
      material_(other.ownMaterial_ ? std::make_shared<PhysicsMaterial>(*other.material_) : other.material_),
      ownMaterial_(other.ownMaterial_) {}

Collider::~Collider() { leaveWorld(); }

PhysicsWorld* Collider::leaveWorld() {
    // Read before remove() so the caller still has the world to rejoin afterwards.
    PhysicsWorld* w = world_;
    if (w) w->remove(this);
    // Freed only after remove(), because the world's objects use this shape.
    shape_.reset();
    return w;
}

void Collider::joinWorld(PhysicsWorld& w) { w.add(this); }

const std::shared_ptr<PhysicsMaterial>& Collider::defaultMaterial() {
    static const std::shared_ptr<PhysicsMaterial> m = std::make_shared<PhysicsMaterial>();
    return m;
}

PhysicsMaterial& Collider::material() {
    // Copies once; later calls return the same private material until setSharedMaterial() replaces
    // it.
    if (!ownMaterial_) {
        material_ = std::make_shared<PhysicsMaterial>(*material_);
        ownMaterial_ = true;
    }
    return *material_;
}

void Collider::setSharedMaterial(std::shared_ptr<PhysicsMaterial> m) {
    material_ = m ? std::move(m) : defaultMaterial();
    ownMaterial_ = false;
}

void Collider::setCenter(const Vec3& c) {
    center_ = c;
    shapeChanged();
}

RigidBody* Collider::attachedRigidBody() const {
    // A disabled body counts as none, which leaves the collider static.
    auto* rb = gameObject() ? gameObject()->getComponent<RigidBody>() : nullptr;
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Collider::shapeChanged() {
    // Outside a world there is nothing to rebuild; the new values are used when the shape is next
    // made.
    if (world_) world_->rebuild(gameObject());
}

void Collider::onEnable() {
    if (Engine::current()) physics().add(this);
}

void Collider::onDisable() {
    if (world_) world_->remove(this);
}

void Collider::onDestroy() {
    if (world_) world_->remove(this);
}

// --- shapes ---

namespace {

// Bullet's default collision margin; thinner shapes take a smaller one.
constexpr float kMargin = 0.04f;

float largest(float a, float b) { return std::max(a, b); }

}  // namespace

void BoxCollider::setSize(const Vec3& s) {
    size_ = s;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) {
    // Bullet takes half extents: size 2 at scale 3 gives 3. The absolute value lets a negative
    // size work like a positive one.
    Vec3 half = glm::abs(size_) * scale * 0.5f;
    auto box = std::make_unique<btBoxShape>(bt::vec(half));
    // btBoxShape keeps its margin inside the box: the box stays its full size.
    float thinnest = std::min({half.x, half.y, half.z});
    // A box 0.02 thick has a half extent of 0.01, less than the default margin, so its margin
    // becomes 0.005.
    if (thinnest < kMargin) box->setMargin(thinnest * 0.5f);
    return box;
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) {
    float s = largest(scale.x, largest(scale.y, scale.z));
    return std::make_unique<btSphereShape>(std::fabs(radius_) * s);
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // Keeps the axis a valid index, as makeShape() uses it to pick components of the scale.
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) {
    float along = scale[direction_];
    // The two axes other than direction_: for Y (1) these are 2 and 0.
    float across = largest(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    // With radius 0.5, height 2 and scale 1 the straight part is 1. A height below twice the
    // radius leaves 0, which is a sphere.
    float r = std::fabs(radius_) * across;
    // Bullet's height is the straight part between the two caps.
    float straight = std::max(0.f, std::fabs(height_) * along - 2 * r);
    switch (direction_) {
        case X: return std::make_unique<btCapsuleShapeX>(r, straight);
        case Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
        default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

MeshCollider::MeshCollider() = default;

MeshCollider::MeshCollider(const MeshCollider& other)
    : Cloneable<MeshCollider, Collider>(other), vertices_(other.vertices_), indices_(other.indices_) {}

// Members of this class are destroyed before ~Collider() runs, so leaving the world there would
// come after the tree was freed.
MeshCollider::~MeshCollider() {
    // The world's objects and our scaled shape point into the tree: they go first.
    leaveWorld();
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    // Out of the world while the old tree goes, back in with the new one.
    PhysicsWorld* w = leaveWorld();
    // The tree points into mesh_, so it goes first.
    tree_.reset();
    mesh_.reset();
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // A collider that was not registered stays out and builds its tree when it next joins.
    if (w) joinWorld(*w);
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale) {
    // The tree is costly to build, so it is kept unscaled and reused whenever only the scale
    // changes.
    if (!tree_) {
        mesh_ = std::make_unique<btTriangleMesh>();
        size_t n = vertices_.size();
        // Leftover indices that do not fill a triangle are ignored: 7 indices give two triangles.
        for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
            uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
            if (a >= n || b >= n || c >= n) {
                log("MeshCollider: triangle index out of range, triangle skipped");
                continue;
            }
            mesh_->addTriangle(bt::vec(vertices_[a]), bt::vec(vertices_[b]), bt::vec(vertices_[c]));
        }
        // No tree is built over zero triangles. An empty shape stands in, and tree_ stays null, so
        // the next call goes through the indices again.
        if (mesh_->getNumTriangles() == 0) {
            mesh_.reset();
            return std::make_unique<btEmptyShape>();
        }
        tree_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
    }
    // The wrapper applies the scale and refers to tree_ without owning it, so tree_ must outlive
    // the returned shape.
    return std::make_unique<btScaledBvhTriangleMeshShape>(tree_.get(), bt::vec(scale));
}

}  // namespace zk
