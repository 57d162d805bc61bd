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
/// texts in it; false (nothing changed) when its texts cannot be read.
bool chooseLanguage(zk::Prefs& prefs, const std::string& code, zk::Scene* scene);

}  // namespace zarnok
