// Cameras: axes, the pixel <-> world mapping and its inverse, the renderer's
// matrices, the main camera, and a press on the screen reaching a collider.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/headless/headless_engine.h"
#include "platform/input.h"
#include "platform/physics_world.h"
#include "platform/screen.h"

using namespace zk;

namespace {

// Checks a camera's geometry and its choice as main camera inside a headless engine, with no
// window. The fixtures register a scene builder, start it and keep the pointers it fills, so those
// pointers are valid only after SetUp has run. Projection tests compare rays, screen points and
// matrices with one another. The last fixture goes the whole way: a pointer press is picked up in
// a component's update, becomes a ray from the main camera and is cast against the colliders.
float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

struct CameraTest : ::testing::Test {
    HeadlessEngine engine;
    Scene* scene = nullptr;
    Camera* cam = nullptr;
    void SetUp() override {
        engine.scenes().registerScene("view", [this](Scene& s) {
            GameObject* o = s.createObject("camera");
            o->setTag("MainCamera");
            o->setPosition({1, 6, -8});
            o->lookAt({0, 0, 1});
            cam = o->addComponent<Camera>();
            cam->setFieldOfView(50);
        });
        scene = engine.start("view");
    }
    GameObject* obj() const { return cam->gameObject(); }
};

}  // namespace

TEST_F(CameraTest, TheCentreRayGoesAlongForwardFromTheNearPlane) {
    // Half of 1280 by 720, the screen size the tests here rely on unless they set their own.
    Ray r = cam->screenPointToRay({640, 360});
    EXPECT_LT(distance(r.direction, obj()->forward()), 1e-5f);
    // The ray starts on the near plane, not at the camera's position, so distances along it count
    // from there.
    EXPECT_LT(distance(r.origin, obj()->position() + obj()->forward() * cam->nearClipPlane()), 1e-5f);
}

TEST_F(CameraTest, ScreenRightIsLocalRightAndScreenUpIsLocalUpFromTheBottomLeft) {
    Vec3 ahead = obj()->position() + obj()->forward() * 10.f;
    Vec3 right = cam->worldToScreenPoint(ahead + obj()->right());
    Vec3 up = cam->worldToScreenPoint(ahead + obj()->up());
    EXPECT_GT(right.x, 640.f);
    EXPECT_NEAR(right.y, 360.f, 1e-2f);
    EXPECT_GT(up.y, 360.f);
    EXPECT_NEAR(up.x, 640.f, 1e-2f);
    // z is the depth along forward: a step to the right leaves it at 10.
    EXPECT_NEAR(right.z, 10.f, 1e-4f);
}

TEST_F(CameraTest, TheFieldOfViewIsVerticalAndReachesTheScreenEdges) {
    // A point half the field of view above the view axis is on the top edge,
    // one as far to the side times the aspect is on the right edge.
    float t = std::tan(glm::radians(25.f));
    // tan 25° is about 0.466, so at depth 4 the view reaches about 1.87 up and, times 1280/720,
    // about 3.32 sideways.
    Vec3 base = obj()->position() + obj()->forward() * 4.f;
    Vec3 top = cam->worldToScreenPoint(base + obj()->up() * (4 * t));
    Vec3 side = cam->worldToScreenPoint(base + obj()->right() * (4 * t * 1280 / 720));
    EXPECT_NEAR(top.y, 720.f, 1e-2f);
    EXPECT_NEAR(side.x, 1280.f, 1e-2f);
}

struct ViewCase {
    int width, height;
    float aspect;  // 0: the screen's
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraRoundTrip, WorldToScreenUndoesScreenPointToRayAtAnyDistance) {
    screen().setSize(GetParam().width, GetParam().height);
    // An aspect of 0 is not passed on, so the camera keeps following the screen. The 800 by 600
    // case sets 2 where the screen itself would give 1.33.
    if (GetParam().aspect > 0) cam->setAspect(GetParam().aspect);
    float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    // Corners and centre alone would hide some mistakes; the lopsided points also show swapped or
    // mirrored axes.
    for (Vec2 p : {Vec2(0, 0), Vec2(w, h), Vec2(w / 2, h / 2), Vec2(w * 0.13f, h * 0.87f), Vec2(w - 1, 3)}) {
        for (float d : {0.5f, 7.5f, 60.f}) {
            Vec3 s = cam->worldToScreenPoint(cam->screenPointToRay(p).point(d));
            // The tolerance grows with the screen: 2e-3 of a width of 1280 is 2.56 pixels.
            EXPECT_NEAR(s.x, p.x, 2e-3f * w) << p.x << "," << p.y << " at " << d;
            EXPECT_NEAR(s.y, p.y, 2e-3f * h) << p.x << "," << p.y << " at " << d;
            EXPECT_GT(s.z, 0.f);
            // s still carries its depth in z, which is what lets a pixel be turned back into one
            // world point.
            Vec3 back = cam->screenToWorldPoint(s);
            EXPECT_LT(distance(back, cam->screenPointToRay(p).point(d)), 1e-3f * (1 + d));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraRoundTrip,
                         ::testing::Values(ViewCase{1280, 720, 0}, ViewCase{720, 1280, 0}, ViewCase{1000, 1000, 0},
                                           ViewCase{2400, 1080, 0}, ViewCase{800, 600, 2.f}));

TEST_F(CameraTest, TheRenderersMatricesPutAPointOnItsPixel) {
    screen().setSize(1024, 768);
    for (Vec3 p : {Vec3(0, 0, 1), Vec3(2, 1, 3), Vec3(-3, 0.5f, -2)}) {
        // The view matrix applies first, then the projection; dividing by w gives coordinates from
        // -1 to 1 across the screen.
        Vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * Vec4(p, 1);
        Vec3 ndc = Vec3(clip) / clip.w;
        Vec3 s = cam->worldToScreenPoint(p);
        // Maps -1..1 to 0..1024, so 0 lands on 512. The y line below needs no flip because screen
        // y also counts up from the bottom.
        EXPECT_NEAR((ndc.x + 1) / 2 * 1024, s.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1) / 2 * 768, s.y, 1e-2f);
        // Strictly inside -1..1 means the point lies between the near and far planes.
        EXPECT_GT(ndc.z, -1.f);
        EXPECT_LT(ndc.z, 1.f);
    }
}

TEST_F(CameraTest, AFramingWindowZoomsAndShiftsTheViewForPicturesAndPressesAlike) {
    screen().setSize(1024, 768);
    const Vec3 ahead = cam->gameObject()->position() + cam->gameObject()->forward() * 10.f;
    // Taken before the window is set, as the reference for both the shift and the later reset.
    const Vec3 before = cam->worldToScreenPoint(ahead);
    // Half as tall a window, its centre a tenth up: the point ahead shows lower and zoomed.
    cam->setWindow({{0, 0.1f}, cam->lensWindow().halfHeight * 0.5f});
    const Vec3 s = cam->worldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, before.x, 1e-2f);
    EXPECT_LT(s.y, before.y);
    for (Vec3 p : {ahead, Vec3(2, 1, 3), Vec3(-3, 0.5f, -2)}) {
        Vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * Vec4(p, 1);
        Vec3 ndc = Vec3(clip) / clip.w;
        Vec3 q = cam->worldToScreenPoint(p);
        EXPECT_NEAR((ndc.x + 1) / 2 * 1024, q.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1) / 2 * 768, q.y, 1e-2f);
        // A press on the point's pixel goes through the point.
        Ray r = cam->screenPointToRay({q.x, q.y});
        // With a unit direction, the length of this cross product is the distance from p to the
        // ray; it may be a thousandth of the distance to p.
        EXPECT_LT(glm::length(glm::cross(r.direction, p - r.origin)), 1e-3f * glm::length(p - r.origin));
    }
    // A default window brings the full view back.
    cam->setWindow({});
    EXPECT_NEAR(cam->worldToScreenPoint(ahead).y, before.y, 1e-3f);
}

TEST_F(CameraTest, TheAspectFollowsTheScreenUnlessSet) {
    EXPECT_NEAR(cam->aspect(), 1280.f / 720, 1e-6f);
    screen().setSize(600, 800);
    EXPECT_NEAR(cam->aspect(), 0.75f, 1e-6f);
    cam->setAspect(2);
    screen().setSize(1000, 1000);
    // An aspect set by hand outlives a resize; only resetAspect ties it to the screen again,
    // giving 1000/1000 = 1.
    EXPECT_EQ(cam->aspect(), 2.f);
    cam->resetAspect();
    EXPECT_EQ(cam->aspect(), 1.f);
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraElseTheFirstEnabled) {
    GameObject* other = scene->createObject("top view");
    Camera* top = other->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(), top);
    // Switching off the object takes its camera out of the choice too, even though the component
    // itself stays enabled.
    other->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The order matters: cam comes back before the other object, and the last check depends on it
    // being enabled first.
    cam->setEnabled(true);
    other->setActive(true);
    other->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), cam);  // both tagged: the one enabled first
}

TEST(CameraMain, TheTaggedCameraWinsWhereverItStandsInTheOrder) {
    struct Case {
        std::vector<bool> tagged;  // the cameras in the order they are enabled
        size_t main;
    };
    // In the last case the answer is 1: among several tagged cameras the first tagged one wins,
    // not the first of all.
    for (const Case& c : {Case{{false, true}, 1}, Case{{true, false}, 0}, Case{{false, false}, 0},
                          Case{{false, false, true}, 2}, Case{{false, true, true}, 1}}) {
        // Made anew for each case and destroyed at the end of the loop body, since two engines may
        // not exist at once.
        HeadlessEngine engine;
        std::vector<Camera*> cams;
        engine.scenes().registerScene("view", [&](Scene& s) {
            for (size_t i = 0; i < c.tagged.size(); ++i) {
                GameObject* o = s.createObject("camera" + std::to_string(i));
                if (c.tagged[i]) o->setTag("MainCamera");
                cams.push_back(o->addComponent<Camera>());
            }
        });
        engine.start("view");
        EXPECT_EQ(Camera::main(), cams[c.main]) << "case with the main camera at " << c.main;
    }
}

TEST(CameraMain, IsNullWithNoCamera) {
    HeadlessEngine engine;
    EXPECT_EQ(Camera::main(), nullptr);
}

namespace {

/// Casts from the main camera through the pointer when it goes down, as the
/// game's board and dome input does.
struct Clicker : Component {
    // One entry per press in order, with an empty name for a miss, so a test can compare a whole
    // series of taps.
    std::vector<std::string> hits;
    int presses = 0;
    void update() override {
        if (!pointer().buttonDown()) return;
        ++presses;
        RaycastHit hit;
        // The result of main() is used unchecked, so the scene must hold an enabled camera
        // whenever a press arrives.
        if (physics().raycast(Camera::main()->screenPointToRay(pointer().position()), 100, hit))
            hits.push_back(hit.gameObject->name());
        else
            hits.push_back("");
    }
};

struct PointerToCollider : ::testing::Test {
    HeadlessEngine engine;
    Camera* cam = nullptr;
    Clicker* clicker = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    void SetUp() override {
        engine.scenes().registerScene("board", [this](Scene& s) {
            GameObject* c = s.createObject("Main Camera");
            c->setTag("MainCamera");
            c->setPosition({0, 6, -8});
            c->lookAt({0, 0, 0});
            cam = c->addComponent<Camera>();
            left = s.createObject("left");
            left->setPosition({-2, 0, 0});
            left->addComponent<CapsuleCollider>()->setRadius(0.3f);
            right = s.createObject("right");
            right->setPosition({2, 0, 1});
            right->addComponent<BoxCollider>();
            clicker = s.createObject("input")->addComponent<Clicker>();
        });
        engine.start("board");
    }
    // Press and release are both given before a frame runs, so the press must still be seen in one
    // of the two frames stepped here.
    void tap(Vec2 at) {
        pointer().press(at.x, at.y);
        pointer().release(at.x, at.y);
        engine.step(2);
    }
};

}  // namespace

TEST_F(PointerToCollider, PointerPressAtAnObjectsScreenPointHitsIt) {
    Vec3 r = cam->worldToScreenPoint(right->position());
    Vec3 l = cam->worldToScreenPoint(left->position());
    EXPECT_GT(r.x, l.x);  // world +x shows to the right, seen from -z
    // Vec2 drops the depth and keeps the pixel.
    tap(Vec2(r));
    tap(Vec2(l));
    tap({640, 700});  // sky
    EXPECT_EQ(clicker->hits, (std::vector<std::string>{"right", "left", ""}));
}

TEST_F(PointerToCollider, PointerPressFollowsAnObjectTheGameMoved) {
    // The move comes after the scene has started, so the cast must find the collider at its new
    // place.
    right->setPosition({-1, 0, 3});
    left->getComponent<Collider>()->setEnabled(false);
    tap(Vec2(cam->worldToScreenPoint(right->position())));
    // The ray through the old spot meets nothing: the left collider is off, and at z = 3 the line
    // is already about 2.25 below the moved box's centre.
    tap(Vec2(cam->worldToScreenPoint(left->position())));
    EXPECT_EQ(clicker->hits, (std::vector<std::string>{"right", ""}));
}
