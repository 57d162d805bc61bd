/*
 * Runs the game one frame at a time and gives the rest of the code free functions that reach the
 * running engine through one global pointer. A frame applies pending scene changes, sets the
 * clock, starts new components, runs the fixed steps, then updates, tweens, routines, invokes,
 * late updates and rendering. Destroyed objects are flushed near the end, after the passes over
 * components. That order is a contract: each stage may rely on what the earlier ones did.
 */
#include "platform/engine.h"

#include <algorithm>
#include <chrono>

#include "platform/zk_assert.h"

namespace zk {

namespace {
Engine* g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

Engine::Engine() : scenes_(this) {
    ZK_ASSERT(!g_current && "one engine at a time");
    g_current = this;
    // The tweens keep a pointer to this engine's own clock, so the engine must stay where it was
    // built.
    tweens_.setClock(&time_);
}

Engine::~Engine() {
    // Runs while the global pointer is still set, so code called during the teardown can use the
    // free functions.
    shutdown();
    if (g_current == this) g_current = nullptr;
}

void Engine::shutdown() {
    if (shutDown_) return;
    // Set before the work, so a second call, such as the destructor's after an explicit shutdown,
    // does nothing.
    shutDown_ = true;
    // Scenes go first, while the routines, invokes, tweens and modules that objectDestroyed() uses
    // are still there.
    scenes_.unloadAll();
    routines_.clear();
    invokes_.clear();
    tweens_.stopAll();
    modules_.clear();
    prefs_.close();
}

uint32_t Engine::ticksMs() const {
    using namespace std::chrono;
    // The 32-bit count wraps after about 49.7 days; the unsigned difference of two readings stays
    // right across one wrap.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

template <class Fn>
void Engine::forEachComponent(Fn&& fn) {
    // Indices, not iterators: a call may add objects or components.
    for (Scene* s : scenes_.all()) {
        const auto& objs = s->objects();
        // The size is read again on each turn, so objects added during the pass are visited in it
        // too.
        for (size_t i = 0; i < objs.size(); ++i) {
            GameObject* o = objs[i].get();
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            const auto& comps = o->components();
            for (size_t k = 0; k < comps.size(); ++k) {
                Component* c = comps[k].get();
                // Activity is tested again for each component, because an earlier one may have
                // just switched the object off.
                if (c->enabled() && o->activeInHierarchy()) fn(c);
            }
        }
    }
}

template <class Fn>
void Engine::forEachModule(Fn&& fn) {
    // Indices: a module may be added lazily while others run (first use of audio or physics).
    for (size_t i = 0; i < modules_.size(); ++i) fn(*modules_[i]);
}

void Engine::callStarts() {
    forEachComponent([](Component* c) {
        if (c->started_ || !c->awoken_) return;
        // Marked before the call, so start() can't run twice. Components added after this pass
        // wait for a later frame's, and the `started_` tests keep them out of the updates until
        // then.
        c->started_ = true;
        c->start();
    });
}

void Engine::frame(float realSeconds) {
    g_current = this;
    scenes_.applyPending();

    time_.frameCount++;
    time_.unscaledDeltaTime = realSeconds;
    time_.unscaledTime += realSeconds;
    // The cap applies before the scale: with a maximum of 0.1, a 0.5 s frame at scale 2 gives 0.2
    // s of game time, while unscaledTime still moves on by 0.5. A negative scale counts as 0.
    time_.deltaTime = std::min(realSeconds, time_.maximumDeltaTime) * std::max(0.f, time_.timeScale);
    time_.time += time_.deltaTime;

    forEachModule([this](EngineModule& m) { m.beginFrame(*this); });
    callStarts();

    // The whole simulation advances in fixed steps of game time.
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    // With steps of 0.02, a frame of 0.05 runs two and carries 0.01 over to the next. The small
    // tolerance lets a sum that rounding left just short still count as a full step.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // Code in a fixed step reads the step's length as deltaTime; the frame's own value is put
        // back after each step, ready for update().
        time_.deltaTime = time_.fixedDeltaTime;
        forEachComponent([](Component* c) {
            if (c->started_) c->fixedUpdate();
        });
        // Modules step after every fixedUpdate(), so they work on what the components set in this
        // same step.
        forEachModule([this](EngineModule& m) { m.fixedStep(*this, time_.fixedDeltaTime); });
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }

    forEachComponent([](Component* c) {
        if (c->started_) c->update();
    });
    // Tweens first: a sequence that waited as long as its tween ran finds it
    // at its end value (a pawn's last step done before the move reads where it stands).
    tweens_.advance(time_);
    routines_.resume(time_);
    invokes_.run(time_);
    forEachComponent([](Component* c) {
        if (c->started_) c->lateUpdate();
    });
    forEachModule([this](EngineModule& m) { m.render(*this); });
    scenes_.flushDestroyed();
    forEachModule([this](EngineModule& m) { m.endFrame(*this); });
}

// Ends routines only; invokes and tweens are left alone here, unlike in objectDestroyed().
void Engine::objectDeactivated(GameObject* obj) { routines_.stopAll(obj); }

void Engine::objectDestroyed(GameObject* obj) {
    routines_.stopAll(obj);
    // Routines may belong to the object or to one of its components, so both are stopped; invokes
    // are kept by component, tweens by object.
    for (auto& c : obj->components()) {
        routines_.stopAll(c.get());
        invokes_.cancelAll(c.get());
    }
    tweens_.stopAll(obj);
    forEachModule([obj](EngineModule& m) { m.objectDestroyed(obj); });
}

// --- free functions ---

Engine& engine() {
    ZK_ASSERT(g_current && "no engine is running");
    return *g_current;
}
Time& time() { return engine().time(); }
// Unlike time(), usable with no engine running: it then gives a clock that stays at its defaults.
const Time& currentTime() {
    static const Time still;
    return g_current ? g_current->time() : still;
}
Random& random() { return engine().random(); }
Prefs& prefs() { return engine().prefs(); }
SceneManager& scenes() { return engine().scenes(); }
Tweens& tweens() { return engine().tweens(); }

RoutineId startRoutine(Component* owner, Routine r) { return engine().routines().start(owner, std::move(r), time()); }
void stopRoutine(RoutineId id) { engine().routines().stop(id); }
void stopAllRoutines(Component* owner) { engine().routines().stopAll(owner); }

void invoke(Component* owner, std::string name, float delay, std::function<void()> fn) {
    // The 0 is the repeat rate, which invokeRepeating() fills with its own.
    engine().invokes().add(owner, std::move(name), delay, 0, std::move(fn), time());
}
void invokeRepeating(Component* owner, std::string name, float delay, float rate, std::function<void()> fn) {
    engine().invokes().add(owner, std::move(name), delay, rate, std::move(fn), time());
}
void cancelInvoke(Component* owner, std::string_view name) { engine().invokes().cancel(owner, name); }
void cancelInvoke(Component* owner) { engine().invokes().cancelAll(owner); }
bool isInvoking(Component* owner, std::string_view name) { return engine().invokes().isInvoking(owner, name); }

GameObject* find(std::string_view name) { return scenes().find(name); }
std::vector<GameObject*> findWithTag(std::string_view tag) { return scenes().findWithTag(tag); }
void destroy(GameObject* obj) {
    // Null, or an object in no scene, is ignored.
    if (obj && obj->scene()) obj->scene()->destroy(obj);
}
void keepAcrossLoads(GameObject* obj) { scenes().keepAcrossLoads(obj); }

}  // namespace zk
