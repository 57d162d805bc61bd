#include "game/board/targetingHandler.h"

#include "game/gameEngine.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "game/board/currentColorHandler.h"
#include "game/board/nodeCheck.h"
#include "game/board/pawnHandler.h"
#include "game/board/scene_board.h"
#include "rules/targeting.h"
#include "scenes/scene_names.h"

namespace zarnok {

void setClickable(zk::GameObject* obj, bool on) {
    if (!obj) return;
    if (auto* c = obj->getComponent<zk::CapsuleCollider>()) c->setEnabled(on);
}

namespace {
bool isLegalTarget(const std::string& eat) { return eat == "yes" || eat == "move"; }

std::string eatStatusOf(zk::GameObject* space) { return space->getComponent<nodeCheck>()->getEatStatus(); }

void switchOffAllSpaces() {
    for (zk::GameObject* n : zk::findWithTag(names::kSpaceTag)) setClickable(n, false);
}
}  // namespace

void targetingHandler::start() {
    m_gameEngine = zk::findObjectOfType<gameEngine>();
    m_currentColorHandler = zk::findObjectOfType<currentColorHandler>();
}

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
    ableToMove = false;
    m_AI_moveArray.clear();
    m_currentColorHandler->checkForColor();
    const int d = m_gameEngine->diceResult;
    const int team = m_gameEngine->m_currentTeamNumber;
    const rules::Board board = boardFromScene(*m_gameEngine);
    bool pitPawnSeen = false;
    for (int i = 0; i < 4; ++i) {
        hideMarker(i);
        zk::GameObject* pawn = m_currentColorHandler->pawn(i);
        auto* h = pawn->getComponent<pawnHandler>();
        if (h->m_status == 0) {
            // Only the first pit pawn of the pass may come out, and only with a six.
            bool first = !pitPawnSeen;
            pitPawnSeen = true;
            if (d != 6 || !first) continue;
            zk::GameObject* start = m_currentColorHandler->startingNode;
            std::string eat = eatStatusOf(start);
            if (!isLegalTarget(eat)) continue;
            showMarker(i, pawn, -1.7f);
            m_AI_moveArray.push_back((eat == "yes" ? "eat,0," : "move,0,") + start->name());
            ableToMove = true;
            continue;
        }
        auto target = rules::targetOf(board, rules::PawnRef{team, i}, d);
        if (!target) continue;
        zk::GameObject* space = spaceObject(*target);
        if (!space) continue;
        std::string eat = eatStatusOf(space);
        if (!isLegalTarget(eat)) continue;
        showMarker(i, pawn, -1.8f);
        bool goal = target->kind == rules::SpaceKind::Goal;
        std::string kind = goal ? "move," : (eat == "yes" ? "eat," : "move,");
        m_AI_moveArray.push_back(kind + std::to_string(h->m_currentNodeNumber) + "," + space->name());
        ableToMove = true;
    }
}

void targetingHandler::assignMoveMarker(zk::GameObject* clickedPawn) {
    const int d = m_gameEngine->diceResult;
    switchOffAllSpaces();
    for (int i = 0; i < 4; ++i) hideMarker(i);
    zk::GameObject* marker = m_targetMarkers[0];
    if (marker->childCount() > 0) marker->child(0)->setActive(true);
    auto* h = clickedPawn->getComponent<pawnHandler>();
    zk::GameObject* target = nullptr;
    if (h->m_status == 0) {
        target = m_currentColorHandler->startingNode;
    } else if (auto ref = pawnRefOf(clickedPawn)) {
        auto t = rules::targetOf(boardFromScene(*m_gameEngine), *ref, d);
        zk::GameObject* space = t ? spaceObject(*t) : nullptr;
        if (space && isLegalTarget(eatStatusOf(space))) target = space;
    }
    if (target) {
        marker->setPosition(target->position() + zk::Vec3(0, 0.3f, 0));
        setClickable(target, true);
    }
    setClickable(clickedPawn, true);
}

void targetingHandler::clearMarkers() {
    for (int i = 0; i < 4; ++i) {
        hideMarker(i);
        if (m_currentColorHandler->pawnz) setClickable(m_currentColorHandler->pawn(i), false);
    }
    switchOffAllSpaces();
}

}  // namespace zarnok
