// The game's font ships cut down to the characters it bakes: every one of
// them is there, with the advance and kerning of the whole font, so every
// text is laid out exactly as with the whole font.
#include <string>

#include "platform/sdl/font.h"
#include "render_fixture.h"

using namespace render_test;

namespace {

/// UTF-8 of one code point.
std::string utf8(uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

class RenderFontSubset : public RenderTest {};

TEST_F(RenderFontSubset, EveryBakedCharacterIsShippedAsInTheWholeFont) {
    const std::string whole = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    zk::Font shipped, reference;
    ASSERT_TRUE(shipped.load(zk::defaultFontPath())) << zk::defaultFontPath();
    if (!reference.load(whole)) GTEST_SKIP() << "no whole font to compare with at " << whole;
    std::vector<uint32_t> chars;
    for (uint32_t c = 32; c < 127; ++c) chars.push_back(c);
    for (uint32_t c = 160; c < 384; ++c) chars.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2190u, 0x2191u,
                       0x2192u, 0x2193u, 0x00D7u})
        chars.push_back(c);
    for (uint32_t c : chars) {
        // Between two characters of another width: a missing one would be drawn as '?'.
        const std::string s = "i" + utf8(c) + "W";
        EXPECT_FLOAT_EQ(shipped.lineWidth(s, 40), reference.lineWidth(s, 40)) << "U+" << std::hex << c;
    }
    for (const char* pair : {"AV", "To", "Yo", "LT", "P.", "Wa"})
        EXPECT_FLOAT_EQ(shipped.lineWidth(pair, 40), reference.lineWidth(pair, 40)) << pair << ": its kerning";
    EXPECT_LT(reference.lineWidth("AV", 40), reference.lineWidth("A", 40) + reference.lineWidth("V", 40))
        << "the whole font kerns";
}

}  // namespace
