#pragma once
// The glowing marks on the board: the target marker (a gold ring on the
// ground with a soft beam of light rising from it, drawn unlit over the
// board so it reads on light spaces) and the ready-to-roll ring on the
// dome's rim (dashes of light with an aura rising round the glass).
#include <memory>

#include "platform/mesh.h"
#include "scenes/art/art.h"

namespace zarnok::art {

/// The target marker, its origin this high above the ground it marks.
inline constexpr float kMarkerAboveGround = 0.29f;
std::shared_ptr<const zk::Mesh> markerMesh();
/// Ground ring (top half of the picture across) and beam (bottom half) of the marker.
Picture markerTexture();

/// The ready-to-roll ring, lying just above the board round the dome.
std::shared_ptr<const zk::Mesh> readyRingMesh();
/// Dashes round the ring (u, repeating) and the band's soft profile (v).
Picture readyRingTexture();

}  // namespace zarnok::art
