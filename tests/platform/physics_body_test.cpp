// Rigid bodies: falling, resting, sleeping, forces in every mode, the spin limit,
// kinematic moves, and the order components come in.
#include <cmath>

#include "platform/physics_fixture.h"

using namespace zk;
using namespace zk::testing;

namespace {

struct PhysicsBody : PhysicsTest {
    GameObject* die = nullptr;
    RigidBody* body = nullptr;
    // The height is that of the box's centre. The box is 0.25 on each side, so it lies on the
    // floor at y = 0.125, and a height of 0.125 starts it in contact.
    void dropDie(float height = 2) {
        build([&](Scene& s) {
            makeFloor(s);
            die = makeBox(s, "die", {0, height, 0});
        });
        // Looked up only after build, because the die does not exist until the scene has started.
        body = die->getComponent<RigidBody>();
    }
};

/// Game seconds from the drop until the die sleeps, in a fresh engine.
float secondsToSleep(float deactivationTime) {
    HeadlessEngine engine(stepPerFrame());
    RigidBody* body = nullptr;
    engine.scenes().registerScene("drop", [&](Scene& s) {
        makeFloor(s);
        body = makeBox(s, "die", {0, 1, 0})->getComponent<RigidBody>();
    });
    engine.start("drop");
    physics().setDeactivationTime(deactivationTime);
    double start = time().time;
    // The cap of 1000 steps is 20 s of game time. A body that never sleeps ends the loop there and
    // returns about 20 instead of hanging the test.
    for (int i = 0; i < 1000 && !body->isSleeping(); ++i) engine.step();
    return static_cast<float>(time().time - start);
}

}  // namespace

TEST_F(PhysicsBody, ADroppedBoxFallsComesToRestAndSleepsWithExactlyZeroVelocity) {
    dropDie();
    float fastestFall = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            // The condition is checked before each step, so it doubles as a sampler; falling is
            // negative y, hence the minimum.
            fastestFall = std::min(fastestFall, body->velocity().y);
            return body->isSleeping();
        },
        10));
    // The centre falls 2 - 0.125 = 1.875 m, which gives about 6.1 m/s; 5 leaves room for the fixed
    // steps.
    EXPECT_LT(fastestFall, -5.f);  // it really fell, about sqrt(2 g h)
    EXPECT_NEAR(die->position().y, 0.125f, 0.01f);
    EXPECT_NEAR(die->position().x, 0.f, 0.01f);
    // Exact on purpose: falling asleep must clear the velocities, not leave a small remainder.
    EXPECT_EQ(body->velocity(), Vec3(0));
    EXPECT_EQ(body->angularVelocity(), Vec3(0));
    // Asleep it stays put, frame after frame.
    Vec3 rest = die->position();
    engine.step(20);
    EXPECT_EQ(die->position(), rest);
    EXPECT_TRUE(body->isSleeping());
}

TEST(PhysicsSleep, WaitsTheWorldsDeactivationTime) {
    float quick = secondsToSleep(0.5f);
    float slow = secondsToSleep(3.0f);
    EXPECT_LT(quick, 2.f);
    // Both runs share the same fall and settling, so the difference leaves only the two waiting
    // times: 3.0 - 0.5 = 2.5 s. The tolerance is two and a half steps.
    EXPECT_NEAR(slow - quick, 2.5f, 0.05f);
}

TEST_F(PhysicsBody, AnImpulseWakesASleepingBodyAtOnce) {
    dropDie(0.5f);
    physics().setDeactivationTime(0.2f);
    ASSERT_TRUE(runUntil([&] { return body->isSleeping(); }, 5));
    body->addForce({0, 3, 0}, ForceMode::Impulse);
    EXPECT_FALSE(body->isSleeping());
    // Read before any step: the impulse acts at once, 3 / 0.3 kg = 10 m/s.
    EXPECT_NEAR(body->velocity().y, 10.f, 1e-4f);
    float before = die->position().y;
    engine.step(5);
    // Five steps are 0.1 s, so at nearly 10 m/s the die climbs almost 1 m; the 0.5 m asked for
    // leaves a wide margin.
    EXPECT_GT(die->position().y, before + 0.5f);
}

TEST_F(PhysicsBody, NothingMovesWhileTimeIsStopped) {
    dropDie();
    engine.step(10);
    Vec3 p = die->position();
    Vec3 v = body->velocity();
    // Makes sure the die is in mid-fall, at about 0.2 s x 9.81 = 1.96 m/s, or standing still later
    // would prove nothing.
    ASSERT_LT(v.y, -1.f);
    time().timeScale = 0;
    engine.step(60);
    EXPECT_EQ(die->position(), p);
    EXPECT_EQ(body->velocity(), v);
    time().timeScale = 1;
    engine.step();
    // Carries on from the kept velocity, so a single step is enough to move it down.
    EXPECT_LT(die->position().y, p.y);
}

struct ForceCase {
    ForceMode mode;
    float expectedDv;  // for a force of 10 on a 2 kg body over 0.02 s steps
};

class PhysicsForceMode : public PhysicsBody, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceMode, ChangesVelocityOnceByItsRule) {
    // No floor and no gravity, so the force is the only thing that changes the velocity. The mass
    // of 2 separates the modes that divide by mass from those that do not.
    build([&](Scene& s) { die = makeBox(s, "die", {0, 5, 0}, 0.25f, 2.f); });
    body = die->getComponent<RigidBody>();
    body->setUseGravity(false);
    body->addForce({0, 0, 10}, GetParam().mode);
    engine.step();
    EXPECT_NEAR(body->velocity().z, GetParam().expectedDv, 1e-5f);
    // A one-off: later steps add nothing.
    engine.step(5);
    EXPECT_NEAR(body->velocity().z, GetParam().expectedDv, 1e-5f);
    EXPECT_NEAR(body->velocity().y, 0.f, 1e-6f);
}

// Expected changes in order: 10 / 2 x 0.02 = 0.1, 10 x 0.02 = 0.2, 10 / 2 = 5, and 10 unchanged.
// Only the first two are scaled by the step length.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsForceMode,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.f / 2 * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 10.f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 10.f / 2},
                                           ForceCase{ForceMode::VelocityChange, 10.f}));

TEST_F(PhysicsBody, TheLaunchForceActsForExactlyOneStepAgainstGravity) {
    dropDie(0.125f);  // resting on the floor
    engine.step(3);
    // With no mode given it acts as a continuous force for the next step only: 7.5 up less 0.196
    // of gravity gives about 7.30. A second step of it would come out near 15.
    body->addForce({0, 112.5f, 0});  // the dome's throw
    engine.step();
    // 112.5 / 0.3 x 0.02 up, one step of gravity down.
    EXPECT_NEAR(body->velocity().y, 7.5f - 9.81f * 0.02f, 0.01f);
}

namespace {
/// Spins its body hard every fixed step, as the die does while it flies.
struct Spinner : Component {
    // Set by the test while the scene is built; it must be in place before the first fixed step,
    // which uses it unchecked.
    RigidBody* body = nullptr;
    float fastestRightAfterTorque = 0;
    void fixedUpdate() override {
        body->addRelativeTorque({999, 724, 0});
        // Read straight after the torque, before the step moves the body, so a limit applied only
        // at the end of a step would be caught here.
        fastestRightAfterTorque = std::max(fastestRightAfterTorque, glm::length(body->angularVelocity()));
    }
};
}  // namespace

class PhysicsSpinLimit : public PhysicsBody, public ::testing::WithParamInterface<float> {};

TEST_P(PhysicsSpinLimit, HoldsUnderAHugeTorqueAlsoInsideTheStep) {
    float limit = GetParam();
    Spinner* spinner = nullptr;
    build([&](Scene& s) {
        die = makeBox(s, "die", {0, 5, 0});
        body = die->getComponent<RigidBody>();
        body->setUseGravity(false);
        // Without drag nothing holds the spin below the limit, which the last check needs it to
        // reach.
        body->setAngularDrag(0);
        // The case of 7 sets nothing and so checks the default limit; 20 checks one that was set.
        if (limit != 7) body->setMaxAngularVelocity(limit);
        spinner = die->addComponent<Spinner>();
        spinner->body = body;
    });
    for (int i = 0; i < 20; ++i) {
        Quat before = die->rotation();
        engine.step();
        // The angle really turned is checked as well as the velocity, since a step could turn too
        // far and clamp the velocity afterwards. At a limit of 7 a step may turn 0.14 rad, at 20
        // it may turn 0.4.
        float turned = glm::radians(angleBetween(before, die->rotation()));
        ASSERT_LE(turned, limit * 0.02f + 1e-3f) << "step " << i;
        ASSERT_LE(glm::length(body->angularVelocity()), limit + 1e-4f);
    }
    EXPECT_LE(spinner->fastestRightAfterTorque, limit + 1e-4f);
    EXPECT_NEAR(glm::length(body->angularVelocity()), limit, 1e-3f);  // it does spin at the limit
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsSpinLimit, ::testing::Values(7.f, 20.f));

TEST_F(PhysicsBody, AKinematicMoveCarriesItsVelocity) {
    build([&](Scene& s) {
        die = makeBox(s, "lift", {0, 1, 0});
        body = die->getComponent<RigidBody>();
        body->setKinematic(true);
    });
    engine.step();
    // Only sets a target; the next step carries the body there, and its velocity is the distance
    // over the step, 0.1 / 0.02 = 5 m/s.
    body->movePosition({0.1f, 1, 0});
    EXPECT_EQ(die->position(), Vec3(0, 1, 0));  // not before the step
    engine.step();
    EXPECT_NEAR(die->position().x, 0.1f, 1e-6f);
    EXPECT_NEAR(body->velocity().x, 0.1f / 0.02f, 1e-3f);
    // That velocity must not carry the body past its target in later steps.
    engine.step(10);
    EXPECT_NEAR(die->position().x, 0.1f, 1e-6f);  // and gravity never moves it
    EXPECT_NEAR(die->position().y, 1.f, 1e-6f);
}

TEST_F(PhysicsBody, AMovingBodyFollowsItsObjectWhenTheGameMovesIt) {
    dropDie(0.125f);
    physics().setDeactivationTime(0.2f);
    // Asleep first, so that moving the object also has to wake the body.
    ASSERT_TRUE(runUntil([&] { return body->isSleeping(); }, 5));
    die->setPosition({3, 2, 0});
    die->setEulerAngles({0, 0, 90});
    engine.step();
    EXPECT_FALSE(body->isSleeping());
    EXPECT_NEAR(die->position().x, 3.f, 1e-4f);
    // One step of gravity lowers it by only about 4 mm, so the comparison has no margin.
    EXPECT_LT(die->position().y, 2.f);  // falling from its new place
    EXPECT_LT(angleBetween(die->rotation(), fromEuler({0, 0, 90})), 0.1f);
}

class PhysicsComponentOrder : public PhysicsBody, public ::testing::WithParamInterface<bool> {};

TEST_P(PhysicsComponentOrder, ACollidersBodyMayComeBeforeOrAfterIt) {
    bool colliderFirst = GetParam();
    build([&](Scene& s) {
        makeFloor(s);
        die = s.createObject("die");
        die->setPosition({0, 1, 0});
        // Exactly one of the two conditional lines adds the collider, before or after the body
        // depending on the parameter.
        if (colliderFirst) die->addComponent<BoxCollider>()->setSize(Vec3(0.25f));
        body = die->addComponent<RigidBody>();
        if (!colliderFirst) die->addComponent<BoxCollider>()->setSize(Vec3(0.25f));
    });
    engine.runGameSeconds(2);
    EXPECT_NEAR(die->position().y, 0.125f, 0.01f);  // fell and landed on the floor
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsComponentOrder, ::testing::Bool());

TEST_F(PhysicsBody, ABodyAddedToARunningSceneJoinsTheWorld) {
    build([&](Scene& s) { makeFloor(s); });
    engine.step();
    // Created after the scene has started, so the collider and body must register themselves as
    // they are added.
    die = scene->createObject("late");
    die->setPosition({0, 1, 0});
    die->addComponent<BoxCollider>()->setSize(Vec3(0.25f));
    body = die->addComponent<RigidBody>();
    engine.runGameSeconds(2);
    EXPECT_NEAR(die->position().y, 0.125f, 0.01f);
}

TEST_F(PhysicsBody, AScaledObjectRestsOnItsScaledShape) {
    build([&](Scene& s) {
        makeFloor(s);
        die = makeBox(s, "tall", {0, 2, 0}, 1.f);
        // Scaled after the collider and body were added. The box is then 3 high and rests with its
        // centre at 1.5; an unscaled shape would settle at 0.5.
        die->setLocalScale({1, 3, 1});
    });
    engine.runGameSeconds(3);
    EXPECT_NEAR(die->position().y, 1.5f, 0.02f);
    // Writing the simulated pose back to the object must leave its scale alone.
    EXPECT_EQ(die->localScale(), Vec3(1, 3, 1));
}

TEST_F(PhysicsBody, ACopyOfATemplateIsABodyOfItsOwn) {
    GameObject* templ = nullptr;
    build([&](Scene& s) {
        makeFloor(s);
        templ = makeBox(s, "template", {0, 1, 0});
        templ->getComponent<Collider>()->material().bounciness = 0.7f;
        templ->getComponent<RigidBody>()->setMaxAngularVelocity(5);
        // An inactive template stays out of the world, which is why its collider is not registered
        // and it never falls. The copy is switched on separately below.
        templ->setActive(false);
    });
    GameObject* copy = scene->instantiate(templ);
    copy->setActive(true);
    auto* copyCollider = copy->getComponent<Collider>();
    auto* templCollider = templ->getComponent<Collider>();
    EXPECT_TRUE(copyCollider->isRegistered());
    EXPECT_FALSE(templCollider->isRegistered());
    EXPECT_EQ(copy->getComponent<RigidBody>()->maxAngularVelocity(), 5.f);
    // The copy has a material of its own, with the template's values.
    EXPECT_EQ(copyCollider->material().bounciness, 0.7f);
    // Changes the copy after the values were seen to match, to show that the two do not share one
    // material.
    copyCollider->material().bounciness = 0.1f;
    EXPECT_EQ(templCollider->material().bounciness, 0.7f);
    engine.runGameSeconds(2);
    EXPECT_NEAR(copy->position().y, 0.125f, 0.01f);
    EXPECT_EQ(templ->position(), Vec3(0, 1, 0));
}

TEST_F(PhysicsBody, ComesToRestOnAMeshFloor) {
    build([&](Scene& s) {
        GameObject* ground = s.createObject("ground");
        // A flat 4 x 4 square at y = 0 made of two triangles. The die comes down across their
        // shared diagonal, so the inner edge must not disturb its rest.
        ground->addComponent<MeshCollider>()->setMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}},
                                                      {0, 1, 2, 0, 2, 3});
        die = makeBox(s, "die", {0.3f, 1, 0.2f});
    });
    body = die->getComponent<RigidBody>();
    engine.runGameSeconds(2);
    EXPECT_NEAR(die->position().y, 0.125f, 0.02f);
    // Asks only for near stillness, not for sleep.
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
}
