#pragma once
/// Which language the game speaks: the languages it ships, the player's own
/// (the system's locale on the desktop, the browser's list on the web) and
/// loading one into `catalogue()`.
#include <string>
#include <vector>

namespace zk {

/// Every language the game is written in, English first, in the order the
/// settings offer them.
const std::vector<std::string>& knownLanguages();
/// The known languages whose compiled catalogue is in the assets (English always).
std::vector<std::string> availableLanguages();

/// Of `wanted` (best first; "pt_BR.UTF-8", "pt-BR", "de", "C"), the first
/// language in `available`: the same language and region, else the same
/// language in any region. English when none is.
std::string matchLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available);
/// The desktop's wanted language: LC_ALL, else LC_MESSAGES, else LANG (as
/// POSIX reads them), with LANGUAGE's list first when the locale is not "C".
std::vector<std::string> systemLanguages();

/// Whether `code` can be drawn now: its own font (a script of its own) is in
/// the assets. The web page fetches those fonts only when they are chosen.
bool languageFontReady(const std::string& code);
/// Starts fetching `code`'s font (the web page; elsewhere it is there or
/// not); `languageFontReady` turns true once it has come. Asking again while
/// it comes starts nothing new.
void fetchLanguageFont(const std::string& code);

/// Loads `code`'s catalogue into `catalogue()` ("en": English); false,
/// logged, and the catalogue unchanged when it cannot be read.
bool useLanguage(const std::string& code);

}  // namespace zk
