#pragma once
// A small world for physics tests: a headless engine that runs exactly one
// fixed step per frame, a scene built by the test, and helpers for the usual
// bodies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/collider.h"
#include "platform/collision.h"
#include "platform/headless/headless_engine.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"

namespace zk::testing {

/// Keeps every collision its object is told of.
struct CollisionLog : Component {
    std::vector<Collision> hits;
    void onCollisionEnter(const Collision& c) override { hits.push_back(c); }
};

/// Static floor whose top face is at y = 0.
inline GameObject* makeFloor(Scene& s, const std::string& name = "floor") {
    GameObject* o = s.createObject(name);
    o->setPosition({0, -0.5f, 0});
    o->addComponent<BoxCollider>()->setSize({20, 1, 20});
    return o;
}

/// A box with a body, `edge` on each side.
inline GameObject* makeBox(Scene& s, const std::string& name, Vec3 at, float edge = 0.25f, float mass = 0.3f) {
    GameObject* o = s.createObject(name);
    o->setPosition(at);
    o->addComponent<BoxCollider>()->setSize(Vec3(edge));
    o->addComponent<RigidBody>()->setMass(mass);
    return o;
}

inline GameObject* makeBall(Scene& s, const std::string& name, Vec3 at, float radius = 0.1f, float mass = 0.3f) {
    GameObject* o = s.createObject(name);
    o->setPosition(at);
    o->addComponent<SphereCollider>()->setRadius(radius);
    o->addComponent<RigidBody>()->setMass(mass);
    return o;
}

/// One fixed step (0.02 s) per frame, so tests count steps exactly.
inline HeadlessOptions stepPerFrame() {
    HeadlessOptions o;
    o.frameSeconds = 0.02f;
    return o;
}

struct PhysicsTest : ::testing::Test {
    HeadlessEngine engine{stepPerFrame()};
    Scene* scene = nullptr;

    void build(std::function<void(Scene&)> fn) {
        engine.scenes().registerScene("physics", std::move(fn));
        scene = engine.start("physics");
    }
    /// Runs frames until `done` holds or `seconds` of game time passed; false on time-out.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            if (done()) return true;
            engine.step();
        }
        return done();
    }
};

}  // namespace zk::testing
