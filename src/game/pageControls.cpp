#include "game/pageControls.h"

#include <map>

#include "game/keyFocus.h"
#include "game/level_texts.h"
#include "platform/catalogue.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace zarnok {

namespace {

/// The words on a button: its texts, in order, as one line.
std::string wordsOf(const zk::GameObject& o) {
    std::string out;
    for (const zk::GameObject* c : o.children()) {
        if (!c->activeInHierarchy()) continue;
        if (auto* t = c->getComponent<zk::Text>(); t && !t->text.empty()) out += (out.empty() ? "" : " ") + t->text;
        if (std::string inner = wordsOf(*c); !inner.empty()) out += (out.empty() ? "" : " ") + inner;
    }
    return out;
}

/// Icon buttons say what they do (in English: shown through the catalogue).
const std::map<std::string, std::string>& iconLabels() {
    static const std::map<std::string, std::string> m{
        {"button_settings", "Settings"},
        {"button_settingsClose", "Close the settings"},
        {"button_music", "Music"},
        {"button_camera", "Top view"},
        {"button_diceClose", "Close the Dice page"},
        {"button_blue", "Blue"},
        {"button_green", "Green"},
        {"button_red", "Red"},
        {"button_yellow", "Yellow"},
        // A locked level's cover: its press tells how the level opens, and so does its name.
        {"lock", level_texts::kStrategicLock},
        {"lockHard", level_texts::kHardLock},
        {"lockExpert", level_texts::kExpertLock},
    };
    return m;
}

std::string labelOf(const zk::Button& b) {
    const zk::GameObject& o = *b.gameObject();
    if (o.name() == "button_speed") return zk::fill(zk::tr("Speed {speed}"), {{"speed", wordsOf(o)}});
    if (auto it = iconLabels().find(o.name()); it != iconLabels().end()) {
        // The music's mute mark shows when it is off.
        if (o.name() == "button_music")
            if (const zk::GameObject* mute = o.findChild("muteTexture"))
                if (const auto* mark = mute->getComponent<zk::Image>(); mark && mark->enabled()) return zk::tr("Music: off");
        return zk::tr(it->second);
    }
    if (std::string words = wordsOf(o); !words.empty()) return words;
    return o.name();
}

}  // namespace

std::vector<PageControl> pageControls() {
    std::vector<PageControl> out;
    for (zk::Button* b : keyFocus::reachableButtons()) out.push_back({b->gameObject()->name(), labelOf(*b)});
    return out;
}

bool pressPageControl(const std::string& name) {
    for (zk::Button* b : keyFocus::reachableButtons())
        if (b->gameObject()->name() == name) return b->click();
    return false;
}

}  // namespace zarnok
