#pragma once
/// Bullet's side of the physics, for the physics sources only: no public
/// header includes this, so Bullet's headers stay inside the platform.
#include <btBulletDynamicsCommon.h>

#include "platform/math.h"

namespace zk::bt {

inline btVector3 vec(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion quat(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat quat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform pose(const Vec3& p, const Quat& r) { return btTransform(quat(r), vec(p)); }

}  // namespace zk::bt
