#pragma once
/// Colliders: the shapes physics sees, for contacts and for ray casts.
///
/// A collider on an object that has an enabled RigidBody is part of that
/// body (several colliders on one object make one compound body); without
/// one it is static and follows its object wherever the game moves it.
/// Only colliders on the same object as the body join it. Sizes are in the
/// object's own units: the object's world scale applies (a sphere or a
/// capsule's radius takes the largest scale across it).
///
/// Switched off (setEnabled(false)), or on an inactive object, a collider
/// takes part in no contact and no ray cast.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class btBvhTriangleMeshShape;
class btCollisionShape;
class btTriangleMesh;

namespace zk {

class PhysicsWorld;
class RigidBody;

/// How a surface bounces and grips. Two touching surfaces combine by
/// multiplying (Bullet's rule, where other engines average): bounciness a x b,
/// friction a x b. A floor with bounciness and friction 1 passes the other
/// surface's values through unchanged.
struct PhysicsMaterial {
    float bounciness = 0;  ///< 0 no bounce .. 1 all of the speed back
    float friction = 0.6f;
};

class Collider : public Component {
public:
    ~Collider() override;

    // --- placement ---
    /// Offset of the shape from the object's origin, in the object's axes and units.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);

    // --- material ---
    /// This collider's own material: the first call copies the shared one, so
    /// changes affect this collider only. They count from the next physics
    /// step on, the first moment they can matter.
    PhysicsMaterial& material();
    /// The material in use: shared with other colliders until material() was
    /// called; changes to a shared material affect every collider using it.
    const std::shared_ptr<PhysicsMaterial>& sharedMaterial() const { return material_; }
    /// Uses `m`, shared with whoever else holds it; null: the default material.
    void setSharedMaterial(std::shared_ptr<PhysicsMaterial> m);
    /// The material every collider starts with (bounciness 0, friction 0.6).
    static const std::shared_ptr<PhysicsMaterial>& defaultMaterial();

    // --- belonging ---
    /// The enabled RigidBody on this object, if any.
    RigidBody* attachedRigidBody() const;
    /// In the physics world now (enabled, on an active object of a built scene).
    bool isRegistered() const { return world_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    Collider();
    Collider(const Collider& other);
    /// The shape's size changed: the world builds it again.
    void shapeChanged();
    /// Leaves the physics world (before dropping data the world's shapes use)
    /// and returns the world it was in, if any.
    PhysicsWorld* leaveWorld();
    /// Comes back into a world after leaveWorld().
    void joinWorld(PhysicsWorld& w);

private:
    friend class PhysicsWorld;
    /// A Bullet shape of this collider at a world scale (absolute values), its centre not applied.
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) = 0;
    /// Concave shapes (meshes) cannot be part of a moving body.
    virtual bool isConcave() const { return false; }

    Vec3 center_{0};
    std::shared_ptr<PhysicsMaterial> material_;
    bool ownMaterial_ = false;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;  // built by the world at registration
};

/// A box of `size` (edge lengths along the object's axes).
class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);

private:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;
    Vec3 size_{1};
};

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

private:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;
    float radius_ = 0.5f;
};

/// A capsule along one of the object's axes: `height` is the whole length,
/// end caps included (at least twice the radius).
class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    /// 0: along x, 1: along y, 2: along z.
    int direction() const { return direction_; }
    void setDirection(int axis);

private:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = Y;
};

/// A static triangle mesh (floors, the dome): never part of a moving body,
/// only of a kinematic one. Triangles face either way.
class MeshCollider : public Cloneable<MeshCollider, Collider> {
public:
    MeshCollider();
    MeshCollider(const MeshCollider& other);
    ~MeshCollider() override;

    /// Three indices per triangle into `vertices` (object space).
    void setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;
    bool isConcave() const override { return true; }

    std::vector<Vec3> vertices_;
    std::vector<uint32_t> indices_;
    // The unscaled mesh and its tree, built once per mesh; scales wrap it.
    std::unique_ptr<btTriangleMesh> mesh_;
    std::unique_ptr<btBvhTriangleMeshShape> tree_;
};

}  // namespace zk
