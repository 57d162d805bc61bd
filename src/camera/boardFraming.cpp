/*
 * Overrides the camera's window each late update so that the board fills the screen clear of the
 * UI. World points are projected onto the plane one unit ahead, fitFrame() finds a scale and
 * offset in pixels, and the result is turned back into a window and blended with the lens's own by
 * weight_. wantedWeight() steers that blend, and scale_ remembers the last size so that growth can
 * be eased.
 */
#include "camera/boardFraming.h"

#include <algorithm>
#include <cmath>

#include "camera/MovingDecal.h"
#include "camera/boardFit.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace zarnok {

namespace {
// Per rendered frame, as the camera's own easing: the framing fades in or out
// over about a second and a half, and a picture that may grow grows gently.
constexpr float kFade = 0.04f;
// The share of the remaining growth taken per frame.
constexpr float kGrow = 0.08f;
// Growth of a quarter or more counts as a jump and is shown at once.
constexpr float kJump = 1.25f;
// Nearer than this the view plane is no place for a point.
constexpr float kNearest = 0.05f;
}  // namespace

float boardFraming::wantedWeight() const {
    if (!m_positionTarget) return 1;
    auto* drift = m_positionTarget->getComponent<MovingDecal>();
    const zk::Vec3 heading = drift ? drift->origin : m_positionTarget->position();
    for (const zk::GameObject* spot : m_closeUps)
        if (spot && glm::length(spot->position() - heading) < 1e-3f) return 0;
    return 1;
}

void boardFraming::lateUpdate() {
    zk::Camera* cam = gameObject()->getComponent<zk::Camera>();
    if (!cam) return;
    const float want = wantedWeight();
    // The negative start value means no frame yet: the first one takes the wanted weight without a
    // fade.
    if (weight_ < 0) weight_ = want;
    weight_ += (want - weight_) * kFade;
    // Easing alone never quite arrives, so the last thousandth is snapped; this also lets the
    // close-up branch below be reached.
    if (std::fabs(want - weight_) < 1e-3f) weight_ = want;
    if (weight_ <= 0) {
        cam->setWindow({});
        // Forgetting the scale lets the next framing start at its full size instead of growing
        // from an old one.
        scale_ = 0;
        return;
    }

    const zk::GameObject* o = gameObject();
    const zk::Quat back = glm::inverse(o->rotation());
    const zk::Vec3 eye = o->position();
    auto onPlane = [&](const zk::Vec3& world, float& depth) {
        const zk::Vec3 local = back * (world - eye);
        depth = local.z;
        return zk::Vec2(local.x, local.y) / std::max(local.z, kNearest);
    };
    const zk::Vec2 screen = zk::screenSize();
    const float unit = std::min(screen.x, screen.y);
    fit::Problem p;
    p.screen = screen;
    p.margin = 0.02f * unit;
    p.pad = 0.01f * unit;
    float depth = 0;
    for (const zk::Vec3& q : m_outline) {
        zk::Vec2 at = onPlane(q, depth);
        if (depth > kNearest) p.whole.push_back(at);
    }
    for (const Keep& k : m_keepSeen) {
        zk::Vec2 at = onPlane(k.at, depth);
        // Projected size shrinks with distance: radius 1 at depth 10 becomes 0.1 on the plane.
        if (depth > kNearest) p.seen.push_back({at, k.radius / depth});
    }
    for (const zk::GameObject* ui : m_clearOf)
        if (auto r = ui ? zk::EventSystem::screenRectOf(ui) : std::nullopt) p.ui.push_back(*r);
    for (const zk::GameObject* ui : m_clearOfWhileShown)
        if (ui && ui->activeInHierarchy())
            if (auto r = zk::EventSystem::screenRectOf(ui)) p.ui.push_back(*r);
    const float half = [](float deg) { return std::tan(glm::radians(deg) * 0.5f); }(cam->fieldOfView());
    // With a reference of 60 degrees, a field of view of 90 gives 0.577 / 1, so the board is drawn
    // at about 58% of its full size. A narrower view gives more than 1, which fitFrame() caps at
    // 1.
    p.zoomOut = std::tan(glm::radians(m_referenceFov) * 0.5f) / std::max(half, 1e-4f);

    std::optional<fit::Frame> f = fit::fitFrame(p);
    if (!f) {
        cam->setWindow({});
        return;
    }
    // A camera put somewhere else at once is framed at once.
    if (scale_ > 0 && f->scale > scale_ && f->scale < scale_ * kJump)
        if (auto gentler = fit::fitFrame(p, scale_ + (f->scale - scale_) * kGrow)) f = gentler;
    scale_ = f->scale;

    const zk::Camera::Window lens = cam->lensWindow();
    zk::Camera::Window framed;
    // Inverts pixel = scale * point + offset: the centre is the plane point under the middle of
    // the screen, and 1080 pixels at scale 540 give a half height of 1.
    framed.halfHeight = screen.y / (2 * f->scale);
    framed.centre = (screen * 0.5f - f->offset) / f->scale;
    cam->setWindow(
        {glm::mix(lens.centre, framed.centre, weight_), glm::mix(lens.halfHeight, framed.halfHeight, weight_)});
}

}  // namespace zarnok
