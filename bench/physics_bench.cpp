// Fixed steps per second of the physics world with a die bouncing around a
// closed box of lively walls: the cost the die's flight adds to a frame.
#include <benchmark/benchmark.h>

#include "platform/collider.h"
#include "platform/headless/headless_engine.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"

using namespace zk;

namespace {

void wall(Scene& s, Vec3 at, Vec3 size) {
    GameObject* o = s.createObject("wall");
    o->setPosition(at);
    auto* c = o->addComponent<BoxCollider>();
    c->setSize(size);
    c->material() = {1.f, 1.f};
}

RigidBody* buildDieInABox(Scene& s) {
    const float half = 0.75f, t = 0.1f;  // inner half width, wall thickness
    wall(s, {0, -t / 2, 0}, {2 * half, t, 2 * half});
    wall(s, {0, 2 * half + t / 2, 0}, {2 * half, t, 2 * half});
    wall(s, {-half - t / 2, half, 0}, {t, 2 * half, 2 * half});
    wall(s, {half + t / 2, half, 0}, {t, 2 * half, 2 * half});
    wall(s, {0, half, -half - t / 2}, {2 * half, 2 * half, t});
    wall(s, {0, half, half + t / 2}, {2 * half, 2 * half, t});

    GameObject* die = s.createObject("die");
    die->setPosition({0, 0.3f, 0});
    auto* box = die->addComponent<BoxCollider>();
    box->setSize(Vec3(0.25f));
    box->material() = {0.9f, 0.8f};
    auto* body = die->addComponent<RigidBody>();
    body->setMass(0.3f);
    body->setContinuousCollision(0.25f * 0.25f, 0.4f * 0.25f);
    body->setSleepThresholds(0.15f, 0.3f);
    return body;
}

void BM_PhysicsStepDieInABox(benchmark::State& state) {
    HeadlessEngine engine;
    RigidBody* die = nullptr;
    engine.scenes().registerScene("box", [&](Scene& s) { die = buildDieInABox(s); });
    engine.start("box");
    PhysicsWorld& world = physics();
    world.setDeactivationTime(0.5f);
    long steps = 0;
    for (auto _ : state) {
        // Keep it flying: a throw whenever it has nearly settled.
        if (glm::length(die->velocity()) < 0.5f) {
            die->addForce({3, 112.5f, 2});
            die->addRelativeTorque({999, 724, 0});
        }
        world.step(0.02f);
        ++steps;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsStepDieInABox);

}  // namespace
