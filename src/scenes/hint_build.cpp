// The hint on a person's turn: its button at the foot of the screen, what it
// found above it, and its switch in the settings panel.
#include "game/level_texts.h"
#include "game/moveHint.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "scenes/ui_kit.h"
#include "scenes/zarnok_parts.h"

namespace zarnok {

void buildMoveHint(zk::Scene& s, zk::GameObject* canvas, zk::GameObject* settingsPanel) {
    auto* hint = s.createObject("moveHint")->addComponent<moveHint>();
    zk::Button* button = ui::button(s, "button_hint", canvas, {0.5f, 0}, {0, 56}, {150, 60}, "button_plain",
                                    level_texts::kHintButton, [hint] { hint->showHint(); });
    button->gameObject()->child(0)->getComponent<zk::Text>()->fontSize = 24;
    hint->m_button = button->gameObject();
    zk::GameObject* said = ui::element(s, "hintText", canvas, {0.5f, 0}, {0, 118}, {520, 40});
    hint->m_said = ui::label(s, "hintTextLabel", said, "", 22, {1.f, 0.84f, 0.36f, 1});
    hint->m_said->raycastTarget = false;
    if (!settingsPanel) return;
    zk::Button* toggle = ui::button(s, "button_hints", settingsPanel, {0.5f, 0}, {0, 46}, {250, 50}, "button_plain",
                                    level_texts::kHintsOn, [hint] { hint->toggleHints(); });
    hint->m_settingLabel = toggle->gameObject()->child(0)->getComponent<zk::Text>();
    hint->m_settingLabel->fontSize = 20;
}

}  // namespace zarnok
