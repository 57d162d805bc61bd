#pragma once
/// A scene: owns its objects, finds them, copies templates, destroys at the
/// end of the frame so the tree never changes under a walk.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"

namespace zk {

/// What the engine wants to hear from a scene.
class SceneHost {
public:
    virtual ~SceneHost() = default;
    /// An object became inactive: its timed sequences end.
    virtual void objectDeactivated(GameObject*) {}
    /// An object is about to be deleted: everything that points at it lets go.
    virtual void objectDestroyed(GameObject*) {}
};

class Scene {
public:
    explicit Scene(std::string name, SceneHost* host = nullptr);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }

    /// A new object, as a root or as the last child of `parent`.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    /// A copy of `templ` and everything below it, with copies of their
    /// components, as the last child of `parent` (a root when null).
    GameObject* instantiate(const GameObject* templ, GameObject* parent = nullptr);
    /// Marks an object and its children for deletion at the end of the frame.
    void destroy(GameObject* obj);

    /// The first active object with this name.
    GameObject* find(std::string_view name) const;
    /// The first object with this name, active or not (tools and scene wiring).
    GameObject* findAny(std::string_view name) const;
    /// Active objects with this tag, in creation order.
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    void findWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// The first component of type T on an active object (any object with includeInactive).
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// Objects without a parent, in creation order.
    const std::vector<GameObject*>& roots() const;

    /// Ends building: every active component is woken, then enabled.
    void finishBuilding();
    bool isBuilt() const { return built_; }
    /// Deletes what destroy() marked. Called by the engine at the end of a frame.
    void flushDestroyed();
    /// Deletes every object now (unloading the scene).
    void clear();

    /// Moves a root object and everything below it into `other`.
    void moveRootTo(GameObject* root, Scene& other);

    // Called by GameObject and Component.
    void objectActivationChanged(GameObject* obj, bool nowActive);
    void componentActivationChanged(Component* c);
    void componentAdded(Component* c);
    void rootsChanged();
    int rootIndex(const GameObject* obj) const;

private:
    void wake(Component* c);
    void collect(GameObject* o, std::vector<GameObject*>& out) const;
    void deleteObjects(std::vector<GameObject*> doomed);

    std::string name_;
    SceneHost* host_;
    bool built_ = false;
    mutable bool rootsDirty_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    mutable std::vector<GameObject*> roots_;
    std::vector<GameObject*> pendingDestroy_;
};

}  // namespace zk
