#pragma once
/// Scenes registered by name and built in code. Loads take effect at the
/// start of the next frame, never in the middle of a walk of the scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace zk {

/// A background load: done once the scene has been built.
struct AsyncLoad {
    std::string scene;
    bool done = false;
    bool isDone() const { return done; }
};

enum class LoadMode { Replace, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(SceneHost* host);
    ~SceneManager();

    void registerScene(const std::string& name, Builder builder);
    bool isRegistered(const std::string& name) const;

    /// Replaces every loaded scene at the start of the next frame.
    void loadScene(const std::string& name);
    /// Loads at the start of a later frame; the returned record says when it is done.
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name, LoadMode mode = LoadMode::Replace);
    /// Unloads a loaded scene at the start of the next frame; harmless when it is not loaded.
    void unloadSceneAsync(const std::string& name);
    /// Builds a scene right now (engine start-up, tests).
    Scene* loadNow(const std::string& name, LoadMode mode = LoadMode::Replace);

    /// The loaded scene of this name (not the keep-alive one).
    Scene* scene(const std::string& name) const;
    /// Loaded scenes, oldest first, then the scene that holds the objects kept across loads.
    std::vector<Scene*> all() const;
    /// The scene last loaded.
    Scene* active() const;
    Scene& persistent() { return *persistent_; }

    /// Keeps a root object (and what is below it) alive across scene changes.
    /// The object moves to the keep-alive scene at the end of the frame (or
    /// before the next load), never in the middle of a walk of its scene.
    void keepAcrossLoads(GameObject* obj);

    // Finds across every loaded scene.
    GameObject* find(std::string_view name) const;
    GameObject* findAny(std::string_view name) const;
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Scene* s : all())
            if (T* t = s->findObjectOfType<T>(includeInactive)) return t;
        return nullptr;
    }

    /// Applies queued loads and unloads. Called by the engine at the start of a frame.
    void applyPending();
    /// Deletes destroyed objects in every scene. Called at the end of a frame.
    void flushDestroyed();
    /// Unloads everything, the kept objects too.
    void unloadAll();

private:
    struct Pending {
        enum class Kind { Load, Unload } kind;
        std::string name;
        LoadMode mode;
        std::shared_ptr<AsyncLoad> record;
    };
    void unload(const std::string& name);
    void moveKeptObjects();

    SceneHost* host_;
    std::vector<std::pair<std::string, Builder>> builders_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Pending> pending_;
    std::vector<GameObject*> keep_;
};

}  // namespace zk
