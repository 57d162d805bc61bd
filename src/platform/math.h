#pragma once
/// Vectors, rotations and colours of the platform, on glm.
/// Conventions: y is up, an object's forward is its local +z, angles are
/// in degrees, Euler angles apply z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zk {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

/// Linear blend of two colours, t clamped to 0..1.
Color lerp(const Color& a, const Color& b, float t);

/// Rotation from Euler angles in degrees: z first, then x, then y.
Quat fromEuler(const Vec3& degrees);
/// Euler angles in degrees (each 0..360) of a rotation, inverse of fromEuler.
Vec3 toEuler(const Quat& q);
/// Rotation of `degrees` about `axis` (need not be normalised).
Quat angleAxis(float degrees, const Vec3& axis);
/// Rotation whose forward (+z) points along `forward`, its up as close to `up` as it can be.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
/// Spherical interpolation, t clamped to 0..1, along the shorter arc.
Quat slerp(const Quat& a, const Quat& b, float t);
/// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);

inline float clamp01(float t) { return t < 0 ? 0.f : (t > 1 ? 1.f : t); }

}  // namespace zk
