// What the player is told along the way (the rolled number, whose turn it is,
// a roll without a move), the dice count, and the ways on after a game and
// back through the set-up.
#include "audio/settingsHandler.h"
#include "audio/soundHandler.h"
#include "dice/diceTally.h"
#include "dice/forcer.h"
#include "dice/zuppDice.h"
#include "game/gameEngine.h"
#include "game/noticeBoard.h"
#include "game/playAgainRequest.h"
#include "game/scene_helpers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "game/store_keys.h"
#include "scenes/scene_names.h"

namespace zarnok {

bool gameEngine::sixGuaranteeSteers() const {
    return m_die && level() == rules::Level::Easy && isPlayersTurn() &&
           m_die->noSixCountOf(m_currentTeamNumber) >= 2;
}

void gameEngine::tellRoll(bool guaranteed) {
    using tally::Thrower;
    // A person's throw counts as the player's: the Dice page tells people from the computer.
    const bool player = isPlayersTurn();
    // Its own commit: a throw is counted once, whatever becomes of its turn.
    tally::countThrow(zk::prefs(), guaranteed ? Thrower::Guaranteed : player ? Thrower::Player : Thrower::Computer,
                      diceResult);
    if (m_notices) m_notices->rollNotice(m_currentTeamNumber, diceResult);
}

void gameEngine::tellNoMove() {
    if (!m_notices) return;
    m_notices->noMoveNotice(m_currentTeamNumber, colourOf(m_currentTeamNumber), saysYou(m_currentTeamNumber),
                            diceResult);
}

void gameEngine::tellThrow() {
    if (m_notices) m_notices->throwBegins();
}

void gameEngine::tellTurn() {
    if (!m_notices) return;
    const int team = m_currentTeamNumber;
    m_notices->turnBegins(team);
    const std::string& colour = colourOf(team);
    if (!m_withFriends) {
        m_notices->turnNotice(team, colour, isPlayersTurn());
        return;
    }
    // Among friends every turn is named by its colour; the first person's asks for the device.
    if (isPlayerTeam(team) && m_passCuePending) {
        m_passCuePending = false;
        m_notices->passCue(team, colour);
        return;
    }
    m_notices->turnNotice(team, colour, false, isPlayerTeam(team) ? "" : "Computer");
}

void gameEngine::showPlayerIcon() {
    zk::GameObject* icon = m_settings ? m_settings->m_playerIcon : nullptr;
    if (!icon) return;
    icon->setActive(true);
    // A single player's own colour, "You" under it; among friends the device goes round.
    if (!m_withFriends)
        if (auto* img = icon->getComponent<zk::Image>())
            img->sprite = m_playerImageColors[static_cast<size_t>(m_playerTeamNumber & 3)];
    if (zk::GameObject* caption = icon->findChild(names::kPlayerIconCaption)) caption->setActive(!m_withFriends);
}

void gameEngine::raiseWinnerLine() {
    zk::GameObject* bar = winContent ? winContent->findChild(names::kWinnerBar) : nullptr;
    auto* text = bar ? bar->getComponentInChildren<zk::Text>() : nullptr;
    if (auto* rt = text ? text->gameObject()->getComponent<zk::RectTransform>() : nullptr) rt->anchoredPosition.y = 20;
}

void gameEngine::offerWinnerChoices() {
    if (zk::GameObject* choices = winContent ? winContent->findChild(names::kWinnerChoices) : nullptr) {
        choices->setActive(true);
        triggerChild(winContent, names::kWinnerChoices, "win");
    }
}

void gameEngine::playAgain() {
    if (zk::findObjectOfType<playAgainRequest>()) return;  // already on its way
    zk::GameObject* keep = gameObject()->scene()->createObject("playAgainRequest");
    auto* request = keep->addComponent<playAgainRequest>();
    request->difficulty = difficulty;
    request->playerTeam = m_playerTeamNumber;
    request->opponents = 0;
    for (bool b : m_inGameOpponentsArray) request->opponents += b;
    request->withFriends = m_withFriends;
    request->friends = friendsTeams();
    zk::keepAcrossLoads(keep);
    zk::log("Play again: " + difficulty + ", " + colourOf(m_playerTeamNumber) + ", " +
            std::to_string(request->opponents) + " opponents");
    if (m_settings) m_settings->ngStartTutorial = false;
    // Friends play again straight away and leave the first game's tutorial to the first New game.
    if (m_withFriends)
        reloadForNewGame();
    else
        startNewGame();
}

std::optional<playAgainRequest> gameEngine::takePlayAgainRequest() {
    auto* request = zk::findObjectOfType<playAgainRequest>();
    if (!request) return std::nullopt;
    playAgainRequest choices = *request;
    zk::destroy(request->gameObject());
    return choices;
}

bool gameEngine::replaySetup(const std::optional<playAgainRequest>& request) {
    if (!request) return false;
    const playAgainRequest choices = *request;
    if (m_forcer) m_forcer->canPress = false;
    // The scene settles first; then the set-up answers itself as the player did.
    zk::invoke(this, "replaySetup", 0.5f, [this, choices] {
        if (choices.withFriends) {
            startFriendsGame(choices.friends);
            return;
        }
        difficulty = choices.difficulty;
        zk::log("DIFFICULTY: " + difficulty);
        const std::string& colour = colourOf(choices.playerTeam);
        storePlayerColour(colour);
        m_playerTeamNumber = choices.playerTeam & 3;
        zk::log("selected: " + colour);
        m_currentTeamNumber = 0;
        opponentAmountSelection(choices.opponents);
    });
    return true;
}

void gameEngine::backToMenu() {
    if (!zk::scenes().isRegistered("menu")) {
        zk::log("No menu scene to go back to.");
        return;
    }
    zk::tweens().stopAll();
    // The menu runs at real time, as when the app starts, and plays its own music.
    zk::time().timeScale = 1;
    soundHandler::stopSound("music1");
    zk::scenes().loadScene("menu");
}

void gameEngine::setupBack() {
    if (m_opponentSelectionObj && m_opponentSelectionObj->activeSelf()) {
        m_opponentSelectionObj->setActive(false);
        // The colour is chosen afresh: until then there is no game to keep.
        zk::prefs().setString(keys::kPlayerColor, "none");
        enableColorSelection();
    } else if (m_colorSelectionObj && m_colorSelectionObj->activeSelf()) {
        m_colorSelectionObj->setActive(false);
        enableDifficultySelection();
    } else if (m_difficultySelectionObj && m_difficultySelectionObj->activeSelf()) {
        backToMenu();
    }
}

void gameEngine::explainLockedLevel() {
    zk::GameObject* hint = m_difficultySelectionObj ? m_difficultySelectionObj->findChild(names::kLockHint) : nullptr;
    if (!hint) return;
    hint->setActive(true);
    if (auto* text = hint->getComponentInChildren<zk::Text>()) {
        text->crossFadeAlpha(0, 0, true);
        text->crossFadeAlpha(1, 0.25f, true);
    }
}

}  // namespace zarnok
