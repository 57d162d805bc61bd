#pragma once
// The board: its rounded base with the painted track, lanes and corners, the
// dish the dome stands in, and the spaces (track discs, goal tiles, pit cups).
#include <memory>

#include "platform/mesh.h"
#include "scenes/art/art.h"

namespace zarnok::art {

/// The base "pohjakuva", its top painted by the "board_top" texture.
std::shared_ptr<const zk::Mesh> boardMesh();
/// A track space: a bevelled disc.
std::shared_ptr<const zk::Mesh> trackSpaceMesh();
/// A goal space: a rounded tile set square to its lane.
std::shared_ptr<const zk::Mesh> goalTileMesh();
/// A pit space: a shallow cup with a rim.
std::shared_ptr<const zk::Mesh> pitMesh();

/// The painted top of the board (relative to the board material's colour).
Picture boardTexture();
/// The inlay of a space: white with a fine ring a little inside its edge.
Picture spaceInlayTexture();
/// A pit's or goal space's inlay: the plain inlay with the team's pawn
/// outline in grey, an emblem that needs no colour to be read.
Picture teamInlayTexture(int team);

}  // namespace zarnok::art
