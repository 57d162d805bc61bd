// The player's language: the system's locale matched to a shipped language,
// the choice in the settings stored under its own key (a store without it
// follows the system), and no English text left on a screen in another
// language.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "../game/flow_fixture.h"
#include "../game/game_fixture.h"
#include "game/language_choice.h"
#include "game/localizedText.h"
#include "game/pageControls.h"
#include "game/store_keys.h"
#include "platform/announcer.h"
#include "platform/audio_clips.h"
#include "platform/catalogue.h"
#include "platform/language.h"
#include "platform/ui.h"
#include "platform/text_mesh.h"
#include "scenes/menu_scene.h"
#include "tutorial/tutorial_steps.h"

namespace {

TEST(LanguageMatch, TakesTheFirstWantedLanguageTheGameHas) {
    const std::vector<std::string> shipped{"en", "hi", "ar", "es", "pt_BR"};
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"hi_IN.UTF-8"}, "hi"},
        {{"ar-EG"}, "ar"},
        {{"pt_PT.UTF-8"}, "pt_BR"},  // the same language in another region
        {{"pt-BR"}, "pt_BR"},
        {{"PT_br"}, "pt_BR"},
        {{"fr_FR.UTF-8", "es_MX"}, "es"},  // French is not shipped here: the next wanted
        {{"es@euro"}, "es"},
        {{"C.UTF-8", "hi"}, "hi"},
        {{"C"}, "en"},
        {{"POSIX"}, "en"},
        {{"de_DE.UTF-8"}, "en"},
        {{""}, "en"},
        {{}, "en"},
    };
    for (const auto& [wanted, code] : cases) {
        std::string said;
        for (const std::string& w : wanted) said += w + " ";
        EXPECT_EQ(zk::matchLanguage(wanted, shipped), code) << said;
    }
}

/// Sets the locale's variables for one case and puts them back after.
struct LocaleEnv {
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    std::map<std::string, std::string> saved;
    explicit LocaleEnv(const std::vector<std::pair<const char*, const char*>>& values) {
        for (const char* n : kNames) {
            if (const char* v = std::getenv(n)) saved[n] = v;
            unsetenv(n);
        }
        for (auto [n, v] : values) setenv(n, v, 1);
    }
    ~LocaleEnv() {
        for (const char* n : kNames) unsetenv(n);
        for (const auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
    }
};

TEST(LanguageMatch, ReadsTheSystemsLocaleAsPosixDoes) {
    using Env = std::vector<std::pair<const char*, const char*>>;
    const std::pair<Env, std::string> cases[] = {
        {{{"LANG", "ar_EG.UTF-8"}}, "ar"},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "hi_IN.UTF-8"}}, "hi"},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "hi_IN"}, {"LC_ALL", "ar_SA"}}, "ar"},
        {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "xx:pt_BR:en"}}, "pt_BR"},
        {{{"LANG", "C"}, {"LANGUAGE", "hi"}}, "en"},  // gettext reads LANGUAGE only under a real locale
        {{}, "en"},
    };
    for (const auto& [vars, code] : cases) {
        LocaleEnv env(vars);
        EXPECT_EQ(zk::matchLanguage(zk::systemLanguages(), {"en", "hi", "ar", "pt_BR"}), code)
            << (vars.size() ? vars.begin()->second : "(none)");
    }
}

struct LanguageGame : GameFixture {
    void TearDown() override { zk::useLanguage("en"); }
};

TEST_F(LanguageGame, AStoreWithoutTheKeyFollowsTheSystemAndAChoiceIsKept) {
    ASSERT_EQ(zarnok::startLanguage(engine.prefs(), {"hi_IN.UTF-8"}), "hi");
    EXPECT_EQ(zk::catalogue().code(), "hi");
    EXPECT_EQ(zk::tr("New game"), "नया खेल");
    EXPECT_FALSE(engine.prefs().hasKey(zarnok::settings_keys::kLanguage)) << "following the system stores nothing";
    EXPECT_EQ(zarnok::startLanguage(engine.prefs(), {"ar"}), "ar") << "the system changed: the game follows";

    ASSERT_TRUE(zarnok::chooseLanguage(engine.prefs(), "es", nullptr));
    EXPECT_EQ(engine.prefs().getString(zarnok::settings_keys::kLanguage, ""), "es");
    EXPECT_EQ(zarnok::startLanguage(engine.prefs(), {"hi_IN.UTF-8"}), "es") << "the choice outlives the system's";

    engine.prefs().setString(zarnok::settings_keys::kLanguage, "xx");  // a language no longer shipped
    EXPECT_EQ(zarnok::startLanguage(engine.prefs(), {"ar_EG"}), "ar");
    EXPECT_FALSE(zarnok::chooseLanguage(engine.prefs(), "xx", nullptr));
    EXPECT_EQ(zk::catalogue().code(), "ar") << "a language that cannot be read changes nothing";
}

/// The language's compiled texts: English -> its translation.
std::map<std::string, std::string> compiledTexts(const std::string& code) {
    std::map<std::string, std::string> out;
    std::ifstream in(zk::assetFolder() + "/lang/" + code + ".cat");
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || line.find('\x01') < tab) continue;
        std::string english = line.substr(0, tab), text = line.substr(tab + 1);
        for (std::string* s : {&english, &text})
            for (size_t at; (at = s->find("\\n")) != std::string::npos;) s->replace(at, 2, "\n");
        out[english] = text;
    }
    return out;
}

/// Every text of the scene's labels, shown or not, that is still in English.
std::vector<std::string> englishLeft(const zk::Scene& scene, const std::map<std::string, std::string>& texts) {
    std::vector<std::string> out;
    for (const auto& o : scene.objects())
        if (const auto* t = o->getComponent<zk::Text>()) {
            auto it = texts.find(t->text);
            if (it != texts.end() && it->second != t->text) out.push_back(o->name() + ": " + t->text);
        }
    return out;
}

TEST_F(LanguageGame, NoEnglishIsLeftInTheBuiltScenes) {
    for (const std::string& code : zk::availableLanguages()) {
        if (code == "en") continue;
        const auto texts = compiledTexts(code);
        ASSERT_GT(texts.size(), 50u) << code;
        ASSERT_TRUE(zk::useLanguage(code));
        zarnok::registerMenuScene(engine.scenes());
        engine.start("menu");
        engine.step();
        EXPECT_EQ(englishLeft(*engine.scenes().scene("menu"), texts), std::vector<std::string>{}) << code;
        startGame();
        EXPECT_EQ(englishLeft(*engine.scenes().scene("zarnok"), texts), std::vector<std::string>{}) << code;
    }
}

TEST_F(LanguageGame, TheSettingsRowMovesOnToTheNextLanguageAndShowsItsTexts) {
    ASSERT_TRUE(zk::useLanguage("en"));
    startGame();
    zk::Scene& scene = *engine.scenes().scene("zarnok");
    zk::GameObject* row = scene.findAny("button_language");
    ASSERT_NE(row, nullptr);
    zk::Text* name = scene.findAny("button_language_label")->getComponent<zk::Text>();
    zk::GameObject* head = scene.findAny("settingsBG_titleText");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(name, nullptr);
    zk::Text* title = head->getComponent<zk::Text>();
    EXPECT_EQ(name->text, "English");
    EXPECT_EQ(title->text, "Settings");
    const std::vector<std::string> order = zk::availableLanguages();
    ASSERT_GE(order.size(), 2u);
    for (size_t i = 1; i <= order.size(); ++i) {
        row->getComponent<zk::Button>()->onClick.invoke();
        const std::string& code = order[i % order.size()];
        EXPECT_EQ(zk::catalogue().code(), code);
        EXPECT_EQ(engine.prefs().getString(zarnok::settings_keys::kLanguage, ""), code);
        EXPECT_EQ(name->text, zk::catalogue().name());
        EXPECT_EQ(title->text, zk::tr("Settings")) << code << ": the panel's texts follow at once";
    }
    EXPECT_EQ(title->text, "Settings") << "round to English again";
}

/// The game's assets seen through a folder of links, but for one language's
/// font, which comes later (as the web page fetches it).
struct FontToCome {
    std::filesystem::path real = zk::assetFolder(), dir;
    std::string missing;
    std::string before = std::getenv("ZARNOK_ASSETS") ? std::getenv("ZARNOK_ASSETS") : "";
    explicit FontToCome(const std::string& code) : missing("text-" + code + ".ttf") {
        dir = std::filesystem::temp_directory_path() / ("zk-font-to-come-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "fonts");
        for (const auto& e : std::filesystem::directory_iterator(real))
            if (e.path().filename() != "fonts") std::filesystem::create_symlink(e.path(), dir / e.path().filename());
        for (const auto& e : std::filesystem::directory_iterator(real / "fonts"))
            if (e.path().filename() != missing) std::filesystem::create_symlink(e.path(), dir / "fonts" / e.path().filename());
        setenv("ZARNOK_ASSETS", dir.c_str(), 1);
    }
    void arrive() const { std::filesystem::copy_file(real / "fonts" / missing, dir / "fonts" / missing); }
    ~FontToCome() {
        if (before.empty()) unsetenv("ZARNOK_ASSETS");
        else setenv("ZARNOK_ASSETS", before.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
};

TEST_F(LanguageGame, ALanguageWhoseFontIsComingWaitsForItInTheLanguageBefore) {
    ASSERT_TRUE(zk::useLanguage("en"));
    startGame();
    zk::Scene& scene = *engine.scenes().scene("zarnok");
    zk::Text* name = scene.findAny("button_language_label")->getComponent<zk::Text>();
    zk::Text* title = scene.findAny("settingsBG_titleText")->getComponent<zk::Text>();
    scene.findAny("settingsBG")->setActive(true);  // the settings open
    const FontToCome font("hi");
    ASSERT_FALSE(zk::languageFontReady("hi"));
    EXPECT_TRUE(zk::languageFontReady("es")) << "a language of the Latin script has its font";

    EXPECT_FALSE(zarnok::chooseLanguage(engine.prefs(), "hi", &scene));
    EXPECT_EQ(engine.prefs().getString(zarnok::settings_keys::kLanguage, ""), "hi") << "the choice is stored at once";
    EXPECT_EQ(zarnok::chosenLanguage(), "hi");
    EXPECT_FALSE(zarnok::loadArrivedLanguage());
    engine.step();
    EXPECT_EQ(zk::catalogue().code(), "en") << "no text is shown in a script its font cannot draw";
    EXPECT_EQ(title->text, "Settings");

    font.arrive();
    ASSERT_TRUE(zarnok::loadArrivedLanguage());
    zarnok::retranslate(scene);
    engine.step();
    EXPECT_EQ(zk::catalogue().code(), "hi");
    EXPECT_EQ(title->text, zk::tr("Settings"));
    EXPECT_EQ(name->text, zk::catalogue().name()) << "the row names the language once it shows";
    EXPECT_EQ(zarnok::chosenLanguage(), "hi");
    EXPECT_FALSE(zarnok::loadArrivedLanguage()) << "it arrives once";
}

/// Every text the language's catalogue can show: each translation (each plural
/// form) as a pattern whose {placeholders} take any run of text.
struct ShownPatterns {
    struct Pattern {
        std::vector<std::string> pieces;  ///< literal text and placeholders, in turn: even indices literal
        bool wordless;  ///< nothing but placeholders and marks ("{people}, {computers}"): its parts must be known too
    };
    std::vector<Pattern> patterns;

    explicit ShownPatterns(const std::string& code) {
        std::ifstream in(zk::assetFolder() + "/lang/" + code + ".cat");
        for (std::string line; std::getline(in, line);) {
            const size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            for (size_t from = tab + 1; from <= line.size();) {
                size_t end = line.find('\t', from);
                if (end == std::string::npos) end = line.size();
                add(line.substr(from, end - from));
                from = end + 1;
            }
        }
    }
    void add(std::string text) {
        for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
        Pattern p{{""}, true};
        for (size_t i = 0; i < text.size();) {
            const size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
            if (close != std::string::npos && close > i + 1) {
                p.pieces.push_back(text.substr(i + 1, close - i - 1));
                p.pieces.push_back("");
                i = close + 1;
                continue;
            }
            const auto c = static_cast<unsigned char>(text[i++]);
            if (std::isalpha(c) || c >= 0x80) p.wordless = false;
            p.pieces.back() += static_cast<char>(c);
        }
        if (p.wordless && p.pieces.size() == 1) return;  // a mark, no text of its own
        patterns.push_back(std::move(p));
    }

    /// `text` from `at` on matches the pattern's pieces from `piece` on; each
    /// placeholder's run (at least one byte) is kept in `parts`.
    static bool matches(const Pattern& p, const std::string& text, size_t at, size_t piece, std::vector<std::string>& parts) {
        if (piece == p.pieces.size()) return at == text.size();
        if (piece % 2 == 0) {
            const std::string& literal = p.pieces[piece];
            return text.compare(at, literal.size(), literal) == 0 && matches(p, text, at + literal.size(), piece + 1, parts);
        }
        for (size_t end = at + 1; end <= text.size(); ++end) {
            parts.push_back(text.substr(at, end - at));
            if (matches(p, text, end, piece + 1, parts)) return true;
            parts.pop_back();
        }
        return false;
    }

    /// The text is one the catalogue can show, or one shown the same in every language.
    bool known(const std::string& text, int depth = 0) const {
        if (sameEverywhere(text)) return true;
        if (depth > 3) return false;
        for (const Pattern& p : patterns) {
            std::vector<std::string> parts;
            if (!matches(p, text, 0, 0, parts)) continue;
            if (!p.wordless) return true;
            if (std::all_of(parts.begin(), parts.end(), [&](const std::string& part) { return known(part, depth + 1); }))
                return true;
        }
        return false;
    }

    /// Texts no translator changes: numbers and marks (no letter of any
    /// script: scores, the die's number, the speeds' "×1.5", arrows) and
    /// each language's own name in the settings' language row.
    static bool sameEverywhere(const std::string& text) {
        std::string rest = text;
        for (size_t at; (at = rest.find("\u00D7")) != std::string::npos;) rest.erase(at, 2);
        if (rest.find_first_not_of(" \n0123456789.,:%+-x/()") == std::string::npos) return true;
        static const std::set<std::string> names = languageNames();
        return names.count(text) > 0;
    }

    static std::set<std::string> languageNames() {
        std::set<std::string> out{"English"};
        for (const std::string& code : zk::availableLanguages()) {
            std::ifstream in(zk::assetFolder() + "/lang/" + code + ".cat");
            for (std::string line; std::getline(in, line);)
                if (line.rfind("name ", 0) == 0) out.insert(line.substr(5));
        }
        return out;
    }
};

/// A moment-by-moment look over the game in Hindi: every text on the screen
/// at each moment a text is set as the game plays must come from the
/// catalogue, so an English text the catalogue lacks is caught wherever it shows.
class ShownTexts : public flow_test::FlowFixture {
protected:
    std::set<std::string> unknown;
    std::unique_ptr<ShownPatterns> patterns;

    void SetUp() override {
        ASSERT_TRUE(zk::useLanguage("hi"));
        zk::announce("");  // nothing heard yet in this game
        patterns = std::make_unique<ShownPatterns>("hi");
        ASSERT_GT(patterns->patterns.size(), 50u);
    }
    void TearDown() override { zk::useLanguage("en"); }

    /// The texts on the screen now; `built`: every text of the scenes, shown or not.
    void look(const std::string& moment, bool built = false) {
        for (const char* name : {"menu", "zarnok"}) {
            zk::Scene* scene = engine.scenes().scene(name);
            if (!scene) continue;
            for (const auto& o : scene->objects()) {
                if (!built && !o->activeInHierarchy()) continue;
                const auto* t = o->getComponent<zk::Text>();
                const auto* m = o->getComponent<zk::TextMesh>();
                for (const std::string* text : {t && (built || t->enabled()) ? &t->text : nullptr, m ? &m->text : nullptr})
                    if (text && !text->empty() && !patterns->known(*text))
                        unknown.insert(moment + " " + o->name() + ": \"" + *text + "\"");
            }
        }
        // What a screen reader hears: the page's buttons and the last announcement.
        for (const zarnok::PageControl& c : zarnok::pageControls())
            if (!patterns->known(c.label)) unknown.insert(moment + " page button " + c.name + ": \"" + c.label + "\"");
        if (const std::string said = zk::lastAnnouncement(); !said.empty())
            for (size_t from = 0; from <= said.size();) {  // a notice's lines are heard one after the other
                const size_t end = std::min(said.find('\n', from), said.size());
                if (!patterns->known(said.substr(from, end - from)))
                    unknown.insert(moment + " heard: \"" + said.substr(from, end - from) + "\"");
                from = end + 1;
            }
    }
};

TEST_F(ShownTexts, EveryTextShownAsTheGamePlaysIsInTheCatalogue) {
    // The menu, and the tutorial's first step with its Skip.
    zarnok::registerMenuScene(engine.scenes());
    engine.start("menu");
    engine.step();
    look("menu", true);
    begin(false);
    frames(30);
    look("tutorial");
    for (int step = 0; step < zarnok::kTutorialSteps; ++step)
        if (const std::string line = zk::tr(zarnok::tutorialStep(step).text); !line.empty() && !patterns->known(line))
            unknown.insert("tutorial step " + std::to_string(step) + ": \"" + line + "\"");

    // The set-ups as they come, the levels still locked; then the settings and the Dice page.
    begin();
    drive.runUntil(
        [&] {
            look("set-up");
            drive.answerSetup({});
            return zk::Log::contains("Selected opponent Amount.");
        },
        30);
    frames(5);
    look("first turn");
    look("the game's built", true);
    ASSERT_TRUE(drive.ui("button_settings"));
    frames(2);
    look("settings");
    ASSERT_TRUE(zarnok::pressPageControl("button_music"));
    frames(2);
    look("music off");
    ASSERT_TRUE(drive.ui("button_dice"));
    frames(2);
    look("Dice page");

    // The notices of each hand-over, the hint of a choice between two moves.
    startQuiet();
    playAs(rules::kBlue, {rules::kRed, rules::kGreen, rules::kYellow});
    for (int team : {rules::kBlue, rules::kRed, rules::kGreen, rules::kYellow}) {
        g->m_currentTeamNumber = team;
        g->turnHandOver();
        frames(2);
        look("turn notice");
    }
    startQuiet();
    playAs(rules::kBlue, {rules::kRed});
    put(rules::kBlue, 0, "node01");
    put(rules::kBlue, 1, "node10");
    playerRolls(2);
    frames(1);
    look("hint offered");
    ASSERT_TRUE(drive.ui("button_hint"));
    frames(2);
    look("hint");

    // The winner: a Hard win over three opens the Expert level.
    engine.prefs().setString(zarnok::keys::kUnlockedStrategic, "unlocked");
    startQuiet();
    playAs(rules::kBlue, {rules::kRed, rules::kGreen, rules::kYellow});
    g->difficulty = "hard";
    for (int i = 0; i < 4; ++i) put(rules::kBlue, i, "goalB" + std::to_string(i + 1));
    turnEnded(rules::kBlue, 3);
    g->changeTurn();
    for (int i = 0; i < 8; ++i) {
        engine.runRealSeconds(0.5f);
        look("winner");
    }
    EXPECT_EQ(unknown, std::set<std::string>{}) << "texts shown that the catalogue does not have";
}

}  // namespace
