// The camera director in the game scene: spots, the look target, idle easing,
// follow times by game speed, the field of view and the winner view.
#include <gtest/gtest.h>

#include "camera/MovingDecal.h"
#include "camera/cameraAligner.h"
#include "game/game_fixture.h"
#include "platform/camera.h"
#include "platform/tween.h"
#include "game/board/pawnHandler.h"

using zarnok::cameraAligner;

namespace {
struct CameraDirector : GameFixture {
    cameraAligner* cam = nullptr;
    zk::GameObject* camObj = nullptr;
    void SetUp() override {
        // The set-up would move the camera itself: stop it at its first step.
        engine.prefs().setString("player_Color", "none");
    }
    void begin() {
        startGame();
        cam = zk::findObjectOfType<cameraAligner>();
        camObj = cam->gameObject();
        zk::tweens().stopAll();  // the set-up's own camera tweens
    }
    zk::Vec3 spot(int i) const { return cam->m_camSpot[static_cast<size_t>(i)]->position(); }
};

float distance(const zk::Vec3& a, const zk::Vec3& b) { return glm::length(a - b); }
}  // namespace

TEST_F(CameraDirector, BeforeTheIdleCamOnlyTheLookTargetMovesAfterItTheCameraEases) {
    begin();
    // A fresh scene: the set-up has not enabled the idle camera yet.
    ASSERT_FALSE(cam->isIdle());
    zk::Vec3 at = camObj->position();
    zk::Vec3 look{3, -2.12f, 3};
    cam->alignCamera(1, look, 1);
    EXPECT_EQ(cam->m_camPosTarget->position(), spot(1));  // the position target jumps onto the spot
    engine.runGameSeconds(6);
    EXPECT_LT(distance(cam->m_targetFollower->position(), look), 1e-4f);
    EXPECT_LT(distance(camObj->position(), at), 1e-4f);  // no move without the idle camera
    EXPECT_GT(glm::dot(camObj->forward(), glm::normalize(look - camObj->position())), 0.9999f);
    cam->m_camPosTarget->getComponent<zarnok::MovingDecal>()->stopLerping();  // hold the target still
    cam->enableIdleCam();
    engine.runRealSeconds(8);
    EXPECT_LT(distance(camObj->position(), cam->m_camPosTarget->position()), 0.05f);
}

TEST_F(CameraDirector, SpotFourTravelsByItselfOverItsTime) {
    begin();
    cam->alignCamera(4, {0, -2.12f, 0}, 2.5f);
    engine.runGameSeconds(2.6f);
    EXPECT_LT(distance(camObj->position(), spot(4)), 1e-4f);
}

TEST_F(CameraDirector, ASecondCallStopsTheFirstLookTweenAndStartsWhereItIs) {
    begin();
    cam->alignCamera(6, {5, -2.12f, 0}, 1);
    engine.runGameSeconds(1);
    zk::Vec3 midway = cam->m_targetFollower->position();
    cam->alignCamera(3, {-5, -2.12f, 0}, 1);
    engine.step(1);
    EXPECT_LT(distance(cam->m_targetFollower->position(), midway), 0.05f);  // no jump back or ahead
    engine.runGameSeconds(10);
    EXPECT_LT(distance(cam->m_targetFollower->position(), {-5, -2.12f, 0}), 1e-4f);  // the first one never returns
}

// An engine of its own for each stored speed: outside the fixture, which runs one already.
TEST(CameraDirectorSpeed, TheFollowTimeGrowsWithTheStoredGameSpeed) {
    struct Case {
        int speed;  // -1: no key
        float follow;
    } cases[] = {{-1, 4.5f}, {0, 3.5f}, {1, 4.5f}, {2, 6.f}};
    for (const Case& c : cases) {
        zk::HeadlessEngine e;
        if (c.speed >= 0) e.prefs().setInt("s_speed", c.speed);
        e.prefs().setInt("tutorialStart", 0);
        zarnok::registerZarnokScene(e.scenes());
        e.start("zarnok");
        e.step();
        auto* a = zk::findObjectOfType<cameraAligner>();
        zk::tweens().stopAll();
        // The settings panel stores a speed at every scene start; take it away again for the missing case.
        if (c.speed < 0) e.prefs().deleteKey("s_speed");
        zk::Vec3 look{4, -2.12f, 4};
        a->alignCamera(2, look, 1);
        zk::Vec3 from = a->m_targetFollower->position();
        // Shortly before 1 + follow seconds it is not there yet; just after, it is.
        e.runGameSeconds(1 + c.follow - 0.6f);
        EXPECT_GT(distance(a->m_targetFollower->position(), look), 1e-4f) << c.speed;
        EXPECT_LT(distance(a->m_targetFollower->position(), look), distance(from, look)) << c.speed;
        e.runGameSeconds(0.7f);
        EXPECT_LT(distance(a->m_targetFollower->position(), look), 1e-5f) << c.speed;
    }
}

TEST_F(CameraDirector, PositionDeciderSendsYellowInItsPitsToSpotOneLikeRed) {
    begin();
    zarnok::gameEngine* g = drive.game();
    for (int team : {2, 3}) {
        g->m_currentTeamNumber = team;
        cam->positionDecider();
        EXPECT_EQ(cam->m_camPosTarget->position(), spot(1)) << team;
    }
    g->m_currentTeamNumber = 0;
    cam->positionDecider();
    EXPECT_EQ(cam->m_camPosTarget->position(), spot(0));
    g->m_pawnBlue[2]->getComponent<zarnok::pawnHandler>()->m_currentNodeNumber = 5;
    cam->positionDecider();
    EXPECT_EQ(cam->m_camPosTarget->position(), spot(3));
}

TEST_F(CameraDirector, TheFieldOfViewEasesInWithoutStoppingAnother) {
    begin();
    zk::Camera* c = camObj->getComponent<zk::Camera>();
    float start = c->fieldOfView();
    cam->changeFOV(80, 2);
    engine.runGameSeconds(1);
    float half = c->fieldOfView();
    EXPECT_GT(half, start);
    EXPECT_LT(half - start, (80 - start) * 0.2f);  // cubic ease-in: slow at first
    engine.runGameSeconds(1.1f);
    EXPECT_FLOAT_EQ(c->fieldOfView(), 80);
}

TEST_F(CameraDirector, TheWinnerViewStopsTheDriftAndTurnsTheRig) {
    begin();
    zk::startRoutine(cam, cam->winnerCam());
    EXPECT_EQ(cam->m_camPosTarget->position(), spot(1));
    engine.runGameSeconds(1.8f);
    EXPECT_TRUE(cam->winRotation);
    EXPECT_FALSE(cam->m_camPosTarget->getComponent<zarnok::MovingDecal>()->lerping);
    zk::Vec3 e0 = cam->m_masterOBJ->eulerAngles();
    engine.runGameSeconds(2);
    float turned = cam->m_masterOBJ->eulerAngles().y - e0.y;
    EXPECT_NEAR(turned, 10, 0.3f);  // 5 degrees per second of game time
    zk::time().timeScale = 0;
    zk::Vec3 e1 = cam->m_masterOBJ->eulerAngles();
    engine.runRealSeconds(1);
    EXPECT_EQ(cam->m_masterOBJ->eulerAngles(), e1);
}

TEST_F(CameraDirector, ThePositionTargetDriftsAroundItsSpotInAPlane) {
    begin();
    auto* decal = cam->m_camPosTarget->getComponent<zarnok::MovingDecal>();
    decal->startLerping(spot(6));
    decal->ChangeTarget();  // until the next goal it would still head for one drawn round the old spot
    float maxOff = 0;
    for (int i = 0; i < 1200; ++i) {
        engine.step();
        zk::Vec3 d = cam->m_camPosTarget->position() - spot(6);
        EXPECT_NEAR(d.z, 0, 1e-4f);
        maxOff = std::max(maxOff, std::max(std::fabs(d.x), std::fabs(d.y)));
    }
    EXPECT_GT(maxOff, 0.05f);
    EXPECT_LE(maxOff, 0.96f + 1e-4f);
}
