// Ray casts: reach, switched-off and inactive colliders, moved, scaled and
// offset shapes, every collider kind, and what a hit tells.
#include <cmath>
#include <functional>
#include <limits>

#include "platform/physics_fixture.h"

using namespace zk;
using namespace zk::testing;

namespace {

// Builds small scenes through the fixture, casts rays at them, mostly straight down, and checks
// what comes back. A scene callback stores the object under test in target, and hitsDown then
// counts a hit only when the ray reports that very object. Many tests change a collider or its
// object and cast again without calling engine.step(), so they also require such changes to reach
// the physics world at once. ReachCase and ShapeCase hold the rows of the two parameterised
// suites, one test per row.
const Vec3 kDown(0, -1, 0);

/// A unit box resting at the origin (top face at y = 0.5), seen from above.
struct PhysicsRay : PhysicsTest {
    GameObject* target = nullptr;
    // Sets target before shape runs, so shape may rely on it. The callback captures shape by
    // reference and must therefore run before build returns.
    void buildTarget(const std::function<void(GameObject*)>& shape) {
        build([&](Scene& s) {
            target = s.createObject("target");
            shape(target);
        });
    }
    void buildBox() {
        buildTarget([](GameObject* o) { o->addComponent<BoxCollider>(); });
    }
    bool castDown(Vec3 from, float maxDistance, RaycastHit& hit) {
        return physics().raycast(from, kDown, maxDistance, hit);
    }
    // The ray runs from y = 10 down to y = -90. A hit on some other object gives false just as a
    // miss does, so a test that needs to tell these apart has to use castDown.
    bool hitsDown(float x, float z = 0) {
        RaycastHit hit;
        return castDown({x, 10, z}, 100, hit) && hit.gameObject == target;
    }
};

}  // namespace

TEST_F(PhysicsRay, TellsTheObjectPointNormalAndDistance) {
    buildBox();
    RaycastHit hit;
    ASSERT_TRUE(physics().raycast(Vec3(0.2f, 5, 0.1f), Vec3(0, -3, 0), 10, hit));  // direction need not be unit
    EXPECT_EQ(hit.gameObject, target);
    EXPECT_EQ(hit.collider, target->getComponent<Collider>());
    // buildBox adds no RigidBody, and a collider without one leaves this null.
    EXPECT_EQ(hit.rigidBody, nullptr);
    // From y = 5 down to 0.5 is 4.5 world units. Counted in lengths of the direction, which is 3
    // long, it would be 1.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // x and z are off centre, so reporting the middle of the top face would fail here.
    EXPECT_NEAR(glm::length(hit.point - Vec3(0.2f, 0.5f, 0.1f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - Vec3(0, 1, 0)), 0.f, 1e-4f);
}

struct ReachCase {
    float maxDistance;
    bool hits;
};

class PhysicsRayReach : public PhysicsRay, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(PhysicsRayReach, EndsAtItsMaximumDistance) {
    buildBox();
    RaycastHit hit;
    EXPECT_EQ(castDown({0, 5, 0}, GetParam().maxDistance, hit), GetParam().hits);  // the top is 4.5 away
}

// 4.49 and 4.51 close in on the 4.5 from both sides but leave room for rounding, so a reach of
// exactly 4.5 is left open. Infinity has to work as an unlimited reach.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsRayReach,
                         ::testing::Values(ReachCase{4.4f, false}, ReachCase{4.49f, false}, ReachCase{4.51f, true},
                                           ReachCase{100, true},
                                           ReachCase{std::numeric_limits<float>::infinity(), true}));

// The second cast shows that the first one missed because of the switch and not because the scene
// was wrong.
TEST_F(PhysicsRay, MissesASwitchedOffColliderUntilItIsBack) {
    buildBox();
    auto* c = target->getComponent<Collider>();
    c->setEnabled(false);
    EXPECT_FALSE(hitsDown(0));
    c->setEnabled(true);
    EXPECT_TRUE(hitsDown(0));
}

TEST_F(PhysicsRay, MissesAColliderOnAnInactiveObject) {
    build([&](Scene& s) {
        GameObject* parent = s.createObject("parent");
        target = s.createObject("target", parent);
        target->addComponent<BoxCollider>();
        // Switched off while the scene is still being built, so the box starts out under an
        // inactive object and must become hittable when the parent is activated later.
        parent->setActive(false);
    });
    EXPECT_FALSE(hitsDown(0));
    target->parent()->setActive(true);
    EXPECT_TRUE(hitsDown(0));
}

TEST_F(PhysicsRay, FindsAMovedStaticColliderAtItsNewPlaceAtOnce) {
    buildBox();
    // Lets the box go through a step at the origin first, so that the move has to replace a place
    // the world already knows.
    engine.step();
    target->setPosition({10, 0, 0});  // no step in between
    EXPECT_FALSE(hitsDown(0));
    EXPECT_TRUE(hitsDown(10));
    // Unturned, the box ends at x = 10.5. The same ray is cast again after the turn, so only the
    // rotation can make it hit.
    EXPECT_FALSE(hitsDown(10.65f));
    target->setEulerAngles({0, 45, 0});  // turned: the corner now reaches out to 0.707
    EXPECT_TRUE(hitsDown(10.65f));
}

TEST_F(PhysicsRay, FindsAStaticColliderMovedWithItsParent) {
    build([&](Scene& s) {
        GameObject* parent = s.createObject("parent");
        target = s.createObject("target", parent);
        target->addComponent<BoxCollider>();
    });
    // The target's own local position stays as it was; its collider has to follow the world
    // transform.
    target->parent()->setPosition({0, 0, 5});
    EXPECT_FALSE(hitsDown(0, 0));
    EXPECT_TRUE(hitsDown(0, 5));
}

struct ShapeCase {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    std::function<void(GameObject*)> make;
    float x;  // a ray straight down at (x, 0)
    bool hits;
};

class PhysicsRayShape : public PhysicsRay, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PhysicsRayShape, MeetsTheShapeWhereItIs) {
    buildTarget(GetParam().make);
    EXPECT_EQ(hitsDown(GetParam().x), GetParam().hits);
}

namespace {
// The half width grows from 0.5 to 1.5, between the rays at 1.4 and 1.6.
void scaledBox(GameObject* o) {
    o->addComponent<BoxCollider>();
    o->setLocalScale({3, 1, 1});
}
void offsetBox(GameObject* o) { o->addComponent<BoxCollider>()->setCenter({2, 0, 0}); }
void sphere(GameObject* o) { o->addComponent<SphereCollider>()->setRadius(0.5f); }
// With these sizes the capsule reaches 1.5 along its axis but only 0.25 across it. A ray at x =
// 1.4 therefore hits for axis 0 and misses for 1 and 2.
void capsuleAlong(GameObject* o, int axis) {
    auto* c = o->addComponent<CapsuleCollider>();
    c->setRadius(0.25f);
    c->setHeight(3);
    c->setDirection(axis);
}
// Two triangles sharing a diagonal, flat at y = 0. By the right-hand rule their winding faces
// down, yet the rays from above are expected to hit.
void quad(GameObject* o) {
    o->addComponent<MeshCollider>()->setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3});
}
// Scaled after the mesh is set: the edge moves from x = 1 to 4, so the ray at 3.9 hits only if the
// scale reaches the mesh.
void scaledQuad(GameObject* o) {
    quad(o);
    o->setLocalScale({4, 1, 1});
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRayShape,
    ::testing::Values(ShapeCase{"BoxInside", [](GameObject* o) { o->addComponent<BoxCollider>(); }, 0.45f, true},
                      ShapeCase{"BoxOutside", [](GameObject* o) { o->addComponent<BoxCollider>(); }, 0.55f, false},
                      ShapeCase{"ScaledBoxInside", scaledBox, 1.4f, true},
                      ShapeCase{"ScaledBoxOutside", scaledBox, 1.6f, false},
                      ShapeCase{"OffsetBoxAtItsCentre", offsetBox, 2, true},
                      ShapeCase{"OffsetBoxAtTheOrigin", offsetBox, 0, false},
                      ShapeCase{"SphereInside", sphere, 0.45f, true},
                      ShapeCase{"SphereOutside", sphere, 0.55f, false},
                      ShapeCase{"CapsuleAlongXNearItsEnd", [](GameObject* o) { capsuleAlong(o, 0); }, 1.4f, true},
                      ShapeCase{"CapsuleAlongXPastItsEnd", [](GameObject* o) { capsuleAlong(o, 0); }, 1.6f, false},
                      ShapeCase{"CapsuleAlongYBeside", [](GameObject* o) { capsuleAlong(o, 1); }, 1.4f, false},
                      ShapeCase{"CapsuleAlongZBeside", [](GameObject* o) { capsuleAlong(o, 2); }, 1.4f, false},
                      ShapeCase{"MeshInside", quad, 0.9f, true},
                      ShapeCase{"MeshOutside", quad, 1.1f, false},
                      ShapeCase{"ScaledMeshInside", scaledQuad, 3.9f, true}),
    [](const ::testing::TestParamInfo<ShapeCase>& c) { return std::string(c.param.name); });

TEST_F(PhysicsRay, ACapsuleIsAsTallAsItsHeightCapsIncluded) {
    buildTarget([](GameObject* o) { capsuleAlong(o, 1); });
    RaycastHit hit;
    ASSERT_TRUE(castDown({0, 10, 0}, 100, hit));
    // If the height left out the caps, the top would be at 1.5 + 0.25 = 1.75.
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST_F(PhysicsRay, StopsAtTheNearestOfSeveral) {
    GameObject* upper = nullptr;
    build([&](Scene& s) {
        target = s.createObject("lower");
        target->addComponent<BoxCollider>();
        upper = s.createObject("upper");
        upper->setPosition({0, 3, 0});
        upper->addComponent<BoxCollider>();
    });
    RaycastHit hit;
    ASSERT_TRUE(castDown({0, 10, 0}, 100, hit));
    EXPECT_EQ(hit.gameObject, upper);
    // From below, the lower box comes first. The two casts expect different boxes, so a fixed
    // order such as that of creation cannot pass both.
    ASSERT_TRUE(physics().raycast({0, -10, 0}, {0, 1, 0}, 100, hit));
    EXPECT_EQ(hit.gameObject, target);
}

TEST_F(PhysicsRay, NamesThePartOfABodyItHit) {
    Collider* box = nullptr;
    Collider* ball = nullptr;
    build([&](Scene& s) {
        target = s.createObject("body");
        box = target->addComponent<BoxCollider>();
        auto* sc = target->addComponent<SphereCollider>();
        sc->setCenter({3, 0, 0});
        ball = sc;
        // Added after both colliders, so the body has to take up shapes that are already there.
        // Being kinematic, it does not fall.
        target->addComponent<RigidBody>()->setKinematic(true);
    });
    RaycastHit hit;
    ASSERT_TRUE(castDown({3, 10, 0}, 100, hit));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_EQ(hit.rigidBody, target->getComponent<RigidBody>());
    ASSERT_TRUE(castDown({0, 10, 0}, 100, hit));
    EXPECT_EQ(hit.collider, box);
}

TEST_F(PhysicsRay, MissesADestroyedObject) {
    buildBox();
    destroy(target);
    engine.step();
    RaycastHit hit;
    // Asks for no hit at all and does not look at target, which may no longer point to a live
    // object.
    EXPECT_FALSE(castDown({0, 10, 0}, 100, hit));
}

TEST_F(PhysicsRay, FindsAFallingBodyWhereItIsNow) {
    build([&](Scene& s) { target = makeBox(s, "die", {0, 5, 0}); });
    engine.step(30);
    RaycastHit hit;
    ASSERT_TRUE(castDown({0, 10, 0}, 100, hit));
    EXPECT_EQ(hit.gameObject, target);
    // The box's top is 0.125 above its position. The tolerance is a tenth of one step's fall, so a
    // result one step old would fail.
    EXPECT_NEAR(hit.point.y, target->position().y + 0.125f, 0.01f);  // a step moves it 0.1
}

TEST_F(PhysicsRay, FindsAMeshReplacedWhileInTheWorld) {
    buildTarget(quad);
    // The new mesh spans x from 4 to 6 at y = 1, so it shares no spot with the old one, and the
    // height of the hit tells which was met.
    target->getComponent<MeshCollider>()->setMesh({{4, 1, -1}, {6, 1, -1}, {6, 1, 1}, {4, 1, 1}}, {0, 1, 2, 0, 2, 3});
    EXPECT_FALSE(hitsDown(0));
    RaycastHit hit;
    ASSERT_TRUE(castDown({5, 10, 0}, 100, hit));
    EXPECT_NEAR(hit.point.y, 1.f, 1e-4f);
}

TEST_F(PhysicsRay, ResizedShapesAreFoundAtTheirNewSize) {
    buildBox();
    EXPECT_FALSE(hitsDown(1.5f));
    target->getComponent<BoxCollider>()->setSize({4, 1, 1});
    EXPECT_TRUE(hitsDown(1.5f));
    // Size and scale multiply: a width of 4 reaches x = 2, and half of that reaches only 1, short
    // of the ray at 1.5.
    target->setLocalScale({0.5f, 1, 1});
    EXPECT_FALSE(hitsDown(1.5f));
}
