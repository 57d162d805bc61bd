/*
 * Turns a field of view or a framing window into matrices, rays and pixel mappings. All of them go
 * through window(), the rectangle seen one unit in front of the camera, so drawing and picking
 * agree. Enabled cameras sit in one static list of raw pointers, which onDisable() and the
 * destructor clear of the camera.
 */
#include "platform/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/screen.h"

namespace zk {

namespace {

std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> cams;
    return cams;
}

void forget(Camera* c) {
    auto& cams = enabledCameras();
    cams.erase(std::remove(cams.begin(), cams.end(), c), cams.end());
}

// Depths this close to the camera plane would divide by nothing.
constexpr float kMinDepth = 1e-6f;

}  // namespace

Camera::~Camera() { forget(this); }

void Camera::onEnable() {
    // Removing first keeps a single entry per camera and puts this one last in the order.
    forget(this);
    enabledCameras().push_back(this);
}

void Camera::onDisable() { forget(this); }

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    Vec2 s = screenSize();
    return s.x / s.y;
}

// Works in tangents, where width is height times aspect. A 60 degree horizontal minimum at aspect
// 0.5 gives 0.577 / 0.5 = 1.155, about 98 degrees vertically.
float Camera::tanHalfFov() const {
    float t = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // On a tall screen the view widens upward until it is wide enough across.
    if (minHorizontalFieldOfView > 0) t = std::max(t, std::tan(glm::radians(minHorizontalFieldOfView) * 0.5f) / aspect());
    return t;
}

Mat4 Camera::viewMatrix() const {
    const GameObject* o = gameObject();
    Mat4 pose = glm::translate(Mat4(1), o->position()) * glm::mat4_cast(o->rotation());
    // Our forward is +z; OpenGL's eye looks down -z.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    const Window w = window();
    const float hw = w.halfHeight * aspect();
    // The window lies one unit ahead but glm::frustum wants edges on the near plane, hence the
    // factor near_: a half height of 0.5 at near 0.3 gives 0.15. An off-centre window makes the
    // frustum asymmetric.
    return glm::frustum((w.centre.x - hw) * near_, (w.centre.x + hw) * near_, (w.centre.y - w.halfHeight) * near_,
                        (w.centre.y + w.halfHeight) * near_, near_, far_);
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
    // The pixel's point on the plane one unit in front, in camera axes.
    Vec3 local(viewPlanePoint(pixel), 1);
    const GameObject* o = gameObject();
    Quat r = o->rotation();
    Ray ray;
    // local has z = 1, so scaling it by near_ lands exactly on the near plane.
    ray.origin = o->position() + r * (local * near_);
    ray.direction = glm::normalize(r * local);
    return ray;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const GameObject* o = gameObject();
    Vec3 local = glm::inverse(o->rotation()) * (world - o->position());
    float z = local.z;
    // Keeps the sign of z while avoiding a division by zero. The caller gets the unclamped z, and
    // must check it, since points behind the camera also yield pixel coordinates.
    float d = std::fabs(z) < kMinDepth ? (z < 0 ? -kMinDepth : kMinDepth) : z;
    const Window w = window();
    Vec2 size = screenSize();
    float nx = (local.x / d - w.centre.x) / (w.halfHeight * aspect());
    float ny = (local.y / d - w.centre.y) / w.halfHeight;
    return {(nx + 1) * 0.5f * size.x, (ny + 1) * 0.5f * size.y, z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& p) const {
    // p.z is depth along the view axis, not distance along the pixel's ray, so x and y grow with
    // it.
    Vec3 local(viewPlanePoint({p.x, p.y}) * p.z, p.z);
    const GameObject* o = gameObject();
    return o->position() + o->rotation() * local;
}

Vec2 Camera::viewPlanePoint(Vec2 pixel) const {
    const Window w = window();
    Vec2 size = screenSize();
    // Maps 0..size to -1..1 across the window: pixel 600 of 800 gives 0.5, halfway from the centre
    // to the right edge.
    return {w.centre.x + (2 * pixel.x / size.x - 1) * w.halfHeight * aspect(),
            w.centre.y + (2 * pixel.y / size.y - 1) * w.halfHeight};
}

Camera* Camera::main() {
    const auto& cams = enabledCameras();
    for (Camera* c : cams)
        if (c->gameObject()->tag() == "MainCamera") return c;
    return cams.empty() ? nullptr : cams.front();
}

const std::vector<Camera*>& Camera::allEnabled() { return enabledCameras(); }

}  // namespace zk
