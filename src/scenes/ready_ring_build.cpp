// The ready-to-roll ring that shows over the dome while the player may roll.
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "scenes/dome_fragment.h"
#include "scenes/zarnok_parts.h"

namespace zarnok {

// Places the ring 0.02 above the dome root's position, so a root at height 1 puts it at 1.02, and
// nests a pivot and then the drawn mesh below it.
zk::GameObject* buildReadyRing(zk::Scene& s, const DomeFragment& dome) {
    zk::GameObject* ring = s.createObject("readyToRollCircle");
    ring->setPosition(dome.root->position() + zk::Vec3(0, 0.02f, 0));
    zk::GameObject* spin = s.createObject("ringPivot", ring);
    zk::GameObject* look = s.createObject("readyRing", spin);
    auto look_material = zk::makeMaterial("readyRing", {1.f, 0.92f, 0.55f, 0.9f});
    look_material->additive = true;
    auto* r = look->addComponent<zk::MeshRenderer>();
    r->setSharedMaterial(look_material);
    // Starts undrawn. The caller gets the outer object, while this renderer sits two levels down.
    r->setEnabled(false);
    return ring;
}

}  // namespace zarnok
