/*
 * Switches single components or fires a trigger on scene objects, doing nothing when the object,
 * child or component is absent.
 */
#include "game/scene_helpers.h"

#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/text_mesh.h"
#include "platform/ui.h"

namespace zarnok {

void setRenderer(zk::GameObject* obj, bool on) {
    if (!obj) return;
    // Only the components are switched, so the object itself stays active; an object may carry
    // either one, both or neither.
    if (auto* r = obj->getComponent<zk::MeshRenderer>()) r->setEnabled(on);
    if (auto* t = obj->getComponent<zk::TextMesh>()) t->setEnabled(on);
}

void setImage(zk::GameObject* obj, bool on) {
    if (!obj) return;
    if (auto* img = obj->getComponent<zk::Image>()) img->setEnabled(on);
}

void triggerChild(zk::GameObject* parent, const std::string& child, const std::string& trigger) {
    if (!parent) return;
    if (zk::GameObject* c = parent->findChild(child))
        if (auto* a = c->getComponent<zk::Animator>()) a->setTrigger(trigger);
}

}  // namespace zarnok
