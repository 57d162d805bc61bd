#pragma once
/// Draws a mesh at its object's pose with one material per sub-mesh slot
/// (the board's pieces all use slot 0). Switched off (setEnabled(false)) it
/// draws nothing; the object and its other components go on as before.
///
/// Materials come shared: sharedMaterial()/setMaterials() hand over pointers
/// that other renderers may hold too. material()/materials() first give this
/// renderer its own copies, so a change shows on this renderer only. A copy of
/// a template keeps sharing what the template shares and gets copies of the
/// template's own materials.
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/material.h"
#include "platform/mesh.h"

namespace zk {

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);

    std::shared_ptr<const Mesh> mesh;
    bool castShadows = true;
    bool receiveShadows = true;

    // --- shared materials ---
    /// Slot 0 as shared with others; null when the renderer has no material.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Puts `m` in slot 0, shared with whoever else holds it.
    void setSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots_; }
    /// Replaces every slot, shared with whoever else holds them.
    void setMaterials(std::vector<std::shared_ptr<Material>> ms);
    int materialCount() const { return static_cast<int>(slots_.size()); }

    // --- this renderer's own copies ---
    /// Slot 0, copied for this renderer on first use; null when it has no material.
    Material* material();
    /// Every slot, each copied for this renderer on first use.
    std::vector<Material*> materials();
    /// Has slot i been copied for this renderer?
    bool ownsMaterial(int i) const;

private:
    Material* own(size_t i);
    std::vector<std::shared_ptr<Material>> slots_;
    std::vector<bool> owned_;
};

}  // namespace zk
