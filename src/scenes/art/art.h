#pragma once
// The game's look, made in code at start-up: the meshes of the board, the
// pawns, the die and the markers, the textures of their materials and the
// sprites of the UI. Nothing is loaded from files.
#include <optional>
#include <string>
#include <vector>

#include "platform/image_data.h"

namespace zk {
class Scene;
}

namespace zarnok::art {

/// A picture: width x height RGBA pixels (straight alpha), the top row first,
/// in the very form the renderer takes it.
using Picture = zk::ImageData;

/// The sprite or texture of this name; none for a name the game's art does not know.
std::optional<Picture> picture(const std::string& name);
/// Every sprite name the art can make (tools list them).
std::vector<std::string> spriteNames();
/// Every picture name: the material textures first (the largest), then the sprites.
std::vector<std::string> pictureNames();

/// Gives every mesh renderer of a built scene that has no mesh the mesh of
/// its kind, found by its object's name (the board "pohjakuva", track, goal
/// and pit spaces, pawns, target markers, the ready-to-roll ring), and the die
/// its rounded, pipped look. Materials of those objects get their textures.
/// Renderers that already have a mesh of their own are left alone. Running it
/// twice changes nothing more.
void dressScene(zk::Scene& scene);

}  // namespace zarnok::art
