#pragma once
/// Base of every behaviour attached to a GameObject.
///
/// Lifecycle, as the frame loop calls it (only while the object is active in
/// the hierarchy and the component enabled):
///   awake()    once, when its scene has been built (or it is first activated)
///   onEnable() each time it becomes active and enabled
///   start()    once, before its first fixedUpdate/update
///   fixedUpdate() every 0.02 s step of game time; update()/lateUpdate() every frame
///   onCollisionEnter() from the physics step
///   onDisable() when it stops being active and enabled; onDestroy() before it goes
#include <memory>
#include <unordered_map>

namespace zk {

class GameObject;
struct Collision;

/// Old object or component -> its copy, for copies of a template.
struct CloneMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const class Component*, Component*> components;
    GameObject* map(GameObject* o) const;
    template <class T>
    T* map(T* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : static_cast<T*>(it->second);
    }
};

class Component {
public:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    /// A copy of this component for a copy of a template; nullptr when it cannot be copied.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    /// Points references into the template at the copy's objects instead.
    virtual void remapReferences(const CloneMap&) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable told, onDisable owed
};

/// Gives a component a copy that clones by its copy constructor.
template <class T, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace zk
