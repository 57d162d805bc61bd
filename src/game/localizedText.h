#pragma once
/// The English a built label was made from, so that a new language shows
/// the label again in it (`retranslate`). Texts the game sets as it plays
/// (notices, hints) are looked up each time they are set instead.
#include <string>

#include "platform/component.h"

namespace zk {
class Scene;
class Text;
}  // namespace zk

namespace zarnok {

class localizedText : public zk::Cloneable<localizedText> {
public:
    std::string english;
    std::string shown;  ///< the text as last set from it: a label the game has set since is left alone
};

/// `text` shown as `tr(english)`, remembering the English.
void setLocalized(zk::Text* text, const std::string& english);
/// Every remembered label of `scene` in the catalogue's language.
void retranslate(zk::Scene& scene);

}  // namespace zarnok
