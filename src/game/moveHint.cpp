#include "game/moveHint.h"

#include <string>

#include "game/board/scene_board.h"
#include "game/gameEngine.h"
#include "game/level_texts.h"
#include "game/store_keys.h"
#include "game/stored_game.h"
#include "platform/catalogue.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/ui_rect.h"
#include "platform/ui.h"
#include "rules/hint.h"

namespace zarnok {

void moveHint::start() {
    m_game = zk::findObjectOfType<gameEngine>();
    if (m_button) m_button->setActive(false);
    if (m_said) m_said->setEnabled(false);
    refreshSetting();
}

bool moveHint::hintsOn() const { return zk::prefs().getInt(settings_keys::kHints, 1) != 0; }

bool moveHint::offered() const {
    const gameEngine* g = m_game;
    if (!g || !hintsOn() || !g->isChoosingMove() || !g->isPlayersTurn() || g->isGameOver()) return false;
    if (g->rollOptions().size() < 2) return false;
    // The tutorial runs until its close hands the first turn over and clears the flag.
    return tutorialFlag(zk::prefs()) != 1;
}

void moveHint::update() {
    layOut();
    const bool show = offered();
    if (m_button && m_button->activeSelf() != show) m_button->setActive(show);
    if (!show && m_said && m_said->enabled()) m_said->setEnabled(false);
}

void moveHint::showHint() {
    if (!offered()) return;
    gameEngine& g = *m_game;
    const rules::Options& options = g.rollOptions();
    const rules::Hint h = rules::hintFor(boardFromScene(g), g.m_currentTeamNumber, options, g.replyModels());
    if (m_said) {
        m_said->text = zk::tr(h.clear ? level_texts::kHintBest : level_texts::kHintEven);
        m_said->setEnabled(true);
        m_said->crossFadeAlpha(0, 0, true);
        m_said->crossFadeAlpha(1, 0.25f, true);
    }
    zk::log(std::string("Hint: ") + (h.clear ? rules::optionText(options[h.best]) : "about as good"));
    if (!h.clear) return;
    // Picked as a press on the pawn would pick it: the game's own lift and target ring.
    const std::string name = "p" + std::string(rules::teamName(g.m_currentTeamNumber)) + std::to_string(options[h.best].pawn + 1);
    if (zk::GameObject* pawn = zk::find(name)) g.pickPawn(pawn);
}

void moveHint::toggleHints() {
    zk::prefs().setInt(settings_keys::kHints, hintsOn() ? 0 : 1);
    refreshSetting();
}

void moveHint::layOut() {
    // Upright, the top right corner holds the player's icon and the foot of
    // the screen is free below the board; sideways the top right corner is free.
    const bool upright = zk::screen().height() > zk::screen().width();
    if (upright == m_upright) return;
    m_upright = upright;
    const zk::Vec2 corner = upright ? zk::Vec2{0.5f, 0} : zk::Vec2{1, 1};
    if (m_button)
        if (auto* rt = m_button->getComponent<zk::RectTransform>())
            rt->place(corner, {0.5f, 0.5f}, upright ? zk::Vec2{0, 70} : zk::Vec2{-80, -60}, {130, 56});
    if (m_said) {
        if (auto* rt = m_said->gameObject()->parent()->getComponent<zk::RectTransform>())
            rt->place(corner, {0.5f, 0.5f}, upright ? zk::Vec2{0, 124} : zk::Vec2{-135, -110}, {250, 30});
        m_said->alignment = upright ? zk::TextAnchor::MiddleCenter : zk::TextAnchor::MiddleRight;
    }
}

void moveHint::refreshSetting() {
    if (m_settingLabel) m_settingLabel->text = zk::tr(hintsOn() ? level_texts::kHintsOn : level_texts::kHintsOff);
}

}  // namespace zarnok
