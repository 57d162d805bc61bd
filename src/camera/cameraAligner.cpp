/*
 * Steers the camera mostly through two helper objects: a position target that it eases toward and
 * a follower that it keeps facing. alignCamera puts the first on a numbered spot at once and
 * glides the second to the new look point, while lateUpdate makes the camera catch up frame by
 * frame. positionDecider picks the view from the pawns, and winnerCam runs the closing view as a
 * timed routine. start must have found the game objects before either of these runs.
 */
#include "camera/cameraAligner.h"

#include <algorithm>

#include "camera/MovingDecal.h"
#include "game/accessSettings.h"
#include "game/gameEngine.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "game/board/currentColorHandler.h"
#include "game/board/pawnHandler.h"
#include "game/store_keys.h"
#include "rules/board.h"
#include "game/scene_names.h"

namespace zarnok {

namespace {
constexpr float kReducedMoveSeconds = 0.8f;  // a camera move with reduced motion
}

void cameraAligner::start() {
    m_gameEngine = zk::findObjectOfType<gameEngine>();
    m_currentColorHandler = zk::findObjectOfType<currentColorHandler>();
}

zk::Camera* cameraAligner::camera() const { return gameObject()->getComponent<zk::Camera>(); }

void cameraAligner::lateUpdate() {
    zk::GameObject* cam = gameObject();
    if (m_targetFollower) cam->lookAt(m_targetFollower->position(), {0, 1, 0});
    // Per rendered frame: the camera keeps settling while game time stands still.
    if (idleCam && m_camPosTarget) {
        // Covers a hundredth of the remaining distance each frame: 10 units away it moves 0.1,
        // then 0.099, slowing as it nears.
        zk::Vec3 p = cam->position();
        cam->setPosition(p + (m_camPosTarget->position() - p) * 0.01f);
    }
    if (winRotation && m_masterOBJ) m_masterOBJ->rotate({0, 1, 0}, 5.f * zk::time().deltaTime, zk::Space::World);
}

// Moves only the target, which must carry a MovingDecal; the camera itself eases after it. The
// spot must be a valid index into m_camSpot.
void cameraAligner::jumpPositionTarget(int spot) {
    auto* decal = m_camPosTarget->getComponent<MovingDecal>();
    decal->stopLerping();
    decal->startLerping(m_camSpot[static_cast<size_t>(spot)]->position());
}

void cameraAligner::alignCamera(int spot, const zk::Vec3& lookAtTarget, float goTime) {
    // Reduced motion: the same views, reached in a short move rather than a long glide.
    const bool reduced = reducedMotion();
    if (reduced) goTime = std::min(goTime, kReducedMoveSeconds);
    // Only spot 4 moves the camera itself with a tween; the other spots rely on the easing in
    // lateUpdate.
    if (spot == 4)
        zk::tweens().move(gameObject(), m_camSpot[4]->position(), goTime).setEase(zk::Ease::InOutSine);
    jumpPositionTarget(spot);
    int speed = zk::prefs().getInt(settings_keys::kSpeed, 1);
    // With a goTime of 1 the look target takes 4.5, 5.5 or 7 seconds at speeds 0, 1 and 2, or 0.8
    // with reduced motion.
    float follow = reduced ? kReducedMoveSeconds : goTime + (speed == 2 ? 6.f : speed == 1 ? 4.5f : 3.5f);
    // Ends the previous glide first, so that two tweens never pull the follower toward different
    // points.
    zk::tweens().stop("followerTween");
    // The look target's parent sits at the world origin unturned, so local = world here.
    zk::tweens()
        .moveLocal(m_targetFollower, lookAtTarget, follow)
        .setEase(zk::Ease::InOutCubic)
        .setName("followerTween");
}

void cameraAligner::changeFOV(int target, float timeToTake) {
    zk::Camera* cam = camera();
    // Starts from the current field of view, so a change made midway through another does not jump
    // back.
    float from = cam ? cam->fieldOfView() : static_cast<float>(target);
    zk::tweens()
        .value(gameObject(), from, static_cast<float>(target), timeToTake, [this](float v) { camFOVupdate(v); })
        .setEase(zk::Ease::InCubic);
}

void cameraAligner::camFOVupdate(float value) {
    if (zk::Camera* cam = camera()) cam->setFieldOfView(value);
}

zk::Routine cameraAligner::winnerCam() {
    jumpPositionTarget(1);
    co_await zk::waitSeconds(1.75f);
    // Stops the target's sway before the board starts to turn.
    m_camPosTarget->getComponent<MovingDecal>()->stopLerping();
    winRotation = !reducedMotion();  // the board turns slowly under the winner, unless motion is reduced
    for (zk::GameObject* o : {m_gameEngine->m_playerGlow, m_gameEngine->m_hourglass})
        if (o)
            if (auto* img = o->getComponent<zk::Image>()) img->setEnabled(false);
    if (m_gameEngine->m_playerImg) m_gameEngine->m_playerImg->setEnabled(false);
    co_await zk::nextFrame();
}

void cameraAligner::positionDecider() {
    m_currentColorHandler->checkForColor();
    bool anyOut = false;
    // One pawn with a node number other than 0 is enough to choose the board view, spot 3.
    for (int i = 0; i < 4; ++i)
        if (m_currentColorHandler->pawn(i)->getComponent<pawnHandler>()->m_currentNodeNumber != 0) anyOut = true;
    if (anyOut) {
        alignCamera(3, zk::find(names::kBoardBase)->position(), 1);
        return;
    }
    const int team = m_currentColorHandler->team();
    // With all four pawns at node 0, blue gets spot 0, green spot 2 and any other team spot 1,
    // looking at the team's first pawn.
    int spot = team == rules::kBlue ? 0 : team == rules::kGreen ? 2 : 1;
    alignCamera(spot, m_currentColorHandler->pawn(0)->position(), 1);
}

}  // namespace zarnok
