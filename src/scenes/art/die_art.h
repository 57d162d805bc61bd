#pragma once
// The die: a white cube with rounded edges and dark pips. Its faces match
// the die's side markers: one pip on -x, two on +y, three on +z, four on -z,
// five on -y, six on +x (opposite faces add up to seven).
#include <memory>

#include "platform/mesh.h"
#include "scenes/art/art.h"

namespace zarnok::art {

/// Pips on the face whose outward normal is `axis` (one of the six unit axes).
int pipsOnFace(const zk::Vec3& axis);
/// The die's mesh for an edge length, its faces mapped onto the "die_faces" texture.
std::shared_ptr<const zk::Mesh> dieMesh(float edge);
/// The six faces' pips, in a 3 x 2 grid of cells (one pip top left ... six bottom right).
Picture dieFacesTexture();

}  // namespace zarnok::art
