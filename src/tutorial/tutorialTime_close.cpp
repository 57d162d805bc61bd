// The end of the tutorial: the board it leaves becomes the player's first
// game, Blue against Green at the easy level, and the first turn is Blue's.
#include <string>

#include "audio/settingsHandler.h"
#include "camera/cameraAligner.h"
#include "game/gameEngine.h"
#include "game/scene_helpers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "tutorial/tutorialTime.h"
#include "tutorial/tutorial_steps.h"
#include "game/store_keys.h"
#include "scenes/scene_names.h"

namespace zarnok {

namespace {
bool nameHas(const zk::GameObject* o, const std::string& colour) { return o->name().find(colour) != std::string::npos; }
}  // namespace

void tutorialTime::skipTutorial() {
    if (!m_gameEngine) findCompanions();
    if (!gameObject()->activeSelf() || !m_gameEngine) return;
    // The steps' sequences and speed tweens end with the close, the tutorial's
    // own, at the speed its last step leaves.
    settleDemonstrations();
    m_currentNum = kTutorialLastStep;
    // The last step keeps the view of the one before: the whole board.
    alignStepCamera(kTutorialLastStep - 1);
    if (m_cameraAligner) m_cameraAligner->changeFOV(60, 2);
    m_timeScale = kEndScale;
    zk::time().timeScale = m_timeScale;
    zk::log("Tutorial skipped.");
    closeTutorial();
}

void tutorialTime::closeTutorial() {
    gameEngine& g = *m_gameEngine;
    // The first game is stored whole or not at all.
    zk::Prefs::Batch batch(zk::prefs());
    for (zk::Image* img : {m_UIhourglass, m_UIhand, m_UIaccept})
        if (img) img->setEnabled(false);
    g.randomDieOrientation();
    g.difficulty = "easy";
    g.storePlayerColour("Blue");
    g.m_playerTeamNumber = 0;
    g.m_inGameOpponentsArray = {false, true, false, false};
    // The board the demonstrations leave; the first save below writes the pawns' own records over it.
    zk::prefs().setString(keys::pawnsOf("Blue"), "1,21,28;1,24,25;0,00,00;0,00,00");
    zk::prefs().setString(keys::pawnsOf("Green"), "0,00,00;0,00,00;0,00,00;0,00,00");
    zk::prefs().setString(keys::pawnsOf("Red"), "none");
    zk::prefs().setString(keys::pawnsOf("Yellow"), "none");
    const std::string& opponent = g.m_teamColorArray[1];
    const std::string& player = g.m_teamColorArray[static_cast<size_t>(g.m_playerTeamNumber)];
    for (zk::GameObject* p : zk::findWithTag(names::kPawnTag))
        if (!nameHas(p, opponent) && !nameHas(p, player)) p->setActive(false);
    zk::prefs().setString(keys::kOpponentSlots[0], opponent);
    zk::prefs().setString(keys::kOpponentSlots[1], "color");
    zk::prefs().setString(keys::kOpponentSlots[2], "color");
    // An earlier game may have left another team's turn in the store, and a
    // restore would then hand the first turn to a team that is not in play.
    zk::prefs().setString(keys::kCurrentColor, player);
    g.m_currentTeamNumber = 0;
    g.setReadyRing(true);
    g.startPlayerTurn();
    setImage(g.m_playerGlow, true);
    setImage(g.m_hourglass, false);
    g.showTeamIndicator();
    if (m_settings && m_settings->m_settingsButton) m_settings->m_settingsButton->setActive(true);
    // The speed tweens end with the tutorial: the game-time scale stays where they left it.
    zk::tweens().stopAll(gameObject());
    toggleTutorialActive(false);
}

}  // namespace zarnok
