#pragma once
/// A check of a TrueType font file before stb_truetype reads it.
///
/// stb_truetype trusts its input: an offset or a count past the end of the
/// file makes it read (or write) out of bounds. This walks every structure
/// it reads for the game's text (the table directory, head, hhea, maxp,
/// hmtx, loca, the cmap subtable it picks, every glyph outline, kern and
/// GPOS pair kerning) and checks each offset and size against the file.
#include <cstdint>
#include <string>
#include <vector>

namespace zk {

/// Why stb_truetype must not read `ttf`, or empty when it may.
std::string ttfProblem(const std::vector<uint8_t>& ttf);

}  // namespace zk
