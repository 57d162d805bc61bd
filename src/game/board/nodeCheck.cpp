/*
 * Judges a landing by the pawn recorded on the space and the team whose turn it is, and returns
 * the answer as the rules' text.
 */
#include "game/board/nodeCheck.h"

#include "game/gameEngine.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "game/board/scene_board.h"
#include "rules/targeting.h"

namespace zarnok {

void nodeCheck::start() { m_gameEngine = zk::findObjectOfType<gameEngine>(); }

std::string nodeCheck::getEatStatus() const {
    rules::EatStatus eat = rules::EatStatus::Move;
    if (m_visitingPawn) {
        auto who = pawnRefOf(m_visitingPawn);
        // A visitor whose name yields no team counts as another team's pawn.
        eat = who && who->team == m_gameEngine->m_currentTeamNumber ? rules::EatStatus::No : rules::EatStatus::Yes;
    }
    return std::string(rules::eatText(eat));
}

}  // namespace zarnok
