#include "tutorial/tutorialTime.h"

#include "audio/settingsHandler.h"
#include "game/gameEngine.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "rules/nodeCheck.h"
#include "rules/pawnHandler.h"

namespace zarnok {

void tutorialTime::start() { m_gameEngine = zk::findObjectOfType<gameEngine>(); }

void tutorialTime::toggleTutorialActive(bool on) { gameObject()->setActive(on); }

void tutorialTime::changeState(int state) {
    if (!m_gameEngine) m_gameEngine = zk::findObjectOfType<gameEngine>();
    if (state != 0) return;
    prepareBoard();
    closeTutorial();
}

namespace {
void placePawn(zk::GameObject* pawn, const char* spaceName, int number, int steps) {
    auto* h = pawn->getComponent<pawnHandler>();
    if (auto* pit = h->m_currentNode ? h->m_currentNode->getComponent<nodeCheck>() : nullptr) pit->m_visitingPawn = nullptr;
    zk::GameObject* space = zk::find(spaceName);
    space->getComponent<nodeCheck>()->m_visitingPawn = pawn;
    h->m_status = 1;
    h->m_stepsToFinishLine = steps;
    h->m_currentNodeNumber = number;
    h->m_currentNode = space;
    zk::Vec3 p = space->position();
    pawn->setPosition({p.x, -1.91f, p.z});
}
}  // namespace

void tutorialTime::prepareBoard() {
    placePawn(m_gameEngine->m_pawnBlue[0], "node28", 28, 21);
    placePawn(m_gameEngine->m_pawnBlue[1], "node25", 25, 24);
}

void tutorialTime::closeTutorial() {
    gameEngine& g = *m_gameEngine;
    zk::Prefs::Batch batch(zk::prefs());  // the first game is stored whole or not at all
    g.difficulty = "easy";
    zk::prefs().setString("player_Color", "Blue");
    g.m_playerTeamNumber = 0;
    g.m_inGameOpponentsArray = {false, true, false, false};
    zk::prefs().setString("pawns_Blue", "1,21,28;1,24,25;0,00,00;0,00,00");
    zk::prefs().setString("pawns_Green", "0,00,00;0,00,00;0,00,00;0,00,00");
    zk::prefs().setString("pawns_Red", "none");
    zk::prefs().setString("pawns_Yellow", "none");
    for (zk::GameObject* p : zk::findWithTag("b_pawns")) {
        const std::string& n = p->name();
        if (n.find(g.m_teamColorArray[1]) == std::string::npos &&
            n.find(g.m_teamColorArray[static_cast<size_t>(g.m_playerTeamNumber)]) == std::string::npos)
            p->setActive(false);
    }
    zk::prefs().setString("AI_1", g.m_teamColorArray[1]);
    zk::prefs().setString("AI_2", "color");
    zk::prefs().setString("AI_3", "color");
    // An earlier game may have left another team's turn in the store.
    zk::prefs().setString("currentColor", "Blue");
    g.m_currentTeamNumber = 0;
    g.setReadyRing(true);
    g.startPlayerTurn();
    g.showTeamIndicator();
    if (auto* s = zk::findObjectOfType<settingsHandler>(); s && s->m_settingsButton) s->m_settingsButton->setActive(true);
    toggleTutorialActive(false);
}

}  // namespace zarnok
