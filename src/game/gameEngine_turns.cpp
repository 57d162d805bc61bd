// The turn cycle: the player's and the computer's turns, the turn change,
// the winner screen.
#include "audio/soundHandler.h"
#include "camera/cameraAligner.h"
#include "dice/forcer.h"
#include "effects/startPumpum.h"
#include "game/gameEngine.h"
#include "game/level_texts.h"
#include "game/noticeBoard.h"
#include "game/scene_helpers.h"
#include "platform/catalogue.h"
#include "platform/announcer.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "game/board/AI_move.h"
#include "rules/board.h"
#include "game/board/scene_board.h"
#include "game/board/pawnHandler.h"
#include "game/board/targetingHandler.h"
#include "game/store_keys.h"
#include "game/scene_names.h"

namespace zarnok {

zk::Routine gameEngine::player_turn() {
    m_forcer->canPress = true;
    receivedDiceResult = false;
    m_choosingMove = false;
    // The die's count reads before the throw: its reading changes it.
    const bool guaranteed = sixGuaranteeSteers();
    while (!receivedDiceResult) co_await zk::nextFrame();
    tellRoll(guaranteed);
    m_targetingHandler->assignTargetMarkers();
    if (events) events->onRoll(m_currentTeamNumber, diceResult, m_targetingHandler->m_AI_moveArray);
    if (!m_targetingHandler->ableToMove) {
        tellNoMove();
        zk::startRoutine(this, nextTurn(1.75f));
        co_return;
    }
    // Board clicks count from here until the move command.
    for (int i = 0; i < 4; ++i) {
        zk::GameObject* marker = m_targetingHandler->m_targetMarkers[static_cast<size_t>(i)];
        m_markedPawn[static_cast<size_t>(i)] = marker && marker->child(0) && marker->child(0)->activeSelf();
    }
    m_choosingMove = true;
    // Nothing but the choice markers over the board while the player chooses.
    if (m_notices) m_notices->clear();
}

zk::Routine gameEngine::ai_turn() {
    receivedDiceResult = false;
    m_choosingMove = false;
    // The throw starts after the flag is cleared, so a result that comes in quickly cannot be
    // wiped out.
    zk::startRoutine(this, m_forcer->simulateClick());
    while (!receivedDiceResult) co_await zk::nextFrame();
    // Never guaranteed: sixGuaranteeSteers requires a player's turn.
    tellRoll(false);
    zk::log(diceColorPawns());
    m_targetingHandler->assignTargetMarkers();
    if (events) events->onRoll(m_currentTeamNumber, diceResult, m_targetingHandler->m_AI_moveArray);
    // The markers go before the computer decides, yet ableToMove and options() are read after
    // this, so clearing must leave the listed moves intact.
    m_targetingHandler->clearMarkers();
    if (!m_targetingHandler->ableToMove) {
        tellNoMove();
        zk::startRoutine(this, nextTurn(1.75f));
        co_return;
    }
    int r = zk::random().range(10, 20);
    float n = static_cast<float>(m_targetingHandler->options().size());
    // More options mean a longer pause: r = 10 with two options waits 0.5 + 0.5 = 1 second. The
    // float divisor matters, as whole-number division would cut the first part to 0 or 1.
    co_await zk::waitSeconds(static_cast<float>(r) / 20.f + 0.25f * n);
    m_AI_move->moveDecision(level());
}

// Ends the wait in player_turn or ai_turn, which poll the flag once per frame; the number is
// stored before the flag is raised.
void gameEngine::getDiceResult(int result) {
    diceResult = result;
    receivedDiceResult = true;
}

std::string gameEngine::checkPawnAvailability(const std::string& teamcolor) {
    std::string digits;
    for (zk::GameObject* p : zk::findWithTag(names::kPawnTag)) {
        if (!p->activeInHierarchy() || p->name().find(teamcolor) == std::string::npos) continue;
        int status = p->getComponent<pawnHandler>()->m_status;
        if (status >= rules::kInPit && status <= rules::kInGoal) digits += static_cast<char>('0' + status);
    }
    return digits;
}

std::string gameEngine::diceColorPawns() {
    const std::string& colour = colourOf(m_currentTeamNumber);
    return std::to_string(diceResult) + "," + colour + "," + checkPawnAvailability(colour);
}

zk::Routine gameEngine::nextTurn(float givenTime) {
    co_await zk::waitSeconds(givenTime);
    changeTurn();
}

void gameEngine::changeTurn() {
    // One commit for the board and the turn it hands over: a kill at any
    // moment leaves the store at one turn change or the next, never between.
    zk::Prefs::Batch batch(zk::prefs());
    saveGame();
    if (zk::GameObject* text = m_forcer->m_diceNumberTextureTarget) {
        setRenderer(text, false);
        setRenderer(text->child(0), false);
    }
    rules::Board board = boardFromScene(*this);
    for (int t = 0; t < rules::kTeams; ++t) board.inPlay[static_cast<size_t>(t)] = isTeamInPlay(t);
    if (rules::hasWon(board, m_currentTeamNumber)) {
        zk::startRoutine(this, winnerScreen());
        return;
    }
    const std::string& current = colourOf(m_currentTeamNumber);
    if (diceResult == 6) {
        soundHandler::playSound("sound_reroll", 0);
        if (m_notices) m_notices->sixNotice(m_currentTeamNumber, current, saysYou(m_currentTeamNumber));
        if (isPlayersTurn()) {
            setReadyRing(true);
            zk::startRoutine(this, player_turn());
        } else {
            zk::startRoutine(this, ai_turn());
        }
        zk::prefs().setString(keys::kCurrentColor, current);
        return;
    }
    const int next = rules::nextTeamInPlay(board, m_currentTeamNumber);
    // Each empty seat up to the end of the round still takes its second;
    // the round's end passes straight to the first team in play.
    if (m_currentTeamNumber < rules::kTeams - 1 && next != m_currentTeamNumber + 1) {
        m_currentTeamNumber += 1;
        // The board after the move goes with the team it is handed to: a game
        // left in this pause goes on with that team, not with the one that moved.
        zk::prefs().setString(keys::kCurrentColor, colourOf(next));
        zk::startRoutine(this, nextTurn(1.0f));
        return;
    }
    m_currentTeamNumber = next;
    turnHandOver();
    zk::prefs().setString(keys::kCurrentColor, colourOf(m_currentTeamNumber));
}

zk::Routine gameEngine::winnerScreen() {
    const std::string winner = colourOf(m_currentTeamNumber);
    m_gameOver = true;
    if (m_notices) m_notices->clear();
    zk::log(winner + " is the winner. yay.");
    if (events) events->onWin(m_currentTeamNumber);
    if (m_cameraAligner) zk::startRoutine(this, m_cameraAligner->winnerCam());
    soundHandler::playSound("sound_fanfare", 0);
    revealWinner(winner);
    // The screen reader hears what the winner screen shows.
    const bool playerWon = !m_withFriends && m_currentTeamNumber == m_playerTeamNumber;
    zk::announce(m_withFriends ? zk::fill(zk::tr("{colour} wins!"), {{"colour", zk::tr(winner)}})
                               : zk::tr("Winner!") + "\n" + zk::tr(playerWon ? "You" : winner.c_str()));
    zk::prefs().setString(keys::kCurrentColor, winner);
    co_await winnerOutcome();
}

void gameEngine::revealWinner(const std::string& winner) {
    const int team = rules::teamFromName(winner).value_or(0);
    if (zk::GameObject* big = winContent->findChild(names::kWinnerColor))
        if (auto* img = big->getComponent<zk::Image>()) img->sprite = m_playerImageColors[static_cast<size_t>(team)];
    // Among friends the bar names the winning colour, a person's or the computer's.
    if (m_withFriends)
        if (zk::GameObject* bar = winContent->findChild(names::kWinnerBar))
            if (auto* text = bar->getComponentInChildren<zk::Text>()) text->text = zk::fill(zk::tr("{colour} wins!"), {{"colour", zk::tr(winner)}});
    for (const char* child : {names::kWinnerColor, names::kWinnerBar, names::kWinnerCrown})
        triggerChild(winContent, child, "win");
    if (auto* fireworks = winContent->getComponent<startPumpum>()) fireworks->toggleFireworks(true);
    offerWinnerChoices();
}

zk::Routine gameEngine::winnerOutcome() {
    // Only the single player's win against three computer teams unlocks the strategic level.
    const bool won = m_withFriends ? isPlayersTurn() : m_currentTeamNumber == m_playerTeamNumber;
    if (!won) {
        zk::GameObject* big = winContent->findChild(names::kWinnerColor);
        if (big && big->child(0))
            if (auto* label = big->child(0)->getComponent<zk::Text>()) {
                label->setEnabled(true);
                raiseWinnerLine();  // the bar's first line makes room for it
            }
        co_return;
    }
    if (m_withFriends) co_return;
    int opponents = 0;
    for (bool b : m_inGameOpponentsArray) opponents += b;
    if (opponents == 3 && !zk::prefs().hasKey(keys::kUnlockedStrategic)) {
        triggerChild(winContent, names::kUnlockedBanner, "unlocked_strategic");
        zk::prefs().setString(keys::kUnlockedStrategic, "unlocked");
        co_await zk::waitSeconds(2.f);
        soundHandler::playSound("sound_unlock", 0);
    } else if (opponents == 3) {
        co_await unlockExpert();
    }
}

zk::Routine gameEngine::unlockExpert() {
    const rules::Level l = level();
    if ((l != rules::Level::Hard && l != rules::Level::Expert) || zk::prefs().hasKey(keys::kUnlockedExpert)) co_return;
    if (zk::GameObject* banner = winContent->findChild(names::kUnlockedBanner))
        if (auto* text = banner->getComponentInChildren<zk::Text>()) text->text = zk::tr(level_texts::kExpertUnlocked);
    triggerChild(winContent, names::kUnlockedBanner, "unlocked_strategic");
    zk::prefs().setString(keys::kUnlockedExpert, "unlocked");
    co_await zk::waitSeconds(2.f);
    soundHandler::playSound("sound_unlock", 0);
}

void gameEngine::startPlayerTurn() {
    zk::Prefs::Batch batch(zk::prefs());
    zk::prefs().setInt(keys::kTutorialStart, 0);
    saveGame();
    zk::startRoutine(this, player_turn());
    tellTurn();
    showPlayerIcon();
}

}  // namespace zarnok
