// The settings panel's row of switches for players who need them.
#include "game/accessSettings.h"
#include "game/access_texts.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "scenes/zarnok_parts.h"

namespace zarnok {

void buildAccessSwitches(zk::Scene& s, zk::GameObject* panel) {
    auto* access = s.createObject("accessSettings")->addComponent<accessSettings>();
    // The labels' texts come from the switches at start.
    auto toggle = [&](const std::string& name, float x, const char* text, std::function<void()> onClick) {
        zk::Button* b = ui::button(s, name, panel, {0.5f, 0.5f}, {x, -213}, {262, 46}, "button_plain", text, std::move(onClick));
        zk::Text* label = b->gameObject()->child(0)->getComponent<zk::Text>();
        label->fontSize = 23;  // as the panel's other small texts: readable on a small upright phone
        return label;
    };
    access->m_motionLabel = toggle("button_reducedMotion", -136, access_texts::kReducedMotionOff, [access] { access->toggleReducedMotion(); });
    access->m_textLabel = toggle("button_largerText", 136, access_texts::kLargerTextOff, [access] { access->toggleLargerText(); });
}

}  // namespace zarnok
