#include "game/board/AI_move.h"

#include "game/gameEngine.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "rules/ai_choice.h"
#include "game/board/currentColorHandler.h"
#include "game/board/nodeCheck.h"
#include "game/board/pawnHandler.h"
#include "game/board/scene_board.h"
#include "game/board/targetingHandler.h"

namespace zarnok {

void AI_move::start() {
    m_targetingHandler = zk::findObjectOfType<targetingHandler>();
    m_currentColorHandler = zk::findObjectOfType<currentColorHandler>();
    if (m_targetingHandler) m_moveArray = &m_targetingHandler->m_AI_moveArray;
}

namespace {
/// The first pawn of the team still in its pit.
zk::GameObject* firstPitPawn(const currentColorHandler& ctx) {
    for (int i = 0; i < 4; ++i)
        if (ctx.pawn(i)->getComponent<pawnHandler>()->m_status == 0) return ctx.pawn(i);
    return nullptr;
}
}  // namespace

void AI_move::moveDecision(const std::string& m_difficulty) {
    m_moveArray = &m_targetingHandler->m_AI_moveArray;
    auto* g = zk::findObjectOfType<gameEngine>();
    const int team = g->m_currentTeamNumber;
    const rules::Board board = boardFromScene(*g);

    // The list is text; read it back into options, in list order.
    const rules::Options options = optionsFromList(board, team, *m_moveArray);
    int chosen = rules::chooseOption(board, team, options, rules::levelFromText(m_difficulty), zk::random());
    if (chosen < 0) return;
    const rules::Option& o = options[chosen];

    zk::GameObject* target = spaceObject(o.target);
    zk::GameObject* pawn = nullptr;
    if (o.source == 0) {
        // The pawn standing on the first pit pawn's own pit: that pawn itself.
        zk::GameObject* first = firstPitPawn(*m_currentColorHandler);
        if (first) pawn = first->getComponent<pawnHandler>()->m_currentNode->getComponent<nodeCheck>()->m_visitingPawn;
    } else if (auto src = rules::spaceOf(rules::PawnRef{team, 0}, o.source)) {
        if (zk::GameObject* s = spaceObject(*src)) pawn = s->getComponent<nodeCheck>()->m_visitingPawn;
    }
    if (!pawn || !target) return;
    zk::startRoutine(this, pawn->getComponent<pawnHandler>()->AI_move_init(target));
}

}  // namespace zarnok
