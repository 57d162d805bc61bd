#pragma once
/// The player's language: the one chosen in the settings (stored), else the
/// system's, else English. A store from before the choice existed has no key
/// and so keeps following the system.
#include <string>
#include <vector>

namespace zk {
class Prefs;
class Scene;
}  // namespace zk

namespace zarnok {

/// Loads the stored language, or the best of `wanted` (the system's or the
/// browser's list, best first) when none is stored. Returns the language used.
std::string startLanguage(zk::Prefs& prefs, const std::vector<std::string>& wanted);
/// The language after `code` in the settings' order (wrapping round).
std::string nextLanguage(const std::string& code);
/// Loads `code`, stores it as the player's choice and shows the scene's
/// texts in it; false (nothing changed) when its texts cannot be read, or
/// when its font has yet to come (the web page): it is then fetched, stored
/// as the choice and loaded by `loadArrivedLanguage` once there. Until then the
/// texts stay in the language before, so no text is drawn without its glyphs.
bool chooseLanguage(zk::Prefs& prefs, const std::string& code, zk::Scene* scene);
/// The language the player last chose: the one waiting for its font, else
/// the one shown.
std::string chosenLanguage();
/// Loads the language waiting for its font once the font has come (called
/// every frame); true when it did, and the scenes' labels are then to be
/// shown again (`retranslate`).
bool loadArrivedLanguage();

}  // namespace zarnok
