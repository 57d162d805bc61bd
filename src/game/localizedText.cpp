/*
 * Keeps each label's English beside it in a component on the same object, so that retranslate()
 * can look it up afresh instead of translating a translation.
 */
#include "game/localizedText.h"

#include "platform/catalogue.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace zarnok {

void setLocalized(zk::Text* text, const std::string& english) {
    if (!text) return;
    zk::GameObject* o = text->gameObject();
    auto* source = o->getComponent<localizedText>();
    if (!source) source = o->addComponent<localizedText>();
    source->english = english;
    text->text = zk::tr(english);
    source->shown = text->text;
}

void retranslate(zk::Scene& scene) {
    for (const auto& o : scene.objects())
        if (auto* source = o->getComponent<localizedText>())
            if (auto* text = o->getComponent<zk::Text>(); text && text->text == source->shown) {
                text->text = zk::tr(source->english);
                // Without this, the next language change would take the label for one the game had
                // set.
                source->shown = text->text;
            }
}

}  // namespace zarnok
