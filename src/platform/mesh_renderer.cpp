/*
 * Keeps a renderer's material slots and, beside them, a flag per slot telling whether its material
 * is this renderer's own copy. Setters store shared pointers and clear the flags; the non-const
 * getters go through own(), which copies a shared material the first time it is asked for. slots_
 * and owned_ must keep the same length.
 */
#include "platform/mesh_renderer.h"

namespace zk {

// The flags are taken over unchanged: an owned slot gets a fresh copy below and so is owned here
// too.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Cloneable<MeshRenderer>(other),
      mesh(other.mesh),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      slots_(other.slots_),
      owned_(other.owned_) {
    // The template's own materials stay its own: the copy gets copies.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (owned_[i] && slots_[i]) slots_[i] = std::make_shared<Material>(*slots_[i]);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const { return slots_.empty() ? nullptr : slots_[0]; }

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (slots_.empty()) {
        slots_.push_back(nullptr);
        owned_.push_back(false);
    }
    slots_[0] = std::move(m);
    // Without this, a flag left from the former material would let material() hand out the shared
    // one for changes.
    owned_[0] = false;
}

void MeshRenderer::setMaterials(std::vector<std::shared_ptr<Material>> ms) {
    slots_ = std::move(ms);
    owned_.assign(slots_.size(), false);
}

// Needs i < slots_.size(). An empty slot gives null and stays unowned.
Material* MeshRenderer::own(size_t i) {
    if (!slots_[i]) return nullptr;
    if (!owned_[i]) {
        slots_[i] = std::make_shared<Material>(*slots_[i]);
        owned_[i] = true;
    }
    return slots_[i].get();
}

Material* MeshRenderer::material() { return slots_.empty() ? nullptr : own(0); }

std::vector<Material*> MeshRenderer::materials() {
    std::vector<Material*> out;
    out.reserve(slots_.size());
    // Empty slots give null entries, so positions in the result match the slot numbers.
    for (size_t i = 0; i < slots_.size(); ++i) out.push_back(own(i));
    return out;
}

bool MeshRenderer::ownsMaterial(int i) const {
    return i >= 0 && static_cast<size_t>(i) < owned_.size() && owned_[static_cast<size_t>(i)];
}

}  // namespace zk
