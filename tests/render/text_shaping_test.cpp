// Text in every script: lines come out as the glyphs and order HarfBuzz's own
// hb-shape gives for the same shipped font, right-to-left lines keep their
// numbers' digits in order, and a Hindi line is laid out as wide as its
// shaped glyphs (a conjunct narrower than its letters apart).
#include "platform/sdl/text_shaper.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/font.h"
#include "platform/sdl/text_fit.h"
#include "render_fixture.h"

namespace {

// Checks shaped text against references made at run time rather than stored numbers. The
// parameterised cases run the hb-shape tool on the same font file and compare its glyphs one by
// one with TextShaper's. The bidi cases shape single digits or one word alone, then look for those
// glyph indices in a mixed line. The layout cases go through Font and fitText and measure widths
// and edges. Cases that depend on real shaping skip themselves when TextShaper::shapes() is false.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One glyph as hb-shape prints it; the advance is a whole number in font units, the tool's default
// scale.
struct HbGlyph {
    uint32_t index = 0;
    int advance = 0;
};

/// hb-shape's glyphs for `text` in `font` ("[12=0+793|...]"), left to right.
bool hbShape(const std::string& font, const std::string& text, std::vector<HbGlyph>& out) {
    // One file per process: the cases run side by side.
    const std::string file = ::testing::TempDir() + "/hb_text_" + std::to_string(getpid()) + ".txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before hb-shape opens it.
    std::ofstream(file) << text << "\n";
    // The text goes through a file, so the shell never has to quote it. Without glyph names the
    // tool prints numbers, which the parsing below relies on.
    FILE* p = popen(("hb-shape --no-glyph-names '" + font + "' --text-file='" + file + "' 2>/dev/null").c_str(), "r");
    if (!p) return false;
    std::string line;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) line.append(buf, n);
    // popen succeeds even when the tool is not installed, because the shell itself starts; the
    // shell's non-zero exit status, seen here, is what reveals it.
    const int status = pclose(p);
    std::remove(file.c_str());
    if (status != 0 || line.size() < 2 || line[0] != '[') return false;
    // Keeps what stands between the brackets: in "[12=0+793]" the closing one is at 9, so 8
    // characters from position 1 give "12=0+793".
    std::stringstream items(line.substr(1, line.find(']') - 1));
    for (std::string item; std::getline(items, item, '|');) {
        HbGlyph g;
        // gid=cluster+advance, or gid=cluster@x,y+advance with an offset
        g.index = static_cast<uint32_t>(std::stoul(item));
        // Both conversions stop at the first character that is no digit, so "12=0+793" gives index
        // 12 and advance 793.
        g.advance = std::stoi(item.substr(item.find('+') + 1));
        out.push_back(g);
    }
    return true;
}

// The language picks the font and is also set on the shaper. The direction goes to our shaper
// alone; hb-shape works it out from the text.
struct ShapeCase {
    const char* language;
    const char* text;
    zk::TextDirection direction;
};

class TextShaping : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TextShaping, GivesHbShapesGlyphsForTheShippedFont) {
    if (!zk::TextShaper::shapes()) GTEST_SKIP() << "a build without HarfBuzz";
    const ShapeCase& c = GetParam();
    const std::string font = zk::languageFontPath(c.language);
    // A path without the language's own name would mean another font was chosen, and the case
    // would then prove nothing about this script.
    ASSERT_NE(font.find("text-" + std::string(c.language)), std::string::npos) << "no font of its own: " << font;
    std::vector<HbGlyph> reference;
    if (!hbShape(font, c.text, reference)) GTEST_SKIP() << "hb-shape (libharfbuzz-bin) is missing";
    const std::vector<uint8_t> ttf = readFile(font);
    zk::TextShaper shaper;
    ASSERT_TRUE(shaper.load(ttf));
    shaper.setLanguage(c.language);
    const std::vector<zk::ShapedGlyph> ours = shaper.shape(c.text, c.direction);
    ASSERT_EQ(ours.size(), reference.size()) << c.text;
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].index, reference[i].index) << c.text << " glyph " << i;
        EXPECT_EQ(ours[i].advance, static_cast<float>(reference[i].advance)) << c.text << " glyph " << i;
        // Glyph 0 is the font's "missing" glyph. Both shapers would agree on it, so the comparison
        // above cannot notice a character the font lacks.
        EXPECT_NE(ours[i].index, 0u) << c.text << " glyph " << i << " is missing from the font";
    }
}

// Where a direction is given it is the script's natural one, so it agrees with the direction
// hb-shape finds for itself.
INSTANTIATE_TEST_SUITE_P(
    Scripts, TextShaping,
    ::testing::Values(ShapeCase{"hi", "क्ष", zk::TextDirection::Auto},  // one conjunct glyph of three characters
                      ShapeCase{"hi", "खेल का लक्ष्य", zk::TextDirection::Auto},
                      ShapeCase{"hi", "आपकी बारी", zk::TextDirection::LeftToRight},
                      ShapeCase{"ar", "لعبة", zk::TextDirection::Auto},  // four joined forms, right to left
                      ShapeCase{"ar", "لعبة جديدة", zk::TextDirection::RightToLeft}));

/// The glyph a single character is drawn with.
uint32_t glyphOf(const zk::TextShaper& s, const char* character) {
    // Returns 0 unless the character gives exactly one glyph, so callers can treat 0 as "no usable
    // reference".
    const auto g = s.shape(character, zk::TextDirection::LeftToRight);
    return g.size() == 1 ? g[0].index : 0;
}

TEST(TextBidi, ANumberInAnArabicLineKeepsItsDigitsInOrder) {
    if (!zk::TextShaper::shapes()) GTEST_SKIP() << "a build without HarfBuzz";
    const std::vector<uint8_t> ttf = readFile(zk::languageFontPath("ar"));
    zk::TextShaper shaper;
    ASSERT_TRUE(shaper.load(ttf));
    const uint32_t one = glyphOf(shaper, "1"), two = glyphOf(shaper, "2"), five = glyphOf(shaper, "5");
    // The digits are recognised by glyph index below, so they must exist and 1 must differ from 2
    // and 5.
    ASSERT_TRUE(one && two && five && one != two);
    const std::string lines[] = {"حصلت على 125", "125 رمية", "دور الأزرق: 125"};
    for (const std::string& line : lines)
        for (zk::TextDirection d : {zk::TextDirection::RightToLeft, zk::TextDirection::Auto}) {
            const std::vector<zk::ShapedGlyph> g = shaper.shape(line, d);
            std::vector<uint32_t> digits;
            // Both start one past the last glyph, meaning "not found", so that std::min takes the
            // first real position.
            size_t firstDigit = g.size(), firstArabic = g.size();
            for (size_t i = 0; i < g.size(); ++i) {
                if (g[i].index == one || g[i].index == two || g[i].index == five) {
                    digits.push_back(g[i].index);
                    firstDigit = std::min(firstDigit, i);
                } else if (line[g[i].cluster] != ' ' && line[g[i].cluster] != ':') {
                    // The cluster is used as a byte offset into the line. Spaces and the colon are
                    // left out because they belong to neither the number nor a word.
                    firstArabic = std::min(firstArabic, i);
                }
            }
            // Glyphs are listed from left to right, so the digits must come out as 1, 2, 5
            // although the Arabic around them runs the other way.
            EXPECT_EQ(digits, (std::vector<uint32_t>{one, two, five})) << line;
            // The line reads from the right: its first word stands rightmost, so a
            // number at its end stands leftmost, and one at its start rightmost.
            const bool numberFirst = line[0] == '1';
            if (numberFirst)
                EXPECT_LT(firstArabic, firstDigit) << line;
            else
                EXPECT_LT(firstDigit, firstArabic) << line;
        }
}

TEST(TextBidi, ALeftToRightLineKeepsAnArabicWordWhole) {
    if (!zk::TextShaper::shapes()) GTEST_SKIP() << "a build without HarfBuzz";
    const std::vector<uint8_t> ttf = readFile(zk::languageFontPath("ar"));
    zk::TextShaper shaper;
    ASSERT_TRUE(shaper.load(ttf));
    // Latin first, then the Arabic word joined and reversed in its place.
    const auto alone = shaper.shape("لعبة", zk::TextDirection::RightToLeft);
    const auto mixed = shaper.shape("Go لعبة", zk::TextDirection::LeftToRight);
    // The 3 stands for "G", "o" and the space, one glyph each; the Arabic word's glyphs therefore
    // start at index 3.
    ASSERT_EQ(mixed.size(), 3 + alone.size());
    EXPECT_EQ(mixed[0].index, glyphOf(shaper, "G"));
    for (size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(mixed[3 + i].index, alone[i].index) << i;
}

class TextShapedLayout : public render_test::RenderTest {};

TEST_F(TextShapedLayout, AConjunctIsNarrowerThanItsLettersApart) {
    if (!zk::TextShaper::shapes()) GTEST_SKIP() << "a build without HarfBuzz";
    zk::Font font;
    ASSERT_TRUE(font.load(zk::languageFontPath("hi")));
    // क + ् + ष joined into one glyph; with a joiner-breaking ZWNJ they stay apart.
    const float joined = font.lineWidth("क्ष", 40), apart = font.lineWidth("क्\u200Cष", 40);
    EXPECT_GT(joined, 0);
    // The margin of 5 at size 40 keeps a mere rounding difference from passing as a joined glyph.
    EXPECT_LT(joined, apart - 5);
    const zk::TextLayout laid = font.layout("क्ष", 40, {0, 0}, {400, 100}, zk::TextAnchor::UpperLeft, true);
    EXPECT_EQ(laid.quads.size(), 1u) << "one glyph drawn for the conjunct";
    // Measuring a line and laying it out must agree on the width.
    EXPECT_FLOAT_EQ(laid.size.x, joined);
}

}  // namespace

namespace {

class TextMirrored : public render_test::RenderTest {};

TEST_F(TextMirrored, ARightToLeftLanguageAlignsItsLabelsFromTheRight) {
    zk::Font font;
    ASSERT_TRUE(font.load(zk::languageFontPath("ar")));
    const zk::Vec2 box{400, 40};
    // Returns the leftmost and rightmost edge of the drawn glyphs. The start values are the
    // opposite sides of the box, so the first glyph inside it replaces both.
    const auto edges = [&](zk::TextAnchor align) {
        const zk::TextFit fit = zk::fitText(font, "دورك", 24, {0, 0}, box, align, false);
        float low = box.x, high = 0;
        for (const zk::GlyphQuad& q : fit.layout.quads) {
            low = std::min(low, q.min.x);
            high = std::max(high, q.max.x);
        }
        return std::pair{low, high};
    };
    EXPECT_LT(edges(zk::TextAnchor::MiddleLeft).first, 10) << "read left to right: the label at the left";
    // The lambda holds the font by reference, so the calls from here on see the new direction; the
    // left-to-right check has to come before.
    font.setDirection(zk::TextDirection::RightToLeft);
    EXPECT_GT(edges(zk::TextAnchor::MiddleLeft).second, box.x - 10) << "read right to left: mirrored to the right";
    EXPECT_LT(edges(zk::TextAnchor::MiddleRight).first, 10);
    const auto centre = edges(zk::TextAnchor::MiddleCenter);
    // In a box that starts at 0, equal gaps on both sides make the edges add up to its width: 180
    // and 220 give 400. A tolerance of 4 allows the centre to be 2 off.
    EXPECT_NEAR(centre.first + centre.second, box.x, 4) << "the centre stays";
}

}  // namespace
