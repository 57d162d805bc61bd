// Board input: a press and a release on the same pawn or space make a click.
#include "game/gameEngine.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics_world.h"
#include "game/board/targetingHandler.h"
#include "game/board/pawnHandler.h"
#include "game/board/scene_board.h"
#include "rules/targeting.h"
#include "game/scene_names.h"

namespace zarnok {

// Read once per frame. Read in every physics step (as a fixed-step handler
// would), a frame with two steps would see one release twice and deselect
// the pawn it had just selected, and a frame with none would lose the click.
void gameEngine::update() { handleBoardPointer(); }

void gameEngine::handleBoardPointer() {
    const bool boardsPress = m_boardPress.follow(this);
    if (!m_ableToClick || !boardsPress) return;
    zk::Camera* cam = (m_topCamera && m_topCamera->isActiveAndEnabled()) ? m_topCamera : m_mainCamera;
    if (!cam) return;
    zk::Pointer& p = zk::pointer();
    if (!p.buttonDown() && !p.buttonUp()) return;
    zk::Ray ray = cam->screenPointToRay(p.position());
    zk::GameObject* pressed = pressedObject(*cam, ray);
    if (!pressed) return;
    if (p.buttonDown()) checkGUIHitTargetDOWN(pressed);
    if (p.buttonUp()) checkGUIHitTargetUP(pressed);
}

zk::GameObject* gameEngine::pressedObject(const zk::Camera& cam, const zk::Ray& ray) const {
    zk::RaycastHit hit;
    if (!zk::physics().raycast(ray, 100.f, hit)) return nullptr;
    // From some camera spots a selected pawn, lifted, stands in front of its
    // own target space: when it hides the space's middle, a press on the pawn
    // with the space behind it is taken as a press on the space, or the move
    // could hardly be made. Elsewhere a press on the selected pawn puts it down.
    zk::GameObject* target = selectedPawnTarget();
    if (!target || hit.gameObject != m_currentPawn || !hides(cam, m_currentPawn, target)) return hit.gameObject;
    zk::RaycastHit behind;
    if (zk::physics().raycast(ray, 100.f, behind, m_currentPawn) && behind.gameObject == target) return target;
    return hit.gameObject;
}

bool hides(const zk::Camera& cam, const zk::GameObject* front, const zk::GameObject* back) {
    const zk::Vec3 at = cam.worldToScreenPoint(back->position());
    if (at.z <= 0) return false;
    zk::RaycastHit hit;
    return zk::physics().raycast(cam.screenPointToRay({at.x, at.y}), 100.f, hit) && hit.gameObject == front;
}

void gameEngine::checkGUIHitTargetDOWN(zk::GameObject* aObj) {
    if (aObj->tag() == names::kPawnTag || aObj->tag() == names::kSpaceTag) clickedName = aObj->name();
}

zk::GameObject* gameEngine::selectedPawnTarget() const {
    return m_currentPawn ? m_targetingHandler->targetSpaceOf(m_currentPawn) : nullptr;
}

void gameEngine::checkGUIHitTargetUP(zk::GameObject* aObj) {
    if (aObj->name() != clickedName) return;
    // Clicks count only while the player chooses a move for this roll.
    if (!m_choosingMove) return;
    if (aObj->tag() == names::kPawnTag) {
        auto ref = pawnRefOf(aObj);
        if (!ref || ref->team != m_currentTeamNumber || !m_markedPawn[static_cast<size_t>(ref->pawn)]) return;
        auto* h = aObj->getComponent<pawnHandler>();
        if (!h->isSelected()) {
            if (m_currentPawn) m_currentPawn->getComponent<pawnHandler>()->deSelectPawn();
            m_currentPawn = aObj;
            h->selectPawn();
        } else {
            h->deSelectPawn();
            m_currentPawn = nullptr;
        }
        return;
    }
    if (!m_currentPawn || !m_currentPawn->getComponent<pawnHandler>()->isSelected() || aObj != selectedPawnTarget()) return;
    m_choosingMove = false;
    m_ableToClick = false;
    zk::startRoutine(this, m_currentPawn->getComponent<pawnHandler>()->movePawn(aObj));
    zk::invoke(this, "enableClicking", 2.f, [this] { enableClicking(); });
}

void gameEngine::enableClicking() { m_ableToClick = true; }

const rules::Options& gameEngine::rollOptions() const { return m_targetingHandler->options(); }

void gameEngine::pickPawn(zk::GameObject* pawn) {
    auto ref = pawnRefOf(pawn);
    if (!m_choosingMove || !ref || ref->team != m_currentTeamNumber || !m_markedPawn[static_cast<size_t>(ref->pawn)])
        return;
    if (pawn == m_currentPawn && pawn->getComponent<pawnHandler>()->isSelected()) return;
    if (m_currentPawn) m_currentPawn->getComponent<pawnHandler>()->deSelectPawn();
    m_currentPawn = pawn;
    pawn->getComponent<pawnHandler>()->selectPawn();
}

}  // namespace zarnok
