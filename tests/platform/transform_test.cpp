// Transforms: Euler order, parents, facing and turning.
#include <gtest/gtest.h>

#include "platform/headless/headless_engine.h"

using namespace zk;

namespace {
// Compares each component on its own, with an absolute tolerance, to absorb the rounding of
// rotations.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    // z 90 takes +x to +y; then x 90 takes +y to +z; then y 90 takes +z to +x.
    Quat q = fromEuler({90, 90, 90});
    // The order matters here: applied as x, y, z the same angles would take +x to -z instead of
    // back to itself.
    expectNear(q * Vec3(1, 0, 0), Vec3(1, 0, 0));
    Quat z = fromEuler({0, 0, 90});
    expectNear(z * Vec3(1, 0, 0), Vec3(0, 1, 0));
}

TEST(Transform, EulerRoundTripsThroughRotations) {
    // Rotations are compared, not angles, since different triples can give the same rotation. With
    // x at 270, the y and z turns share one axis and cannot be told apart.
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 0, 90}, {45, 300, 10}, {80, 170, 350}, {270, 45, 0}};
    for (const Vec3& e : cases) {
        Quat q = fromEuler(e);
        Quat back = fromEuler(toEuler(q));
        EXPECT_LT(angleBetween(q, back), 1e-2f) << e.x << " " << e.y << " " << e.z;
    }
    expectNear(toEuler(fromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(Transform, ChildFollowsParentAndWorldSettersInvertIt) {
    HeadlessEngine e;
    Scene s("t");
    GameObject* parent = s.createObject("parent");
    GameObject* child = s.createObject("child", parent);
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 90, 0});
    parent->setLocalScale({2, 2, 2});
    child->setLocalPosition({0, 0, 1});
    expectNear(child->position(), {12, 0, 0});  // local +z turned to world +x, scaled by 2
    child->setPosition({10, 5, 0});
    expectNear(child->position(), {10, 5, 0});
    // The child stands 5 above its parent. The turn about y leaves that offset alone and the
    // parent's scale of 2 halves it, giving 2.5.
    expectNear(child->localPosition(), {0, 2.5f, 0});
    // The parent is turned by 90 about y, so the setter must store the opposite turn locally for
    // the world rotation to come out as none.
    child->setRotation(fromEuler({0, 0, 0}));
    EXPECT_LT(angleBetween(child->rotation(), Quat(1, 0, 0, 0)), 1e-3f);
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
    Scene s("t");
    GameObject* a = s.createObject("a");
    GameObject* b = s.createObject("b");
    a->setPosition({1, 2, 3});
    b->setPosition({-4, 0, 0});
    b->setEulerAngles({0, 45, 0});
    // The local pose has to be worked out anew against b, which is both moved and turned, and once
    // more when the parent is taken away.
    a->setParent(b);
    expectNear(a->position(), {1, 2, 3});
    a->setParent(nullptr);
    expectNear(a->position(), {1, 2, 3});
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    Scene s("t");
    GameObject* cam = s.createObject("cam");
    cam->setPosition({0, 10, -10});
    cam->lookAt({0, 0, 0});
    // Target minus position is (0, -10, 10). The two checks below rule out a roll: up points
    // upwards and right stays level.
    expectNear(cam->forward(), glm::normalize(Vec3(0, -10, 10)));
    EXPECT_GT(cam->up().y, 0);
    EXPECT_NEAR(cam->right().y, 0, 1e-5);
}

TEST(Transform, RotateInOwnAxesOrWorldAxesAndAroundAPoint) {
    Scene s("t");
    GameObject* o = s.createObject("o");
    o->setEulerAngles({0, 90, 0});
    o->rotate({1, 0, 0}, 90, Space::Self);  // own x is world -z after the first turn
    // Forward is +x after the first turn, and 90 about -z takes it down to -y.
    expectNear(o->forward(), {0, -1, 0});
    GameObject* p = s.createObject("p");
    p->setPosition({1, 0, 0});
    // A turn of 90 about y takes +x to -z, so the point moves round the origin at the same
    // distance.
    p->rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    expectNear(p->position(), {0, 0, -1});
    GameObject* w = s.createObject("w");
    w->setEulerAngles({0, 0, 30});  // a roll about forward does not change where it points
    // About its own y, tilted by the roll, the same turn would leave forward near (0.87, 0.5, 0)
    // instead of on +x.
    w->rotate({0, 1, 0}, 90, Space::World);
    expectNear(w->forward(), {1, 0, 0});
}
