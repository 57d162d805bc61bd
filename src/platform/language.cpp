/*
 * Works out which languages can be offered, which of them suits the system's settings, and loads
 * the chosen one's texts into the shared catalogue. systemLanguages() gives tags in order of
 * preference, in the form matchLanguage() takes along with the available codes; useLanguage() then
 * switches the texts. English needs no catalogue file and is the fallback. Languages with a font
 * of their own also depend on a font file, which the web build downloads on request and other
 * builds expect to find in the asset folder.
 */
#include "platform/language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/audio_clips.h"
#include "platform/catalogue.h"
#include "platform/log.h"

namespace zk {

namespace {

std::string catalogueFile(const std::string& code) { return assetFolder() + "/lang/" + code + ".cat"; }

/// "pt-BR.UTF-8@x" -> {"pt", "BR"}; lower-case language, upper-case region.
std::pair<std::string, std::string> partsOf(std::string tag) {
    // The encoding goes first: otherwise the dash in "en.UTF-8" would be taken for the one before
    // a region.
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::replace(tag.begin(), tag.end(), '-', '_');
    const size_t cut = tag.find('_');
    std::string lang = tag.substr(0, cut), region = cut == std::string::npos ? "" : tag.substr(cut + 1);
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {lang, region};
}

// Codes listed here need a fonts/text-<code>.ttf file before languageFontReady() accepts them; for
// other codes it is true without looking at the disk.
bool hasOwnFont(const std::string& code) {
    return code == "hi" || code == "bn" || code == "ur" || code == "ar" || code == "ru";
}

std::string ownFontFile(const std::string& code) { return assetFolder() + "/fonts/text-" + code + ".ttf"; }

// An unset variable reads as empty, so callers treat unset and empty alike.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

const std::vector<std::string>& knownLanguages() {
    static const std::vector<std::string> all{"en", "hi", "bn", "ur", "ar", "es", "pt_BR", "id", "tr", "ru", "fr", "de"};
    return all;
}

std::vector<std::string> availableLanguages() {
    std::vector<std::string> out;
    for (const std::string& code : knownLanguages()) {
        std::error_code ec;
        if (code == "en") {
            out.push_back(code);
            continue;
        }
        // A script of its own is drawn from the language's own font, which must be
        // there too; the web page fetches it when the language is chosen.
#ifdef __EMSCRIPTEN__
        const bool fontThere = true;
#else
        const bool fontThere = languageFontReady(code);
#endif
        // The error_code overload makes a file that cannot be examined count as absent instead of
        // throwing.
        if (std::filesystem::is_regular_file(catalogueFile(code), ec) && fontThere) out.push_back(code);
    }
    return out;
}

// The order of wishes outweighs the closeness of a match: each wish is tried with its region, then
// by language alone, before the next is looked at. With "pt_PT" wanted and only "pt_BR" there,
// "pt_BR" is chosen; "de_AT" before "fr" gives "de" although "fr" would match exactly. With no
// match the answer is "en", whether or not it is in the available list.
std::string matchLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available) {
    for (const std::string& w : wanted) {
        const auto [lang, region] = partsOf(w);
        // partsOf() has lower-cased the tag, so this also catches "C" and "POSIX", which name no
        // language.
        if (lang.empty() || lang == "c" || lang == "posix") continue;
        for (const std::string& a : available)
            if (partsOf(a) == std::pair{lang, region}) return a;
        for (const std::string& a : available)
            if (partsOf(a).first == lang) return a;
    }
    return "en";
}

std::vector<std::string> systemLanguages() {
    // The first variable that is not empty wins: LC_ALL, then LC_MESSAGES, then LANG.
    std::string locale = env("LC_ALL");
    if (locale.empty()) locale = env("LC_MESSAGES");
    if (locale.empty()) locale = env("LANG");
    std::vector<std::string> out;
    // GNU's LANGUAGE list counts only when a locale is set at all (gettext's rule).
    const auto [lang, region] = partsOf(locale);
    if (!lang.empty() && lang != "c" && lang != "posix") {
        const std::string list = env("LANGUAGE");
        for (size_t start = 0; start < list.size();) {
            // The last entry has no colon after it, so the list's end stands in for one.
            // "pt_BR::de" gives "pt_BR" and "de"; the empty entry between the colons is dropped.
            const size_t colon = std::min(list.find(':', start), list.size());
            if (colon > start) out.push_back(list.substr(start, colon - start));
            start = colon + 1;
        }
    }
    // The locale comes after the LANGUAGE entries, so it decides only when none of them matches.
    if (!locale.empty()) out.push_back(locale);
    return out;
}

bool languageFontReady(const std::string& code) {
    std::error_code ec;
    return !hasOwnFont(code) || std::filesystem::is_regular_file(ownFontFile(code), ec);
}

#ifdef __EMSCRIPTEN__
namespace {
// Codes whose download is under way. A code is entered when its fetch starts and removed by either
// callback, so a font is not requested twice at once, yet can be asked for again after a failure.
std::set<std::string>& fontsComing() {
    static std::set<std::string> codes;
    return codes;
}

// The file's name ends "text-<code>.ttf".
std::string codeOfFontFile(const char* file) {
    // The stem of "text-hi.ttf" is "text-hi", and what follows the dash is "hi".
    std::string name = std::filesystem::path(file).stem().string();
    return name.substr(name.find('-') + 1);
}
}  // namespace

void fetchLanguageFont(const std::string& code) {
    // The insert both tests and marks: its second value is false when this code's download is
    // already running.
    if (languageFontReady(code) || !fontsComing().insert(code).second) return;
    log("Fetching the " + code + " font");
    std::error_code ec;
    std::filesystem::create_directories(assetFolder() + "/fonts", ec);
    // The page serves the fonts next to the game (fonts/text-<code>.ttf).
    emscripten_async_wget(
        ("fonts/text-" + code + ".ttf").c_str(), ownFontFile(code).c_str(),
        [](const char* file) {
            // The callbacks are plain function pointers and can capture nothing, so the code is
            // recovered from the file name.
            fontsComing().erase(codeOfFontFile(file));
            log("The " + codeOfFontFile(file) + " font has come");
        },
        [](const char* file) {
            const std::string c = codeOfFontFile(file);
            fontsComing().erase(c);
            std::error_code e;
            std::filesystem::remove(file, e);  // no half file stands for the font
            log("The " + c + " font could not be fetched: the texts stay as they were");
        });
}
#else
// Outside the web page nothing is downloaded; a missing font keeps its language out of
// availableLanguages().
void fetchLanguageFont(const std::string&) {}
#endif

// English is selected by emptying the catalogue, which cannot fail here. For other codes the
// result tells whether the catalogue file loaded; the font is not checked, so a caller asks
// languageFontReady() for that.
bool useLanguage(const std::string& code) {
    if (code == "en") {
        catalogue().clear();
        return true;
    }
    std::string error;
    if (!catalogue().load(catalogueFile(code), error)) {
        log("The " + code + " texts could not be read (" + error + "); the texts stay as they were");
        return false;
    }
    return true;
}

}  // namespace zk
