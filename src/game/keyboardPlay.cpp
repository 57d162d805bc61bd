/*
 * Polls the keys once a frame and turns them into calls on the dome, the pawns, the settings and
 * the focused button. One receiver gets each frame, in a fixed order: Escape, a dome already held,
 * the buttons, then the dome or the pawns. The companions are looked up once at the start, and
 * apart from the engine, without which nothing runs, a missing one only drops its own part.
 * Between frames only m_domeHeld is remembered; the chosen pawn is read back from the game each
 * time.
 */
#include "game/keyboardPlay.h"

#include <vector>

#include "audio/settingsHandler.h"
#include "dice/dicePage.h"
#include "dice/forcer.h"
#include "game/board/pawnHandler.h"
#include "game/board/targetingHandler.h"
#include "game/gameEngine.h"
#include "game/keyFocus.h"
#include "platform/engine.h"
#include "platform/keys.h"
#include "platform/ui.h"

namespace zarnok {

namespace {

bool showing(const zk::GameObject* o) { return o && o->activeInHierarchy(); }

/// A click on a UI button, as the pointer makes it.
void clickButton(zk::GameObject* obj) {
    zk::EventSystem* ui = zk::EventSystem::current();
    auto at = obj ? zk::EventSystem::screenPointOf(obj) : std::nullopt;
    if (!ui || !ui->isActiveAndEnabled() || !at || !obj->activeInHierarchy()) return;
    // The press lands on whatever button is at that point, so it goes ahead only when that is
    // obj's own; a button covering it is not pressed by mistake.
    if (zk::EventSystem::buttonAt(*at) != obj->getComponent<zk::Button>()) return;
    if (ui->pressAt(*at)) ui->releaseAt(*at);
}

}  // namespace

void keyboardPlay::start() {
    m_gameEngine = zk::findObjectOfType<gameEngine>();
    m_forcer = zk::findObjectOfType<forcer>();
    m_focus = zk::findObjectOfType<keyFocus>();
    m_settings = zk::findObjectOfType<settingsHandler>();
    m_dicePage = zk::findObjectOfType<dicePage>(true);
    m_targeting = zk::findObjectOfType<targetingHandler>();
    if (m_focus) m_focus->m_readsKeys = false;  // this decides when the buttons have the keys
}

void keyboardPlay::update() {
    if (!m_gameEngine) return;
    zk::Keys& k = zk::keys();
    if (k.wentDown(zk::Key::Escape)) return escape();
    if (m_domeHeld) return domeKeys();  // the dome held down lets go with its key, whatever came since
    if (m_gameEngine->panelOpen() || !boardWaits()) {
        if (m_focus) m_focus->handleKeys();
        return;
    }
    if (m_focus) m_focus->clearFocus();
    if (m_forcer && m_forcer->canPress) return domeKeys();
    pawnKeys();
}

// A dome that can be pressed is enough by itself; choosing a pawn also needs the board to be
// taking clicks.
bool keyboardPlay::boardWaits() const {
    const gameEngine& g = *m_gameEngine;
    if (g.isGameOver() || !g.isPlayersTurn()) return false;
    return (m_forcer && m_forcer->canPress) || (g.isChoosingMove() && g.isAbleToClick());
}

void keyboardPlay::escape() {
    if (!m_settings) return;
    // One press closes one layer, innermost first: with the confirmation, the Dice page and the
    // settings all showing, it takes three presses to close them.
    if (showing(m_settings->m_confirmationWindow)) return m_settings->closeConfirmation();
    if (m_dicePage && showing(m_dicePage->m_page)) return m_dicePage->close();
    if (showing(m_settings->m_settingsBG)) return m_settings->closeSettings();
    clickButton(m_settings->m_settingsButton);  // only where a press on the button could open it
}

zk::GameObject* keyboardPlay::selectedPawn() const {
    // The last pawn moved stays the current one after its move, no longer lifted.
    zk::GameObject* p = m_gameEngine->m_currentPawn;
    auto* h = p ? p->getComponent<pawnHandler>() : nullptr;
    return h && h->isSelected() ? p : nullptr;
}

zk::GameObject* keyboardPlay::dome() const {
    for (zk::GameObject* part : m_forcer->m_kupu)
        if (part && part->name() == "kupu_inside") return part;
    return nullptr;
}

void keyboardPlay::domeKeys() {
    zk::Keys& k = zk::keys();
    zk::GameObject* inside = m_forcer ? dome() : nullptr;
    if (!inside) return;
    if (!m_domeHeld && (k.wentDown(zk::Key::Space) || k.wentDown(zk::Key::Enter))) {
        m_forcer->checkDOWNtarget(inside);
        m_domeHeld = true;
        return;
    }
    // Space and Enter make one hold: with both down, letting go of one keeps the dome held until
    // the other comes up too.
    if (m_domeHeld && !k.isHeld(zk::Key::Space) && !k.isHeld(zk::Key::Enter)) {
        m_domeHeld = false;
        // A dome no longer the player's to press (the settings opened meanwhile) is not thrown.
        if (m_forcer->canPress && !m_gameEngine->panelOpen()) m_forcer->checkUPtarget(inside);
        else if (m_forcer->moveBottomDown) m_forcer->checkUPtarget(nullptr);
    }
}

void keyboardPlay::pawnKeys() {
    zk::Keys& k = zk::keys();
    if (k.wentDown(zk::Key::Tab) || k.wentDown(zk::Key::Right) || k.wentDown(zk::Key::Down)) return stepPawn(+1);
    if (k.wentDown(zk::Key::BackTab) || k.wentDown(zk::Key::Left) || k.wentDown(zk::Key::Up)) return stepPawn(-1);
    if (!k.wentDown(zk::Key::Enter) && !k.wentDown(zk::Key::Space)) return;
    zk::GameObject* pawn = selectedPawn();
    // With no pawn lifted, the first Enter only chooses one; the next plays it.
    if (!pawn) return stepPawn(+1);
    if (m_targeting)
        if (zk::GameObject* target = m_targeting->targetSpaceOf(pawn)) m_gameEngine->clickOnBoard(target);
}

void keyboardPlay::stepPawn(int step) {
    gameEngine& g = *m_gameEngine;
    const PawnArray& pawns = g.pawnsOf(g.m_currentTeamNumber);
    std::vector<zk::GameObject*> movable;
    for (int i = 0; i < 4; ++i)
        if (g.isMarkedPawn(i) && pawns[static_cast<size_t>(i)]) movable.push_back(pawns[static_cast<size_t>(i)]);
    if (movable.empty()) return;
    const int n = static_cast<int>(movable.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (movable[static_cast<size_t>(i)] == selectedPawn()) at = i;
    // Adding n keeps the remainder from going negative: with three pawns, back from 0 gives (0 - 1
    // + 3) % 3 = 2, and forward from 2 gives 0. With none lifted, a step forward starts at the
    // first and a step back at the last.
    const int next = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
    zk::GameObject* pawn = movable[static_cast<size_t>(next)];
    // A lone movable pawn steps onto itself and is not clicked again.
    if (pawn != selectedPawn()) g.clickOnBoard(pawn);
}

}  // namespace zarnok
