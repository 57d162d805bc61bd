#pragma once
// The game's art handed to a renderer, the same for the desktop game and the
// web page; only where the pictures come from differs.
#include <functional>
#include <optional>
#include <string>

#include "scenes/art/art.h"

namespace zk {
class GlRenderer;
}

namespace zarnok {

/// Paints (or takes an already painted) picture by name; nothing for an unknown name.
using PictureSource = std::function<std::optional<art::Picture>(const std::string&)>;

/// Sprites and textures by name from `source`, and the meshes of every scene
/// before it is first drawn.
void connectArt(zk::GlRenderer& renderer, PictureSource source);

}  // namespace zarnok
