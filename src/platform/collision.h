#pragma once
/// What a collision callback is told about the contact.
#include "platform/math.h"

namespace zk {

class GameObject;

struct Collision {
    GameObject* gameObject = nullptr;  ///< the other object
    Vec3 relativeVelocity{0};          ///< velocity of the other body relative to this one
    Vec3 point{0};                     ///< a contact point in world space
};

}  // namespace zk
