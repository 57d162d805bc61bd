#pragma once
// The tutorial's signs: arrows lying over the track, and the upright marks
// that say no (a cross) and yes (a tick) over the spaces they judge.
#include <memory>

#include "platform/mesh.h"

namespace zarnok::art {

/// A flat arrow `length` long, pointing along +z, centred on the origin.
std::shared_ptr<const zk::Mesh> arrowMesh(float length);
/// An upright cross facing -z (the near side), leaning back toward a camera above.
std::shared_ptr<const zk::Mesh> crossSignMesh();
/// An upright tick, as the cross.
std::shared_ptr<const zk::Mesh> tickSignMesh();

}  // namespace zarnok::art
