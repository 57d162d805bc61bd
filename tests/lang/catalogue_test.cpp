// The catalogue the game's texts are shown from: the languages' plural rules
// as gettext writes them, the lookup by English, and files that must be
// refused whole.
#include "platform/catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds rules and whole catalogues held in string literals to zk::PluralRule and zk::Catalogue,
// and reads back what they answer. The rule tests take a fresh PluralRule for each text, parse it
// and then ask index() for a count's form. The catalogue tests share kCatalogue, whose plural line
// repeats the Russian rule below. One of them loads it into the game-wide zk::catalogue(), so it
// must clear that again before it ends.
const char* kArabic = "(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5)";
// The n%100 checks take the teens out: 21 gives form 0, but 11 and 111 fail both tests and fall to
// form 2. 24 ends in 4 and 24 >= 20, so form 1.
const char* kRussian = "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";

TEST(PluralRule, GivesEachLanguagesFormForACount) {
    struct Case {
        const char* rule;
        int forms;
        std::vector<std::pair<uint64_t, int>> counts;
    };
    // Counts sit on each rule's edges: Arabic 102 has n%100 == 2, which no range takes, so it
    // falls to form 5. The last rule checks grouping from the left: 9 gives 4 - 4 + 1 = 1, where
    // grouping from the right would give 4 - (4 + 1).
    const Case cases[] = {
        {kArabic, 6, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}, {103, 3}, {111, 4}}},
        {kRussian, 3, {{1, 0}, {21, 0}, {101, 0}, {2, 1}, {24, 1}, {5, 2}, {11, 2}, {12, 2}, {111, 2}, {0, 2}}},
        {"(n > 1)", 2, {{0, 0}, {1, 0}, {2, 1}}},  // French and Brazilian Portuguese: zero is singular
        {"n != 1", 2, {{0, 1}, {1, 0}, {7, 1}}},
        {"0", 1, {{0, 0}, {1, 0}, {12345, 0}}},  // Indonesian: one form
        {"!(n == 1)", 2, {{1, 0}, {3, 1}}},
        {"n == 1 ? 0 : n / 2 - n / 2 + 1", 2, {{1, 0}, {9, 1}}},
    };
    for (const Case& c : cases) {
        zk::PluralRule rule;
        std::string error;
        ASSERT_TRUE(rule.parse(c.rule, c.forms, error)) << c.rule << ": " << error;
        for (auto [n, form] : c.counts) EXPECT_EQ(rule.index(n), form) << c.rule << " for " << n;
    }
}

TEST(PluralRule, RefusesRulesThatCannotBeRead) {
    const std::pair<const char*, int> bad[] = {
        {"", 2},           {"n ==", 2},   {"(n != 1", 2},   {"n != 1)", 2},       {"n ? 1", 2},
        {"n % 0", 2},      {"x > 1", 2},  {"n != 1", 0},    {"n", 2},  // n itself runs past two forms
        {"n == 1 ? 0 : 2", 2},  // a third form the language has not
        {"1234567890123", 2},
    };
    for (auto [text, forms] : bad) {
        zk::PluralRule rule;
        std::string error;
        EXPECT_FALSE(rule.parse(text, forms, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(rule.index(1), 0) << text << ": the rule stays English's";
        EXPECT_EQ(rule.index(2), 1) << text;
    }
    // The first text nests 401 characters 200 brackets deep. The second is a plain "0", a rule
    // accepted above, behind 2000 spaces, so its padding is what gets it refused.
    std::string deep(200, '(');
    deep += "n" + std::string(200, ')');
    std::string long_(2000, ' ');
    long_ += "0";
    for (const std::string& text : {deep, long_}) {
        zk::PluralRule rule;
        std::string error;
        EXPECT_FALSE(rule.parse(text, 2, error)) << text.size();
    }
}

// Tabs part the English from its translations, one for each plural form in index order, and \x01
// joins the English singular to its plural. The doubled backslash puts a literal \n in the file. A
// hex digit right after \x01 would be read into the escape; the brace ends it.
const char* kCatalogue =
    "zarnok-catalogue 1\n"
    "language ru\n"
    "name Русский\n"
    "direction ltr\n"
    "plural 3 (n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)\n"
    "New game\tНовая игра\n"
    "The saved game\\nwill be lost.\tСохранённая игра\\nбудет потеряна.\n"
    "{colour}'s turn\tХод: {colour}\n"
    "{n} person\x01{n} people\t{n} человек\t{n} человека\t{n} человек\n";

TEST(Catalogue, LooksTextsUpByTheirEnglish) {
    zk::Catalogue c;
    std::string error;
    ASSERT_TRUE(c.parse(kCatalogue, error)) << error;
    EXPECT_EQ(c.code(), "ru");
    EXPECT_EQ(c.name(), "Русский");
    EXPECT_FALSE(c.rightToLeft());
    EXPECT_EQ(c.text("New game"), "Новая игра");
    // Looked up with a real line break: parsing unescapes both the key and its translation.
    EXPECT_EQ(c.text("The saved game\nwill be lost."), "Сохранённая игра\nбудет потеряна.");
    EXPECT_EQ(c.text("Continue"), "Continue") << "a text the language lacks shows in English";
    EXPECT_EQ(zk::fill(c.text("{colour}'s turn"), {{"colour", "Синий"}}), "Ход: Синий");
    // 21, 3 and 11 pick forms 0, 1 and 2; the first and last are spelled alike in Russian.
    EXPECT_EQ(c.plural("{n} person", "{n} people", 21), "{n} человек");
    EXPECT_EQ(c.plural("{n} person", "{n} people", 3), "{n} человека");
    EXPECT_EQ(c.plural("{n} person", "{n} people", 11), "{n} человек");
    EXPECT_EQ(c.plural("{n} computer", "{n} computers", 1), "{n} computer") << "English's own rule when missing";
    EXPECT_EQ(c.plural("{n} computer", "{n} computers", 0), "{n} computers");
}

TEST(Catalogue, TheGameWideCatalogueFillsCounts) {
    zk::Catalogue& c = zk::catalogue();
    std::string error;
    ASSERT_TRUE(c.parse(kCatalogue, error)) << error;
    // Unlike plural(), which leaves {n} standing, trn() also fills in the count.
    EXPECT_EQ(zk::trn("{n} person", "{n} people", 4), "4 человека");
    EXPECT_EQ(zk::tr("New game") + " / " + zk::tr("Menu"), "Новая игра / Menu") << "two lookups in one line";
    // Everything since the parse is an EXPECT, so a failed check still reaches this and leaves no
    // Russian behind for later tests.
    c.clear();
    EXPECT_EQ(zk::trn("{n} person", "{n} people", 1), "1 person");
    EXPECT_EQ(zk::tr("New game"), "New game");
    EXPECT_EQ(c.code(), "en");
}

TEST(Catalogue, FillsEachPlaceholderWhereTheLanguagePutsIt) {
    EXPECT_EQ(zk::fill("{colour} rolled {n}", {{"n", "5"}, {"colour", "Red"}}), "Red rolled 5");
    EXPECT_EQ(zk::fill("حصل {colour} على {n}", {{"colour", "الأحمر"}, {"n", "5"}}), "حصل الأحمر على 5");
    EXPECT_EQ(zk::fill("{n}{n} {x} {", {{"n", "1"}}), "11 {x} {") << "unknown and broken ones stay";
    // A fill that scanned its own output again would never finish on this value.
    EXPECT_EQ(zk::fill("{n}", {{"n", "{n}"}}), "{n}") << "a value is not filled again";
}

TEST(Catalogue, RefusesADamagedFileWholeAndKeepsItsTexts) {
    zk::Catalogue c;
    std::string error;
    ASSERT_TRUE(c.parse(kCatalogue, error));
    // Valid by itself, so the entry added after it is what gets the file refused, at a point where
    // the header has already been read.
    const std::string header = "zarnok-catalogue 1\nplural 2 (n != 1)\n";
    const std::string bad[] = {
        "",
        "zarnok-catalogue 2\nNew game\tX\n",
        "some other file\n",
        header + "New game\n",                           // no translation
        header + "{n} person\x01{n} people\tuno\n",       // one form of two
        header + "New game\tX\tY\n",                      // a plain text with two
        "zarnok-catalogue 1\nplural 2 n\n",               // a rule beyond its forms
        "zarnok-catalogue 1\nplural 9 0\n",
        "zarnok-catalogue 1\nplural x 0\n",
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(c.parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(c.text("New game"), "Новая игра") << text;
        EXPECT_EQ(c.code(), "ru");
    }
    EXPECT_FALSE(c.load("/nonexistent/zz.cat", error));
    // Opens but never ends, so load() must limit how much it reads instead of waiting for the end
    // of the file.
    EXPECT_FALSE(c.load("/dev/zero", error));
    EXPECT_EQ(c.text("New game"), "Новая игра");
}

}  // namespace
