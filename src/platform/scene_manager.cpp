/*
 * Maps names to scene builders, holds the loaded scenes, and keeps one persistent scene apart from
 * them so that a replacing load does not touch it. Load and unload requests wait in a queue until
 * applyPending, while loadNow acts at once. Objects given to keepAcrossLoads wait in keep_ and
 * move to the persistent scene before a load replaces anything and before a flush deletes
 * anything.
 */
#include "platform/scene_manager.h"

#include <algorithm>

#include "platform/log.h"

namespace zk {

SceneManager::SceneManager(SceneHost* host)
    : host_(host), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", host)) {
    // Built while still empty, so objects that arrive later get their activation callbacks.
    persistent_->finishBuilding();
}

SceneManager::~SceneManager() { unloadAll(); }

// Registering a name again replaces its builder.
void SceneManager::registerScene(const std::string& name, Builder builder) {
    for (auto& [n, b] : builders_)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    builders_.emplace_back(name, std::move(builder));
}

bool SceneManager::isRegistered(const std::string& name) const {
    for (auto& [n, b] : builders_)
        if (n == name) return true;
    return false;
}

void SceneManager::loadScene(const std::string& name) {
    pending_.push_back({Pending::Kind::Load, name, LoadMode::Replace, nullptr});
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name, LoadMode mode) {
    auto rec = std::make_shared<AsyncLoad>();
    rec->scene = name;
    pending_.push_back({Pending::Kind::Load, name, mode, rec});
    return rec;
}

void SceneManager::unloadSceneAsync(const std::string& name) {
    // The load mode is a filler here; applyPending does not read it for an unload.
    pending_.push_back({Pending::Kind::Unload, name, LoadMode::Replace, nullptr});
}

Scene* SceneManager::loadNow(const std::string& name, LoadMode mode) {
    const Builder* builder = nullptr;
    for (auto& [n, b] : builders_)
        if (n == name) builder = &b;
    // Checked before anything is unloaded, so an unknown name leaves the loaded scenes as they
    // are.
    if (!builder) {
        log("Scene not registered: " + name);
        return nullptr;
    }
    moveKeptObjects();
    if (mode == LoadMode::Replace)
        while (!loaded_.empty()) unload(loaded_.back()->name());
    // The scene is listed before its builder runs, so lookups through the manager already find it
    // during building.
    loaded_.push_back(std::make_unique<Scene>(name, host_));
    Scene* s = loaded_.back().get();
    (*builder)(*s);
    s->finishBuilding();
    return s;
}

void SceneManager::unload(const std::string& name) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s->name() == name; });
    if (it == loaded_.end()) return;
    // Taken out of the list before clearing, so callbacks run by clear no longer find this scene
    // through the manager.
    std::unique_ptr<Scene> doomed = std::move(*it);
    loaded_.erase(it);
    doomed->clear();
}

void SceneManager::applyPending() {
    moveKeptObjects();
    std::vector<Pending> work;
    // Requests made by builders or callbacks during the loop land in the emptied queue and wait
    // for the next call.
    work.swap(pending_);
    for (auto& p : work) {
        if (p.kind == Pending::Kind::Unload) {
            unload(p.name);
            continue;
        }
        loadNow(p.name, p.mode);
        if (p.record) p.record->done = true;
    }
}

void SceneManager::flushDestroyed() {
    moveKeptObjects();  // first: a kept object destroyed this frame must not be looked at once deleted
    for (auto& s : loaded_) s->flushDestroyed();
    persistent_->flushDestroyed();
}

void SceneManager::unloadAll() {
    pending_.clear();
    keep_.clear();
    while (!loaded_.empty()) unload(loaded_.back()->name());
    if (persistent_) persistent_->clear();
}

Scene* SceneManager::scene(const std::string& name) const {
    for (auto& s : loaded_)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::all() const {
    std::vector<Scene*> out;
    for (auto& s : loaded_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

Scene* SceneManager::active() const { return loaded_.empty() ? nullptr : loaded_.back().get(); }

void SceneManager::keepAcrossLoads(GameObject* obj) {
    if (!obj) return;
    while (obj->parent()) obj = obj->parent();  // only whole trees move
    if (obj->scene() == persistent_.get()) return;
    // Marking two children of one tree leads to the same root, which is stored once.
    if (std::find(keep_.begin(), keep_.end(), obj) == keep_.end()) keep_.push_back(obj);
}

void SceneManager::moveKeptObjects() {
    std::vector<GameObject*> work;
    work.swap(keep_);
    for (GameObject* obj : work) {
        Scene* from = obj->scene();
        // A marked object may have gained a parent since; it then stays where it is, as only roots
        // can move.
        if (!from || from == persistent_.get() || obj->isDestroyed() || obj->parent()) continue;
        from->moveRootTo(obj, *persistent_);
    }
}

GameObject* SceneManager::find(std::string_view name) const {
    // The persistent scene comes last, so an object in a loaded scene wins over a kept one of the
    // same name.
    for (Scene* s : all())
        if (auto* o = s->find(name)) return o;
    return nullptr;
}

GameObject* SceneManager::findAny(std::string_view name) const {
    for (Scene* s : all())
        if (auto* o = s->findAny(name)) return o;
    return nullptr;
}

std::vector<GameObject*> SceneManager::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (Scene* s : all()) s->findWithTag(tag, out);
    return out;
}

}  // namespace zk
