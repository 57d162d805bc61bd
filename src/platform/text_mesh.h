#pragma once
/// 3D text in the world (the die result over the board): drawn in the
/// object's local x-y plane, x to the right and y up, readable from the -z
/// side (from a camera looking along the object's forward).
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/text_anchor.h"

namespace zk {

class TextMesh : public Cloneable<TextMesh> {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    /// Glyph height in font pixels (the sharpness of the glyphs).
    int fontSize = 64;
    /// World units per font pixel, before the object's scale: the glyph height
    /// in the world is fontSize x characterSize x scale.
    float characterSize = 0.01f;
    /// The point of the text that sits at the object's origin.
    TextAnchor anchor = TextAnchor::MiddleCenter;
    /// Font asset name; empty: the game's default font.
    std::string font;
};

}  // namespace zk
