// The hint on a person's turn: its button, what it found beside it, and its
// switch in the settings panel.
#include "game/level_texts.h"
#include "game/moveHint.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "scenes/ui_kit.h"
#include "scenes/zarnok_parts.h"

namespace zarnok {

void buildMoveHint(zk::Scene& s, zk::GameObject* canvas, zk::GameObject* settingsPanel) {
    auto* hint = s.createObject("moveHint")->addComponent<moveHint>();
    // Laid out by the hint for the screen's shape (moveHint::layOut).
    zk::Button* button = ui::button(s, "button_hint", canvas, {1, 1}, {-80, -60}, {130, 56}, "button_plain",
                                    level_texts::kHintButton, [hint] { hint->showHint(); });
    button->gameObject()->child(0)->getComponent<zk::Text>()->fontSize = 22;
    hint->m_button = button->gameObject();
    zk::GameObject* said = ui::element(s, "hintText", canvas, {1, 1}, {-135, -110}, {250, 30});
    hint->m_said = ui::label(s, "hintTextLabel", said, "", 16, {1.f, 0.84f, 0.36f, 1});
    hint->m_said->alignment = zk::TextAnchor::MiddleRight;
    hint->m_said->raycastTarget = false;
    if (!settingsPanel) return;
    zk::Button* toggle = ui::button(s, "button_hints", settingsPanel, {0.5f, 0.5f}, {-136, -160}, {262, 46}, "button_plain",
                                    level_texts::kHintsOn, [hint] { hint->toggleHints(); });
    hint->m_settingLabel = toggle->gameObject()->child(0)->getComponent<zk::Text>();
    hint->m_settingLabel->fontSize = 23;  // the settings panel's text size: 12 CSS px on an upright phone
}

}  // namespace zarnok
