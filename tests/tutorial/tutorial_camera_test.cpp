// Each step's camera: the spot it goes to, the point it looks at, the idle
// mode and the field of view. Each case starts one step on a camera that the
// new-game set-up left at field of view 65 and not idle, so what the step
// itself changes shows.
#include <gtest/gtest.h>

#include "camera/cameraAligner.h"
#include "platform/camera.h"
#include "tutorial/tutorial_fixture.h"

namespace {

struct StepView {
    int step;
    int spot;            ///< -1: the camera is left alone
    const char* lookAt;  ///< "" : the tutorial's own camera target
    float lower;
    bool idle;
};

const StepView kViews[] = {
    {0, 8, "pohjakuva", 0, true},  {1, 9, "", 1.25f, false},      {2, 10, "pitB1", 0.35f, true},
    {3, 11, "node25", 0.5f, true}, {4, 12, "node23", 0.5f, true}, {5, 13, "node25", 0.5f, true},
    {6, 13, "node24", 0.5f, true}, {7, 3, "node26", 0.5f, true},  {8, 6, "pohjakuva", 0, true},
    {9, -1, "", 0, false},
};

struct TutorialCamera : TutorialFixture, ::testing::WithParamInterface<StepView> {
    zarnok::cameraAligner* cam() { return zk::findObjectOfType<zarnok::cameraAligner>(); }
    float fov() { return cam()->gameObject()->getComponent<zk::Camera>()->fieldOfView(); }
};

}  // namespace

TEST_P(TutorialCamera, AStepMovesTheCameraAsItsTableSays) {
    const StepView& v = GetParam();
    startGame(true);  // the set-up's camera: spot 4, not idle, widening to 65
    engine.runRealSeconds(2.5f);
    ASSERT_FLOAT_EQ(fov(), 65);
    ASSERT_FALSE(cam()->isIdle());
    tut()->toggleTutorialActive(true);
    engine.step();

    zk::GameObject* follower = cam()->m_targetFollower;
    zk::GameObject* posTarget = cam()->m_camPosTarget;
    const zk::Vec3 lookFrom = follower->position();
    const zk::Vec3 spotFrom = posTarget->position();
    tut()->changeState(v.step);
    EXPECT_EQ(cam()->isIdle(), v.idle);
    if (v.spot >= 0) {
        // The position target jumps to the spot at once; the camera then eases toward it.
        EXPECT_EQ(posTarget->position(), cam()->m_camSpot[static_cast<size_t>(v.spot)]->position());
    } else {
        EXPECT_EQ(posTarget->position(), spotFrom);
    }

    engine.runRealSeconds(4);
    if (v.spot >= 0) {
        zk::GameObject* target = *v.lookAt ? zk::find(v.lookAt) : tut()->m_camTargets->child(0);
        const zk::Vec3 lookAt = target->position() - zk::Vec3(0, v.lower, 0);
        // The look target slides along the straight line toward the step's point.
        const zk::Vec3 way = lookAt - lookFrom, gone = follower->position() - lookFrom;
        if (glm::length(way) < 1e-3f) {
            EXPECT_LT(glm::length(gone), 1e-3f);  // it already looked there
        } else {
            const float k = glm::dot(gone, way) / glm::dot(way, way);
            EXPECT_GT(k, 0.05f);
            EXPECT_LE(k, 1.f + 1e-4f);
            EXPECT_LT(glm::length(gone - way * k), 1e-3f);
        }
        EXPECT_NEAR(fov(), 60, 1e-3f);
    } else {
        EXPECT_EQ(follower->position(), lookFrom);
        EXPECT_FLOAT_EQ(fov(), 65);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, TutorialCamera, ::testing::ValuesIn(kViews),
                         [](const auto& p) { return "Step" + std::to_string(p.param.step); });
