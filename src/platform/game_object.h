#pragma once
/// A scene object: name, tag, active flag, place in the hierarchy, transform
/// and components. Its scene owns it; everything else holds plain pointers.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace zk {

class Scene;

enum class Space { Self, World };

class GameObject {
public:
    GameObject(Scene* scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // --- identity ---
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    Scene* scene() const { return scene_; }
    bool isDestroyed() const { return destroyed_; }

    // --- activation ---
    bool activeSelf() const { return active_; }
    /// Own flag and every parent's.
    bool activeInHierarchy() const;
    void setActive(bool on);

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const;
    /// A direct child by name, active or not; "a/b" walks down.
    GameObject* findChild(std::string_view path) const;
    const std::vector<GameObject*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int i);
    void setAsFirstSibling() { setSiblingIndex(0); }
    /// Is this object `o` or below it?
    bool isChildOf(const GameObject* o) const;

    // --- transform ---
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { localRotation_ = fromEuler(e); }

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(fromEuler(e)); }
    Vec3 lossyScale() const;

    Mat4 localMatrix() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    void translate(const Vec3& d, Space space = Space::Self);
    /// Turns by `degrees` about `axis`, in the object's own axes or the world's.
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    /// Turns about a world axis through a world point, moving the object with it.
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    /// Turns the forward axis toward a world point.
    void lookAt(const Vec3& point, const Vec3& up = Vec3(0, 1, 0));

    // --- components ---
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object's component or the first found below it, depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Adds a component built elsewhere (a copy of a template's).
    Component* attach(std::unique_ptr<Component> c);

private:
    friend class Scene;
    void setActiveInHierarchyChanged(bool wasActive);
    void notifyActivation(bool nowActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace zk
