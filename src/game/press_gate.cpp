/*
 * Decides for each press whether the board or the UI owns it, and holds that decision from the
 * button's down to its up. PressGate asks uiTakesPress(), which counts any open panel before it
 * looks at what lies under the pointer.
 */
#include "game/press_gate.h"

#include "audio/settingsHandler.h"
#include "dice/dicePage.h"
#include "game/friendsSetup.h"
#include "game/gameEngine.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace zarnok {

namespace {
bool showing(const zk::GameObject* o) { return o && o->activeInHierarchy(); }
}  // namespace

bool gameEngine::panelOpen() const {
    if (showing(m_difficultySelectionObj) || showing(m_colorSelectionObj) || showing(m_opponentSelectionObj))
        return true;
    if (const friendsSetup* friends = zk::findObjectOfType<friendsSetup>(); friends && showing(friends->m_panel))
        return true;
    if (m_settings && (showing(m_settings->m_settingsBG) || showing(m_settings->m_confirmationWindow))) return true;
    const dicePage* dice = zk::findObjectOfType<dicePage>();
    return dice && showing(dice->m_page);
}

bool uiTakesPress(const gameEngine* g, zk::Vec2 pixel) {
    if (g && g->panelOpen()) return true;
    const zk::EventSystem* ui = zk::EventSystem::current();
    return ui && ui->isActiveAndEnabled() && zk::EventSystem::isPointerOverUi(pixel);
}

bool PressGate::follow(const gameEngine* g) {
    const zk::Pointer& p = zk::pointer();
    releasedOverUi_ = false;
    if (p.buttonDown()) {
        // Ownership is fixed here, so a button that closes its panel still keeps the release that
        // follows.
        uiHasPress_ = uiTakesPress(g, p.position());
        return !uiHasPress_;
    }
    if (!p.buttonUp()) return true;
    const bool boardsPress = !uiHasPress_;
    uiHasPress_ = false;
    if (!boardsPress) return false;
    // Tells a board press let go over the UI from a press the UI owned: follow() returns false for
    // both, but only the first sets this flag.
    releasedOverUi_ = uiTakesPress(g, p.position());
    return !releasedOverUi_;
}

}  // namespace zarnok
