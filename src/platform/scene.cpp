/*
 * Owns a scene's game objects, links them into trees and drives their components' callbacks.
 * Components stay asleep until finishBuilding() sets built_; from then on, adding, enabling or
 * activating wakes a component once, and enabledCalled_ pairs onEnable with onDisable. destroy()
 * only marks and queues a tree, and flushDestroyed() later deletes it in stages. The list of roots
 * is a cache, rebuilt from the owning list when marked dirty.
 */
#include "platform/scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/log.h"
#include "platform/zk_assert.h"

namespace zk {

Scene::Scene(std::string name, SceneHost* host) : name_(std::move(name)), host_(host) {}

Scene::~Scene() { clear(); }

// objects_ owns the new object; children_ and roots_ hold plain pointers, which deleteObjects()
// must unlink before the object is freed.
GameObject* Scene::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    } else {
        roots_.push_back(raw);
    }
    return raw;
}

namespace {
// Copies a parent before its children and records each old and new pair in the map, which
// instantiate() uses to redirect references into the copy.
GameObject* copyTree(Scene& scene, const GameObject* src, GameObject* parent, CloneMap& map,
                     std::vector<std::pair<const Component*, Component*>>& made) {
    GameObject* dst = scene.createObject(src->name(), parent);
    dst->setTag(src->tag());
    dst->setLocalPosition(src->localPosition());
    dst->setLocalRotation(src->localRotation());
    dst->setLocalScale(src->localScale());
    dst->setActive(src->activeSelf());
    map.objects[src] = dst;
    for (auto& c : src->components()) {
        auto copy = c->clone();
        // A component that returns no clone is left out of the copy and of the map; the rest of
        // the tree is still copied.
        if (!copy) {
            log("Cannot copy a component of " + src->name());
            continue;
        }
        // Both records are taken before the move below, which leaves copy empty.
        made.emplace_back(c.get(), copy.get());
        map.components[c.get()] = copy.get();
        // Attached later, once the whole tree exists, so awake sees the full copy.
        dst->attach(std::move(copy));
    }
    for (auto* ch : src->children()) copyTree(scene, ch, dst, map, made);
    return dst;
}
}  // namespace

GameObject* Scene::instantiate(const GameObject* templ, GameObject* parent) {
    ZK_ASSERT(templ);
    // Remembered rather than assumed true: in a scene still being built the copy stays asleep, and
    // finishBuilding() wakes it with the rest.
    bool wasBuilt = built_;
    built_ = false;  // hold awake/onEnable until the copy is whole
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> made;
    GameObject* root = copyTree(*this, templ, parent, map, made);
    // Waits for the whole tree, because a component may refer to an object or component copied
    // after it.
    for (auto& [from, to] : made) {
        (void)from;
        to->remapReferences(map);
    }
    built_ = wasBuilt;
    if (built_) {
        std::vector<GameObject*> tree;
        collect(root, tree);
        // Two passes, as in finishBuilding(): the active part of the copy is awake before its
        // first onEnable. Inactive objects sleep until they are activated.
        for (auto* o : tree)
            if (o->activeInHierarchy())
                for (auto& c : o->components()) wake(c.get());
        for (auto* o : tree)
            if (o->activeInHierarchy()) objectActivationChanged(o, true);
    }
    return root;
}

// Marks the whole tree at once, so the find functions skip it from now on, but its memory stays
// valid until the deletion. A second call on a marked object does nothing.
void Scene::destroy(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    std::vector<GameObject*> tree;
    collect(obj, tree);
    for (auto* o : tree) o->destroyed_ = true;
    pendingDestroy_.push_back(obj);
}

void Scene::collect(GameObject* o, std::vector<GameObject*>& out) const {
    out.push_back(o);
    for (auto* c : o->children_) collect(c, out);
}

// Returns the first match in the order of objects_, skipping inactive objects; findAny() accepts
// those too.
GameObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findAny(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    findWithTag(tag, out);
    return out;
}

// Appends to out without clearing it, so a caller reusing a vector must empty it first.
void Scene::findWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
}

void Scene::wake(Component* c) {
    if (c->awoken_) return;
    // Set before the call, so that anything awake() triggers cannot wake the same component again.
    c->awoken_ = true;
    c->awake();
}

void Scene::finishBuilding() {
    built_ = true;
    // Awake everything first, so onEnable and start may rely on any companion.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->activeInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) wake(o->components_[k].get());
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->activeInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            // An earlier callback may already have enabled this component, hence the test of
            // enabledCalled_.
            if (c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->onEnable();
            }
        }
    }
}

void Scene::objectActivationChanged(GameObject* obj, bool nowActive) {
    if (!built_) return;
    if (nowActive) {
        for (size_t k = 0; k < obj->components_.size(); ++k) {
            Component* c = obj->components_[k].get();
            wake(c);
            // Activity is tested again for each component, since a callback just run may have
            // switched the object off.
            if (c->enabled_ && !c->enabledCalled_ && obj->activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->onEnable();
            }
        }
    } else {
        for (size_t k = 0; k < obj->components_.size(); ++k) {
            Component* c = obj->components_[k].get();
            // Tests enabledCalled_, not enabled_, so only components that had onEnable get
            // onDisable. enabled_ is untouched, and a later activation enables them again.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
        }
        if (host_) host_->objectDeactivated(obj);
    }
}

void Scene::componentActivationChanged(Component* c) {
    if (!built_ || !c->gameObject_->activeInHierarchy()) return;
    if (c->enabled_ && !c->enabledCalled_) {
        wake(c);
        // Set before the callback, so a component that is disabled during its own onEnable still
        // gets the matching onDisable.
        c->enabledCalled_ = true;
        c->onEnable();
    } else if (!c->enabled_ && c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
    }
}

void Scene::componentAdded(Component* c) {
    if (!built_ || !c->gameObject_->activeInHierarchy()) return;
    wake(c);
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->onEnable();
    }
}

void Scene::rootsChanged() { rootsDirty_ = true; }

const std::vector<GameObject*>& Scene::roots() const {
    if (rootsDirty_) {
        roots_.clear();
        for (auto& o : objects_)
            if (!o->parent_) roots_.push_back(o.get());
        rootsDirty_ = false;
    }
    return roots_;
}

// For an object that is not a root the result is the number of roots, one past the last valid
// index.
int Scene::rootIndex(const GameObject* obj) const {
    const auto& r = roots();
    return static_cast<int>(std::find(r.begin(), r.end(), obj) - r.begin());
}

// Expects each object once, as a duplicate would get onDestroy twice. The host is told while the
// objects and their components still exist.
void Scene::deleteObjects(std::vector<GameObject*> doomed) {
    // Tell everyone first, then delete, so no callback sees a half-deleted tree.
    for (auto* o : doomed)
        for (auto& c : o->components_)
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
    for (auto* o : doomed)
        for (auto& c : o->components_) c->onDestroy();
    for (auto* o : doomed)
        if (host_) host_->objectDestroyed(o);
    std::unordered_set<GameObject*> gone(doomed.begin(), doomed.end());
    for (auto* o : doomed) {
        // Only a surviving parent needs unlinking. Deleting B with its child C under A removes B
        // from A's children; C is skipped, as B goes too.
        if (o->parent_ && !gone.count(o->parent_)) {
            auto& sib = o->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
        }
    }
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](GameObject* o) { return gone.count(o) > 0; }),
                 roots_.end());
    // Components go before their objects, so their destructors may still read the object.
    for (auto* o : doomed) o->components_.clear();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<GameObject>& o) { return gone.count(o.get()) > 0; }),
                   objects_.end());
}

void Scene::flushDestroyed() {
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> roots;
        // Takes the queue out first: a destroy() made by a callback goes into the empty queue and
        // is handled by the next turn of the loop.
        roots.swap(pendingDestroy_);
        std::vector<GameObject*> doomed;
        std::unordered_set<GameObject*> seen;
        for (auto* r : roots) {
            std::vector<GameObject*> tree;
            collect(r, tree);
            // After destroy(child) and then destroy(parent) the child turns up in both trees; seen
            // keeps it to one entry.
            for (auto* o : tree)
                if (seen.insert(o).second) doomed.push_back(o);
        }
        deleteObjects(std::move(doomed));
    }
}

void Scene::clear() {
    std::vector<GameObject*> all;
    for (auto& o : objects_) {
        // Marking everything first turns a destroy() on these objects from a callback into a
        // no-op. Queued objects are still in objects_, so the queue can simply be dropped.
        o->destroyed_ = true;
        all.push_back(o.get());
    }
    pendingDestroy_.clear();
    deleteObjects(std::move(all));
}

// Hands over a whole tree without running any callback: the components keep their awake and
// enabled state, and pointers to the objects stay valid.
void Scene::moveRootTo(GameObject* root, Scene& other) {
    ZK_ASSERT(root && !root->parent_);
    std::vector<GameObject*> tree;
    collect(root, tree);
    std::unordered_set<GameObject*> moving(tree.begin(), tree.end());
    for (auto& o : objects_)
        if (moving.count(o.get())) {
            o->scene_ = &other;
            other.objects_.push_back(std::move(o));
        }
    // The moves above leave null slots in objects_; they are removed only after the loop, which
    // would break if the vector shrank under it.
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    rootsDirty_ = true;
    other.rootsDirty_ = true;
    // Leaving a built scene makes the target count as built too, so later activation changes on
    // the moved tree still reach its components.
    other.built_ = other.built_ || built_;
}

}  // namespace zk
