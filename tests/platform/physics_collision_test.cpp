// Contacts: collision callbacks, switched-off colliders, and materials.
#include <cmath>

#include "platform/physics_fixture.h"

using namespace zk;
using namespace zk::testing;

namespace {

struct PhysicsContact : PhysicsTest {
    GameObject* floor = nullptr;
    GameObject* die = nullptr;
    CollisionLog* floorLog = nullptr;
    CollisionLog* dieLog = nullptr;

    /// A box whose bottom face starts `drop` above the floor.
    void dropBox(float drop) {
        build([&](Scene& s) {
            floor = makeFloor(s);
            floorLog = floor->addComponent<CollisionLog>();
            die = makeBox(s, "die", {0, drop + 0.125f, 0});
            dieLog = die->addComponent<CollisionLog>();
        });
    }
};

}  // namespace

class PhysicsCollisionEnter : public PhysicsContact, public ::testing::WithParamInterface<float> {};

TEST_P(PhysicsCollisionEnter, FiresOnceOnBothSidesWithTheImpactVelocity) {
    float drop = GetParam();
    float impact = std::sqrt(2 * 9.81f * drop);
    dropBox(drop);
    engine.runGameSeconds(drop + 2);  // falls, lands, lies in contact for a long while

    ASSERT_EQ(dieLog->hits.size(), 1u);
    ASSERT_EQ(floorLog->hits.size(), 1u);
    const Collision& onDie = dieLog->hits[0];
    const Collision& onFloor = floorLog->hits[0];
    EXPECT_EQ(onDie.gameObject, floor);
    EXPECT_EQ(onFloor.gameObject, die);
    // The floor comes up at the die as fast as the die came down.
    EXPECT_NEAR(onDie.relativeVelocity.y, impact, 0.05f * impact + 0.05f);
    EXPECT_NEAR(onDie.relativeVelocity.x, 0.f, 1e-3f);
    EXPECT_EQ(onFloor.relativeVelocity, -onDie.relativeVelocity);
    EXPECT_NEAR(onDie.point.y, 0.f, impact * 0.02f);  // within one step's travel of the floor
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsCollisionEnter, ::testing::Values(0.5f, 1.25f, 3.f));

TEST_F(PhysicsContact, EveryBounceIsANewContact) {
    build([&](Scene& s) {
        floor = makeFloor(s);
        floor->getComponent<Collider>()->material().bounciness = 1;
        die = makeBall(s, "ball", {0, 1.1f, 0});
        die->getComponent<Collider>()->material().bounciness = 0.8f;
        dieLog = die->addComponent<CollisionLog>();
    });
    engine.runGameSeconds(3);
    ASSERT_GE(dieLog->hits.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        // Each landing is slower than the one before, by about the bounciness.
        float ratio = dieLog->hits[i].relativeVelocity.y / dieLog->hits[i - 1].relativeVelocity.y;
        EXPECT_NEAR(ratio, 0.8f, 0.08f) << "bounce " << i;
    }
}

enum class SwitchedOff { FloorCollider, FloorObject, BoxCollider };

class PhysicsSwitchedOff : public PhysicsContact, public ::testing::WithParamInterface<SwitchedOff> {};

TEST_P(PhysicsSwitchedOff, TakesPartInNoContact) {
    dropBox(0.5f);
    switch (GetParam()) {
        case SwitchedOff::FloorCollider: floor->getComponent<Collider>()->setEnabled(false); break;
        case SwitchedOff::FloorObject: floor->setActive(false); break;
        case SwitchedOff::BoxCollider: die->getComponent<Collider>()->setEnabled(false); break;
    }
    engine.runGameSeconds(1);
    EXPECT_LT(die->position().y, -1.f);  // straight through
    EXPECT_TRUE(dieLog->hits.empty());
    EXPECT_TRUE(floorLog->hits.empty());
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsSwitchedOff,
                         ::testing::Values(SwitchedOff::FloorCollider, SwitchedOff::FloorObject,
                                           SwitchedOff::BoxCollider));

TEST_F(PhysicsContact, AColliderSwitchedBackOnCollidesAgain) {
    dropBox(1.f);
    Collider* c = floor->getComponent<Collider>();
    c->setEnabled(false);
    engine.step(5);
    c->setEnabled(true);
    engine.runGameSeconds(2);
    EXPECT_NEAR(die->position().y, 0.125f, 0.01f);
    EXPECT_EQ(dieLog->hits.size(), 1u);
}

namespace {

/// Highest point of the first bounce of a ball dropped from 1 m onto a floor
/// of bounciness 1, with the ball's own bounciness set once it is in the world.
struct PhysicsBounce : PhysicsTest {
    GameObject* plain = nullptr;
    GameObject* bouncy = nullptr;
    void drop(float bounciness) {
        build([&](Scene& s) {
            makeFloor(s)->getComponent<Collider>()->material().bounciness = 1;
            plain = makeBall(s, "plain", {-1, 1.1f, 0});
            bouncy = makeBall(s, "bouncy", {1, 1.1f, 0});
        });
        engine.step();  // falling already: the change has to reach the live body
        bouncy->getComponent<Collider>()->material().bounciness = bounciness;
    }
    /// Highest bottom point after the first landing.
    static float apexAfterBounce(HeadlessEngine& e, GameObject* ball) {
        bool landed = false;
        float apex = 0;
        for (int i = 0; i < 150; ++i) {
            e.step();
            float bottom = ball->position().y - 0.1f;
            if (bottom < 0.01f) landed = true;
            if (landed) apex = std::max(apex, bottom);
        }
        return apex;
    }
};

}  // namespace

class PhysicsBounciness : public PhysicsBounce, public ::testing::WithParamInterface<float> {};

TEST_P(PhysicsBounciness, OfTheOwnCopyChangesThatBallsBounceOnly) {
    float e = GetParam();
    drop(e);
    float apex = apexAfterBounce(engine, bouncy);
    // The rebound keeps e of the speed: e squared of the height.
    EXPECT_NEAR(apex, e * e * 1.f, 0.06f);
    EXPECT_EQ(plain->getComponent<Collider>()->sharedMaterial(), Collider::defaultMaterial());
    EXPECT_EQ(Collider::defaultMaterial()->bounciness, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsBounciness, ::testing::Values(0.3f, 0.6f, 0.9f));

TEST_F(PhysicsBounce, ABallWithTheSharedDefaultMaterialDoesNotBounce) {
    drop(0.9f);
    // Both balls fall together; only the one with its own bouncy copy comes back up.
    EXPECT_LT(apexAfterBounce(engine, plain), 0.02f);
}

TEST_F(PhysicsContact, FrictionOfTheMaterialsDecidesASlide) {
    GameObject* grippy = nullptr;
    build([&](Scene& s) {
        floor = makeFloor(s);
        floor->getComponent<Collider>()->material().friction = 1;
        die = makeBox(s, "slick", {0, 0.125f, 0});
        die->getComponent<Collider>()->material().friction = 0;
        grippy = makeBox(s, "grippy", {0, 0.125f, 2});
        grippy->getComponent<Collider>()->material().friction = 1;
    });
    die->getComponent<RigidBody>()->setVelocity({2, 0, 0});
    grippy->getComponent<RigidBody>()->setVelocity({2, 0, 0});
    engine.runGameSeconds(1);
    EXPECT_NEAR(die->position().x, 2.f, 0.05f);
    EXPECT_LT(grippy->position().x, 0.5f);
}
