// Cost of one frame of the loop with a few hundred objects, each with a
// component that runs per frame and per step, plus tweens and sequences.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_engine.h"

using namespace zk;

namespace {

struct Spinner : Component {
    float angle = 0;
    void update() override {
        angle += time().deltaTime;
        // Only this writes the transform; what fixedUpdate adds to angle shows at the next update.
        gameObject()->setLocalEulerAngles({0, angle, 0});
    }
    void fixedUpdate() override { angle += 0.001f; }
};

// Never returns: each pass nudges the object, then suspends at co_await, so the routine stays live
// for the whole measurement.
Routine bob(GameObject* o) {
    for (;;) {
        o->translate({0, 0.01f, 0});
        co_await waitSeconds(0.1f);
    }
}

void buildBusyScene(Scene& s, int objects) {
    GameObject* root = s.createObject("root");
    for (int i = 0; i < objects; ++i) {
        // i = 0, 4, 8 and so on get a null parent: of 100 objects, 25 do and 75 go under root.
        GameObject* o = s.createObject("o" + std::to_string(i), i % 4 ? root : nullptr);
        o->setTag(i % 2 ? "b_pawns" : "b_nodes");
        o->addComponent<Spinner>();
    }
}

void BM_FrameWithObjects(benchmark::State& state) {
    HeadlessEngine e;
    const int n = static_cast<int>(state.range(0));
    e.scenes().registerScene("busy", [n](Scene& s) { buildBusyScene(s, n); });
    Scene* s = e.start("busy");
    time().timeScale = 2;
    int k = 0;
    for (auto& o : s->objects()) {
        // Keeps entries 0, 10, 20 and so on, so about a tenth of the objects carry a routine and a
        // tween.
        if (k++ % 10) continue;
        startRoutine(o->getComponent<Spinner>(), bob(o.get()));
        tweens().move(o.get(), {1, 2, 3}, 1e6f);
    }
    for (auto _ : state) e.step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FindWithTag(benchmark::State& state) {
    HeadlessEngine e;
    e.scenes().registerScene("busy", [](Scene& s) { buildBusyScene(s, 300); });
    e.start("busy");
    std::vector<GameObject*> out;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later passes time the search and not repeated
        // allocation; without it the results would pile up.
        out.clear();
        e.scenes().active()->findWithTag("b_pawns", out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FindWithTag)->Unit(benchmark::kMicrosecond);

}  // namespace
