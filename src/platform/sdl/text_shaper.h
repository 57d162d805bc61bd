#pragma once
/// One line of text turned into the font's glyphs, in the order they stand
/// on the screen from left to right: HarfBuzz shapes (conjuncts, joining
/// forms, marks, kerning) and FriBiDi orders the runs (right-to-left words,
/// the numbers inside them left to right). A build without the two libraries
/// (today's web build) maps one character to one glyph with the font's
/// kerning, which is all Latin and Cyrillic text needs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

/// The direction a paragraph reads in: its first strong letter's, or set.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

/// One glyph placed on the line, in font units.
struct ShapedGlyph {
    uint32_t index = 0;    ///< the glyph in the font
    float advance = 0;     ///< how far the pen moves after it
    float xOffset = 0, yOffset = 0;  ///< from the pen, y up
    uint32_t cluster = 0;  ///< the byte in the line its character starts at
};

class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    /// Reads the font from `ttf`, which must outlive the shaper; false when
    /// it cannot be read.
    bool load(const std::vector<uint8_t>& ttf);
    /// The language the texts are in ("hi", "ur"): picks its local forms.
    void setLanguage(const std::string& code);
    /// `line` (UTF-8, no line breaks) as glyphs from left to right.
    std::vector<ShapedGlyph> shape(std::string_view line, TextDirection direction) const;
    /// Whether lines are shaped (HarfBuzz and FriBiDi) or mapped one
    /// character to one glyph.
    static bool shapes();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zk
