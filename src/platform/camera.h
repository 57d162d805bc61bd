#pragma once
/// A camera: a lens on a scene object, and the mapping between screen pixels
/// and the world.
///
/// Axes: the camera looks along its object's local +z (GameObject::forward()),
/// with the object's local +y as screen up and local +x as screen right, as in
/// common left-handed game engines. Only the object's world position and
/// rotation count; its scale is ignored.
///
/// Pixels are the pointer's: origin at the bottom-left corner, y up, over the
/// whole screen (screenSize()). screenPointToRay and worldToScreenPoint are
/// exact inverses of each other.
///
/// For the renderer:
///  - viewMatrix() takes world points to OpenGL eye space (right-handed,
///    looking down -z): the inverse of the camera's world pose, then z flipped.
///  - projectionMatrix() is glm::perspective: OpenGL clip space, depth -1..1.
///  - With a full-screen glViewport, window coordinates are then exactly the
///    pixels above.
///  - The z flip mirrors handedness: a triangle (a, b, c) whose
///    cross(b - a, c - a) points toward the viewer shows CLOCKWISE on screen.
///    Meshes whose triangles' cross products point out of the surface are
///    drawn with glFrontFace(GL_CW).
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ray.h"

namespace zk {

class Camera : public Cloneable<Camera> {
public:
    ~Camera() override;

    // --- lens ---
    /// Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    /// The view is at least this wide across (degrees; 0: no such bound): on a
    /// narrow screen the vertical field of view grows past fieldOfView to keep it.
    float minHorizontalFieldOfView = 0;
    /// Width over height: the screen's, unless set.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    /// Follows the screen's aspect again.
    void resetAspect() { aspect_ = 0; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float d) { far_ = d; }
    /// What fills the screen, on the view plane one unit in front (camera
    /// axes): its centre and its half height; the half width follows the aspect.
    struct Window {
        Vec2 centre{0, 0};
        float halfHeight = 0;
    };
    /// The lens's own window: centred, as tall as the field of view.
    Window lensWindow() const { return {{0, 0}, tanHalfFov()}; }
    /// The window in force: one a framing set, else the lens's own.
    Window window() const { return window_.halfHeight > 0 ? window_ : lensWindow(); }
    /// A framing (a fitted zoom and an off-centre view) over the lens; a half
    /// height of 0 gives the lens its own window again.
    void setWindow(const Window& w) { window_ = w; }

    /// Cameras with a higher depth draw later, over those below.
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }

    // --- matrices (see the renderer notes above) ---
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    // --- screen and world ---
    /// The ray from the near plane through a pixel, along the view.
    Ray screenPointToRay(Vec2 pixel) const;
    /// The pixel a world point shows at (x, y), and its distance in front of
    /// the camera along the view axis (z; negative behind the camera).
    Vec3 worldToScreenPoint(const Vec3& world) const;
    /// The world point at pixel (x, y), z units in front of the camera; the
    /// inverse of worldToScreenPoint.
    Vec3 screenToWorldPoint(const Vec3& pixelAndDepth) const;

    // --- finding cameras ---
    /// The first enabled camera tagged "MainCamera", else the first enabled
    /// camera, else null.
    static Camera* main();
    /// Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allEnabled();

    void onEnable() override;
    void onDisable() override;

private:
    float tanHalfFov() const;
    /// Where a pixel lies on the view plane one unit in front (camera axes).
    Vec2 viewPlanePoint(Vec2 pixel) const;

    Window window_;
    float fieldOfView_ = 60;
    float aspect_ = 0;  // 0: the screen's
    float near_ = 0.3f;
    float far_ = 1000;
    float depth_ = 0;
};

}  // namespace zk
