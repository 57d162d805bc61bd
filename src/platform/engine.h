#pragma once
/// The engine: the frame loop and the services every component reaches.
///
/// One frame, in order:
///   scene loads -> input -> start() of new components -> fixed steps (each:
///   fixedUpdate, physics, collisions) -> update -> timed sequences ->
///   delayed calls -> tweens -> lateUpdate -> render -> deferred destroys.
///
/// One engine runs at a time; the free functions below reach it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/invoke.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace zk {

class Engine;

/// A backend that takes part in the frame: input, physics, audio, renderer.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void beginFrame(Engine&) {}
    /// One fixed step of game time, after every fixedUpdate.
    virtual void fixedStep(Engine&, float /*dt*/) {}
    virtual void render(Engine&) {}
    virtual void endFrame(Engine&) {}
    virtual void objectDestroyed(GameObject*) {}
};

class Engine : public SceneHost {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine() override;

    /// Runs one frame that took `realSeconds` of real time.
    void frame(float realSeconds);

    Time& time() { return time_; }
    Random& random() { return random_; }
    Prefs& prefs() { return prefs_; }
    SceneManager& scenes() { return scenes_; }
    Routines& routines() { return routines_; }
    Invokes& invokes() { return invokes_; }
    Tweens& tweens() { return tweens_; }

    /// Adds a backend; the engine owns it. Modules run in the order added.
    template <class T>
    T* addModule(std::unique_ptr<T> m) {
        T* raw = m.get();
        modules_.push_back(std::move(m));
        return raw;
    }
    template <class T>
    T* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    /// Milliseconds on the system's tick counter (the game re-seeds from it).
    virtual uint32_t ticksMs() const;

    // SceneHost
    void objectDeactivated(GameObject* obj) override;
    void objectDestroyed(GameObject* obj) override;

    static Engine* current();

protected:
    /// Tears the scenes down while the modules still exist.
    void shutdown();

private:
    template <class Fn>
    void forEachComponent(Fn&& fn);
    template <class Fn>
    void forEachModule(Fn&& fn);
    void callStarts();

    Time time_;
    Random random_;
    Prefs prefs_;
    Routines routines_;
    Invokes invokes_;
    Tweens tweens_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    double fixedAccumulator_ = 0;
    bool shutDown_ = false;
};

// --- the running engine's services ---
Engine& engine();
Time& time();
/// The running engine's clocks, or a still clock when none runs.
const Time& currentTime();
Random& random();
Prefs& prefs();
SceneManager& scenes();
Tweens& tweens();

RoutineId startRoutine(Component* owner, Routine r);
void stopRoutine(RoutineId id);
void stopAllRoutines(Component* owner);

void invoke(Component* owner, std::string name, float delay, std::function<void()> fn);
void invokeRepeating(Component* owner, std::string name, float delay, float rate, std::function<void()> fn);
void cancelInvoke(Component* owner, std::string_view name);
void cancelInvoke(Component* owner);
bool isInvoking(Component* owner, std::string_view name);

GameObject* find(std::string_view name);
std::vector<GameObject*> findWithTag(std::string_view tag);
template <class T>
T* findObjectOfType(bool includeInactive = false) {
    return scenes().findObjectOfType<T>(includeInactive);
}
/// Destroys an object at the end of the frame.
void destroy(GameObject* obj);
void keepAcrossLoads(GameObject* obj);

}  // namespace zk
