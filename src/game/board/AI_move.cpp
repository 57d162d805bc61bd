/*
 * Turns the option the rules choose from the last targeting pass into a scene pawn and a space and
 * starts that pawn's move, so the pass must already have run for the current team and roll.
 */
#include "game/board/AI_move.h"

#include "game/gameEngine.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "game/board/pawnHandler.h"
#include "game/board/scene_board.h"
#include "game/board/targetingHandler.h"

namespace zarnok {

void AI_move::start() {
    m_gameEngine = zk::findObjectOfType<gameEngine>();
    m_targetingHandler = zk::findObjectOfType<targetingHandler>();
}

void AI_move::moveDecision(rules::Level level) {
    const int team = m_gameEngine->m_currentTeamNumber;
    const rules::Options& options = m_targetingHandler->options();
    const int chosen = rules::chooseOption(boardFromScene(*m_gameEngine), team, options, level, zk::random(),
                                           m_gameEngine->replyModels());
    // A negative index means no option was chosen, and no move starts here.
    if (chosen < 0) return;
    const rules::Option& o = options[chosen];
    zk::GameObject* target = spaceObject(o.target);
    zk::GameObject* pawn = m_gameEngine->pawnsOf(team)[static_cast<size_t>(o.pawn)];
    if (!pawn || !target) return;
    zk::startRoutine(this, pawn->getComponent<pawnHandler>()->AI_move_init(target));
}

}  // namespace zarnok
