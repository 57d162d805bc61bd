#include "game/board/nodeCheck.h"

#include "game/gameEngine.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace zarnok {

void nodeCheck::start() { m_gameEngine = zk::findObjectOfType<gameEngine>(); }

std::string nodeCheck::getEatStatus() const {
    if (!m_visitingPawn) return "move";
    const std::string& current =
        m_gameEngine->m_teamColorArray[static_cast<size_t>(m_gameEngine->m_currentTeamNumber)];
    if (m_visitingPawn->name().find(current) != std::string::npos) return "no";
    return "yes";
}

}  // namespace zarnok
