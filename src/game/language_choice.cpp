/*
 * Decides which language the catalogue loads, at the start, on a new choice and when a late font
 * arrives. These paths share one string, the code waiting for its font: readyOrWait() sets or
 * clears it, and loadArrivedLanguage() loads it once the font is ready. Meanwhile the texts stay
 * in a language that can be drawn.
 */
#include "game/language_choice.h"

#include <algorithm>

#include "game/localizedText.h"
#include "game/store_keys.h"
#include "platform/catalogue.h"
#include "platform/game_object.h"
#include "platform/language.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace zarnok {

namespace {
std::string& waiting() {  // the chosen language whose font is on its way
    static std::string code;
    return code;
}

/// Whether `code` can be shown now; else its font is asked for and it waits.
bool readyOrWait(const std::string& code) {
    if (zk::languageFontReady(code)) {
        // An earlier choice still waiting is dropped, or its font would replace this one on
        // arrival.
        waiting().clear();
        return true;
    }
    waiting() = code;
    zk::fetchLanguageFont(code);
    return false;
}
}  // namespace

std::string startLanguage(zk::Prefs& prefs, const std::vector<std::string>& wanted) {
    const std::vector<std::string> available = zk::availableLanguages();
    std::string code = prefs.getString(settings_keys::kLanguage, "");
    if (std::find(available.begin(), available.end(), code) == available.end())
        code = zk::matchLanguage(wanted, available);
    if (!readyOrWait(code)) code = "en";  // until its font comes
    // When loading fails, the code returned is that of the catalogue still in use.
    if (!zk::useLanguage(code)) code = zk::catalogue().code();
    return code;
}

std::string nextLanguage(const std::string& code) {
    const std::vector<std::string> available = zk::availableLanguages();
    auto it = std::find(available.begin(), available.end(), code);
    // An unknown code and the last one both lead to the first, so the list must hold at least one
    // language.
    if (it == available.end() || ++it == available.end()) return available.front();
    return *it;
}

bool chooseLanguage(zk::Prefs& prefs, const std::string& code, zk::Scene* scene) {
    if (!readyOrWait(code)) {
        // Stored before the font is there, so the next start asks for it again.
        prefs.setString(settings_keys::kLanguage, code);
        return false;
    }
    if (!zk::useLanguage(code)) return false;
    prefs.setString(settings_keys::kLanguage, code);
    if (scene) retranslate(*scene);
    return true;
}

}  // namespace zarnok

namespace zarnok {

std::string chosenLanguage() { return waiting().empty() ? zk::catalogue().code() : waiting(); }

bool loadArrivedLanguage() {
    // A copy, because waiting() is emptied before the code is used.
    const std::string code = waiting();
    if (code.empty() || !zk::languageFontReady(code)) return false;
    waiting().clear();
    return zk::useLanguage(code);
}

}  // namespace zarnok
