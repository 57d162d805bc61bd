// The stored game: the save at every turn change and the restore at scene start.
#include "audio/soundHandler.h"
#include "camera/cameraAligner.h"
#include "dice/forcer.h"
#include "game/gameEngine.h"
#include "game/scene_helpers.h"
#include "game/stored_game.h"
#include "platform/engine.h"
#include "game/board/nodeCheck.h"
#include "game/board/pawnHandler.h"
#include "scenes/scene_names.h"

namespace zarnok {

// Each list follows pawnsOf order, and loadGame reads it back by pawn index, so a team's pawns
// must be either all active or all inactive here. A team with none active leaves its list empty,
// which loadGame takes as a team out of play. Seats and the current colour are not set here;
// callers store them separately, inside one batch where they must agree.
void gameEngine::saveGame() {
    StoredGame game;
    for (int t = 0; t < 4; ++t)
        for (zk::GameObject* pawn : pawnsOf(t)) {
            if (!pawn || !pawn->activeInHierarchy()) continue;
            auto* h = pawn->getComponent<pawnHandler>();
            game.teams[static_cast<size_t>(t)].push_back({h->m_status, h->m_stepsToFinishLine, h->m_currentNodeNumber});
        }
    game.difficulty = difficulty;
    writeStoredBoard(zk::prefs(), game);
}

namespace {
nodeCheck* nodeNamed(const std::string& name) {
    zk::GameObject* o = zk::find(name);
    return o ? o->getComponent<nodeCheck>() : nullptr;
}
}  // namespace

zk::Routine gameEngine::loadGame() {
    if (m_forcer) m_forcer->canPress = false;
    if (m_cameraAligner) {
        m_cameraAligner->enableIdleCam();
        m_cameraAligner->alignCamera(1, zk::find(names::kBoardBase)->position(), 2.5f);
        m_cameraAligner->changeFOV(60, 3);
    }
    co_await zk::nextFrame();

    // The stored game was checked whole at scene start.
    const StoredGame stored = readStoredGame(zk::prefs());
    bool winnerFound = false;
    std::string winner;
    for (int t = 0; t < 4; ++t) {
        const std::string& c = m_teamColorArray[static_cast<size_t>(t)];
        const std::vector<StoredPawn>& records = stored.teams[static_cast<size_t>(t)];
        int inGoal = 0;
        const PawnArray& pawns = pawnsOf(t);
        for (int i = 0; i < 4; ++i) {
            zk::GameObject* pawn = pawns[static_cast<size_t>(i)];
            if (!pawn || !pawn->activeInHierarchy()) continue;
            const std::string pit = rules::spaceName(rules::homePit({t, i}));
            // The pit lets go of the pawn before it is switched off, or the space would go on
            // naming a pawn that is out of the game.
            if (records.empty()) {
                nodeNamed(pit)->m_visitingPawn = nullptr;
                pawn->setActive(false);
                continue;
            }
            const StoredPawn& record = records[static_cast<size_t>(i)];
            auto* h = pawn->getComponent<pawnHandler>();
            h->m_status = record.status;
            h->m_stepsToFinishLine = record.steps;
            h->m_currentNodeNumber = record.space;
            std::string target = pit;
            // The target stays the pit unless the status says goal (2) or track (1). A goal pawn's
            // space number counts from kGoalBase, so kGoalBase + 2 gives goal index 2.
            if (h->m_status == 2) {
                target = rules::spaceName(rules::goalSpace(t, h->m_currentNodeNumber - rules::kGoalBase));
                ++inGoal;
            } else if (h->m_status == 1) {
                target = rules::trackName(record.space);
            }
            // A pawn placed elsewhere must free its pit, while one still at home keeps it and is
            // simply set there again.
            if (target != pit) nodeNamed(pit)->m_visitingPawn = nullptr;
            zk::GameObject* space = zk::find(target);
            space->getComponent<nodeCheck>()->m_visitingPawn = pawn;
            h->m_currentNode = space;
            zk::Vec3 p = space->position();
            pawn->setPosition({p.x, p.y + 0.21f, p.z});
        }
        if (inGoal == 4) {
            winnerFound = true;
            winner = c;
        }
    }
    // Both numbers must be set before the icon, the hand-over and the winner's outcome, which work
    // from them. A colour that matches no team leaves its number as it was.
    for (int t = 0; t < 4; ++t) {
        if (m_teamColorArray[static_cast<size_t>(t)] == stored.currentColor) m_currentTeamNumber = t;
        if (m_teamColorArray[static_cast<size_t>(t)] == stored.playerColor) m_playerTeamNumber = t;
    }
    showPlayerIcon();
    co_await zk::waitSeconds(2.5f);
    if (!winnerFound) {
        turnHandOver();
        co_return;
    }

    // The restored winner screen.
    m_gameOver = true;
    soundHandler::playSound("sound_fanfare", 0);
    setImage(m_playerGlow, false);
    setImage(m_hourglass, false);
    if (m_playerImg) m_playerImg->setEnabled(false);
    revealWinner(winner);
    if (m_cameraAligner) zk::startRoutine(this, m_cameraAligner->winnerCam());
    // The outcome is judged by m_currentTeamNumber, not by the winner's name; the two agree
    // because winnerScreen stores the winner as the current colour.
    co_await winnerOutcome();
}

}  // namespace zarnok
