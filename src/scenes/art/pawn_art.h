#pragma once
// The pawns: turned on a lathe, one head shape per team (Blue a ball, Green
// a flat drum, Red a spire, Yellow a mushroom cap), so the teams differ by
// shape as well as by colour. The team badges draw the same outline.
#include <memory>
#include <vector>

#include "platform/mesh.h"
#include "scenes/art/mesh_kit.h"

namespace zarnok::art {

/// The pawn's outline from the base's centre up to the top of its head, in
/// units above the base (radius, height).
std::vector<ProfilePoint> pawnProfile(int team);
/// Height of the base below the pawn object's origin (a resting pawn stands on its space).
inline constexpr float kPawnBaseBelowOrigin = 0.20f;
/// The pawn mesh of a team, shared by its four pawns.
std::shared_ptr<const zk::Mesh> pawnMesh(int team);

}  // namespace zarnok::art
