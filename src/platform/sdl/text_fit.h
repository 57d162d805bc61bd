#pragma once
/// How a label is shown in its box: in a right-to-left language its
/// alignment is mirrored (a left-aligned label stands at the right), and a
/// text too large for its box in some language or screen shape is drawn
/// smaller until it fits (wrapped first, then shrunk, never cut).
#include <string_view>

#include "platform/math.h"
#include "platform/sdl/font.h"
#include "platform/text_anchor.h"

namespace zk {

/// Room kept each side of a button's label, clear of the rounded ends.
constexpr float kButtonLabelPadding = 10;
/// The smallest share of its glyph height a label is shrunk to.
constexpr float kSmallestFit = 0.5f;

struct TextFit {
    float size = 0;      ///< the glyph height drawn
    TextAnchor align{};  ///< the alignment, mirrored for right to left
    Vec2 boxMin{0}, boxMax{0};
    TextLayout layout;
};

TextAnchor mirrored(TextAnchor a);

/// `text` at glyph height `size` fitted into the box (a button's label
/// inside its padding).
TextFit fitText(const Font& font, std::string_view text, float size, Vec2 boxMin, Vec2 boxMax, TextAnchor align,
                bool buttonLabel);

}  // namespace zk
