/*
 * Implements the hierarchy, activation and transform of scene objects, and the switching and
 * attaching of their components. Only local position, rotation and scale are stored; world values
 * are worked out on request by walking up the parents, so they follow a moved parent with no cache
 * to refresh. Each link is kept twice, as parent_ and as an entry in the parent's children_, and
 * both must change together. Changes that alter what is effectively active are passed on to the
 * scene.
 */
#include "platform/game_object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene.h"
#include "platform/zk_assert.h"

namespace zk {

// Objects that were not copied map to themselves, so a reference leading outside the copied set
// keeps its target.
GameObject* CloneMap::map(GameObject* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
}

// The flag is kept even with no object or scene to tell, which lets a constructor such as Glow's
// switch its component off before it is attached.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!gameObject_ || !gameObject_->scene()) return;
    gameObject_->scene()->componentActivationChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    // Taken before the flag flips. Under an inactive parent the result is false both before and
    // after, so nothing is notified.
    bool was = activeInHierarchy();
    active_ = on;
    if (was != activeInHierarchy()) notifyActivation(!was);
}

// Tells the scene about this object first, then goes down the children.
void GameObject::notifyActivation(bool nowActive) {
    if (scene_) scene_->objectActivationChanged(this, nowActive);
    // Children whose own flag is off were inactive before and stay so.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->notifyActivation(nowActive);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    // The new parent may not be this object or lie below it: a cycle would make every walk up
    // parent_ endless.
    ZK_ASSERT(parent != this && (!parent || !parent->isChildOf(this)));
    if (parent == parent_) return;
    // The world pose is read while the old parent is still linked, since these values depend on
    // the parent chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool was = activeInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (scene_) scene_->rootsChanged();
    // Without this step the local values stay as they are, so the object's world pose follows from
    // the new parent.
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Divides out the new parent's scale per axis: world scale 2 under a parent of scale 4
        // gives local 0.5. A parent axis of 0 cannot be divided by, so the world value is used as
        // it is.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    if (was != activeInHierarchy()) notifyActivation(!was);
}

GameObject* GameObject::child(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

// For "a/b" the head is "a" and the rest, "b", is searched below it. If the first "a" has no "b",
// later siblings named "a" are tried too. Destroyed objects are skipped.
GameObject* GameObject::findChild(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto* c : children_) {
        if (c->name_ != head || c->destroyed_) continue;
        if (slash == std::string_view::npos) return c;
        if (auto* found = c->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int GameObject::siblingIndex() const {
    if (!parent_) return scene_ ? scene_->rootIndex(this) : 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void GameObject::setSiblingIndex(int i) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the index counts among the other siblings: with three
    // children, 9 becomes 2, the last place.
    i = std::clamp(i, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + i, this);
}

// The walk starts at the object itself, so an object counts as its own child; null gives false.
bool GameObject::isChildOf(const GameObject* o) const {
    for (const GameObject* p = this; p; p = p->parent_)
        if (p == o) return true;
    return false;
}

Mat4 GameObject::localMatrix() const {
    // Scale applies to a point first, then rotation, then translation.
    Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 GameObject::localToWorld() const { return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix(); }

Vec3 GameObject::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void GameObject::setPosition(const Vec3& p) { localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p; }

Quat GameObject::rotation() const { return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_; }

void GameObject::setRotation(const Quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left to recover the
    // local part.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 GameObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vec3 GameObject::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1)); }

Vec3 GameObject::inverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }

void GameObject::translate(const Vec3& d, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void GameObject::rotate(const Vec3& axis, float degrees, Space space) {
    // A turn multiplied on the right happens in the object's own axes; on the left of the world
    // rotation it happens in the world's axes.
    Quat r = angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void GameObject::rotate(const Vec3& e, Space space) {
    Quat r = fromEuler(e);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void GameObject::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat r = angleAxis(degrees, axis);
    // Swings the offset from the point: an object at (3, 0, 0) turned 180 degrees about y through
    // (1, 0, 0) has its offset (2, 0, 0) become (-2, 0, 0) and lands at (-1, 0, 0).
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void GameObject::lookAt(const Vec3& point, const Vec3& up) {
    Vec3 d = point - position();
    // At practically the same place there is no direction to face, so the rotation is left alone.
    if (glm::length(d) < 1e-9f) return;
    setRotation(lookRotation(d, up));
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
    ZK_ASSERT(c);
    Component* raw = c.get();
    raw->gameObject_ = this;
    // Cleared so that a copied component does not carry over its template's progress through the
    // start-up calls.
    raw->awoken_ = raw->started_ = raw->enabledCalled_ = false;
    components_.push_back(std::move(c));
    // Comes last, so the scene sees a component that already knows its object and is in its list.
    if (scene_) scene_->componentAdded(raw);
    return raw;
}

}  // namespace zk
