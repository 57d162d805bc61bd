#pragma once
/// A half-line in world space: what cameras cast through the screen and the
/// physics world tests against its colliders.
#include "platform/math.h"

namespace zk {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  ///< unit length

    /// The point `distance` units along the ray.
    Vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace zk
