/*
 * Turns the rules' answer for the current roll into what is shown and what can be clicked.
 * assignTargetMarkers reads the board off the scene, keeps the options and marks each pawn that
 * has one. After a click, assignMoveMarker replaces those marks with one over the target space,
 * and clearMarkers takes everything down. Both passes share the same four markers, so each hides
 * them all before showing its own.
 */
#include "game/board/targetingHandler.h"

#include "game/gameEngine.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "game/board/currentColorHandler.h"
#include "game/board/pawnHandler.h"
#include "game/board/scene_board.h"
#include "rules/targeting.h"
#include "game/scene_names.h"

namespace zarnok {

void setClickable(zk::GameObject* obj, bool on) {
    if (!obj) return;
    if (auto* c = obj->getComponent<zk::CapsuleCollider>()) c->setEnabled(on);
}

namespace {
// Marker heights over a pawn in its pit and over one on the board.
constexpr float kPitMarkY = -1.7f;
constexpr float kBoardMarkY = -1.8f;

void switchOffAllSpaces() {
    for (zk::GameObject* n : zk::findWithTag(names::kSpaceTag)) setClickable(n, false);
}
}  // namespace

void targetingHandler::start() {
    m_gameEngine = zk::findObjectOfType<gameEngine>();
    m_currentColorHandler = zk::findObjectOfType<currentColorHandler>();
}

// Switches the child and not the marker itself, which keeps its place while hidden.
void targetingHandler::hideMarker(int i) {
    if (zk::GameObject* m = m_targetMarkers[static_cast<size_t>(i)])
        if (m->childCount() > 0) m->child(0)->setActive(false);
}

void targetingHandler::showMarker(int i, zk::GameObject* pawn, float height) {
    zk::GameObject* m = m_targetMarkers[static_cast<size_t>(i)];
    if (m->childCount() > 0) m->child(0)->setActive(true);
    setClickable(pawn, true);
    zk::Vec3 p = pawn->position();
    m->setPosition({p.x, height, p.z});
}

void targetingHandler::assignTargetMarkers() {
    m_AI_moveArray.clear();
    // Reloads the colour context along with the options, so that clearMarkers and the pawns find
    // the team now being marked.
    m_currentColorHandler->checkForColor();
    const int team = m_gameEngine->m_currentTeamNumber;
    m_options = rules::moveOptions(boardFromScene(*m_gameEngine), team, m_gameEngine->diceResult);
    for (int i = 0; i < 4; ++i) hideMarker(i);
    const PawnArray& pawns = m_gameEngine->pawnsOf(team);
    for (const rules::Option& o : m_options) {
        const float height = o.source == rules::kPitNumber ? kPitMarkY : kBoardMarkY;
        showMarker(o.pawn, pawns[static_cast<size_t>(o.pawn)], height);
        m_AI_moveArray.push_back(rules::optionText(o));
    }
    ableToMove = !m_options.empty();
}

std::optional<rules::Space> targetingHandler::rollTarget(const rules::Board& b, zk::GameObject* pawn) const {
    auto ref = pawnRefOf(pawn);
    if (!ref) return std::nullopt;
    return rules::targetOf(b, *ref, m_gameEngine->diceResult);
}

zk::GameObject* targetingHandler::targetSpaceOf(zk::GameObject* pawn) const {
    auto target = rollTarget(boardFromScene(*m_gameEngine), pawn);
    return target ? spaceObject(*target) : nullptr;
}

void targetingHandler::assignMoveMarker(zk::GameObject* clickedPawn) {
    switchOffAllSpaces();
    for (int i = 0; i < 4; ++i) hideMarker(i);
    // Marker 0 is borrowed for the target space whichever pawn was clicked; selectPawn reads its
    // position for the camera.
    zk::GameObject* marker = m_targetMarkers[0];
    if (marker->childCount() > 0) marker->child(0)->setActive(true);
    const rules::Board board = boardFromScene(*m_gameEngine);
    auto space = rollTarget(board, clickedPawn);
    // A pit pawn's starting space is marked even when it is blocked.
    const bool inPit = clickedPawn->getComponent<pawnHandler>()->m_status == rules::kInPit;
    // For a pawn outside the pit, a target the rules do not call legal is dropped, so that space
    // does not become clickable.
    if (space && !inPit && !rules::isLegal(rules::eatStatus(board, *space, m_gameEngine->m_currentTeamNumber)))
        space.reset();
    zk::GameObject* target = space ? spaceObject(*space) : nullptr;
    if (target) {
        marker->setPosition(target->position() + zk::Vec3(0, 0.3f, 0));
        setClickable(target, true);
    }
    // The clicked pawn stays clickable with or without a target.
    setClickable(clickedPawn, true);
}

void targetingHandler::clearMarkers() {
    for (int i = 0; i < 4; ++i) {
        hideMarker(i);
        // Reaches the loaded team's pawns only, so call this before another team is loaded. Until
        // the first load there are none to switch off.
        if (m_currentColorHandler->pawnz) setClickable(m_currentColorHandler->pawn(i), false);
    }
    switchOffAllSpaces();
}

}  // namespace zarnok
