#pragma once
/// A surface look: colour, an optional texture and how it blends.
///
/// Materials are shared by pointer: renderers that hold the same material
/// change together. A renderer's material() makes that renderer its own copy
/// first, so one pawn can glow without the others (see MeshRenderer).
#include <memory>
#include <string>

#include "platform/math.h"

namespace zk {

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
    /// Name of a texture asset; empty: untextured.
    std::string texture;
    /// Blended over what lies behind it (by colour alpha), drawn after opaque surfaces.
    bool transparent = false;
    /// Added onto what lies behind it (glows, highlights); implies drawing after opaque surfaces.
    bool additive = false;
    /// Lit by itself at its colour, whatever the lights.
    bool emission = false;
};

/// A new shared material.
inline std::shared_ptr<Material> makeMaterial(std::string name, Color color = {}) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

}  // namespace zk
