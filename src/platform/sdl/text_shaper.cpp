/*
 * Turns one line of UTF-8 text into glyphs in screen order, in one of two ways picked at build
 * time. With ZK_HAVE_SHAPING, shape decodes the line, asks FriBiDi for a level per character, cuts
 * the line into runs, puts these in screen order and has HarfBuzz shape them one by one. Without
 * it, stb_truetype looks up each character and kerns it against the one before. In both, load must
 * succeed before shape returns glyphs.
 */
#include "platform/sdl/text_shaper.h"

#include <algorithm>

#ifdef ZK_HAVE_SHAPING
#include <fribidi.h>
#include <hb.h>
#else
#include <stb_truetype.h>
#endif

namespace zk {

namespace {

/// The line's characters and the byte each starts at.
void decode(std::string_view s, std::vector<uint32_t>& chars, std::vector<uint32_t>& bytes) {
    // Each round takes at least one byte and adds one entry to both lists, so they stay equally
    // long. E2 82 AC starts as 2 with two bytes to come, then becomes 0x82, then 0x20AC. A
    // sequence cut short ends at the first byte that does not continue it, and that byte starts
    // the next character.
    for (size_t i = 0; i < s.size();) {
        bytes.push_back(static_cast<uint32_t>(i));
        const auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[k])); };
        uint32_t c = at(i++);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) c &= (0x3Fu >> extra);
        for (; extra > 0 && i < s.size() && (at(i) & 0xC0) == 0x80; --extra) c = (c << 6) | (at(i++) & 0x3F);
        chars.push_back(c);
    }
}

}  // namespace

#ifdef ZK_HAVE_SHAPING

struct TextShaper::Impl {
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = nullptr;
    hb_language_t language = HB_LANGUAGE_INVALID;

    ~Impl() {
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
};

namespace {

/// A stretch of the line in one direction and one script, in logical order.
struct Run {
    size_t start = 0, length = 0;
    FriBidiLevel level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
};

bool isNeutral(hb_script_t s) { return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN; }

/// Splits the line where its level or its script changes; spaces, digits
/// and marks join the script before them (or, at the start, after them).
std::vector<Run> runsOf(const std::vector<uint32_t>& chars, const std::vector<FriBidiLevel>& levels) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) scripts[i] = hb_unicode_script(unicode, chars[i]);
    // The first real script is found beforehand so that leading neutral characters can take it: in
    // "12 ab" all five become Latin. A line with neutral characters alone keeps the common script.
    hb_script_t carried = HB_SCRIPT_COMMON;
    for (hb_script_t s : scripts)
        if (!isNeutral(s)) {
            carried = s;
            break;
        }
    for (hb_script_t& s : scripts) {
        if (isNeutral(s))
            s = carried;
        else
            carried = s;
    }
    std::vector<Run> runs;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (runs.empty() || runs.back().level != levels[i] || runs.back().script != scripts[i])
            runs.push_back({i, 0, levels[i], scripts[i]});
        ++runs.back().length;
    }
    return runs;
}

/// The runs in the order they stand on the screen (the BiDi algorithm's
/// rule L2: from the highest level down to the lowest odd one, each stretch
/// at that level or above is reversed).
void reorder(std::vector<Run>& runs) {
    // With no odd level, lowOdd stays 255 and nothing is reversed. For runs A B C D E at levels 0
    // 1 2 1 0, level 2 turns C alone and level 1 turns B C D, giving A D C B E.
    int high = 0, lowOdd = 255;
    for (const Run& r : runs) {
        high = std::max<int>(high, r.level);
        if (r.level % 2) lowOdd = std::min<int>(lowOdd, r.level);
    }
    for (int level = high; level >= lowOdd && level > 0; --level)
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
}

}  // namespace

TextShaper::TextShaper() : impl_(std::make_unique<Impl>()) {}
TextShaper::~TextShaper() = default;

bool TextShaper::shapes() { return true; }

bool TextShaper::load(const std::vector<uint8_t>& ttf) {
    // The new font is built aside, so a failure returns with the old one still in use.
    auto next = std::make_unique<Impl>();
    next->blob = hb_blob_create(reinterpret_cast<const char*>(ttf.data()), static_cast<unsigned>(ttf.size()),
                                HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    next->face = hb_face_create(next->blob, 0);
    // hb_face_create does not return null for data it cannot read; it gives an empty face, which
    // has no glyphs.
    if (hb_face_get_glyph_count(next->face) == 0) return false;
    next->font = hb_font_create(next->face);  // in font units: its scale is the face's units per em
    next->buffer = hb_buffer_create();
    // The language lives in the Impl being replaced, so it must be carried over.
    next->language = impl_->language;
    impl_ = std::move(next);
    return true;
}

void TextShaper::setLanguage(const std::string& code) {
    std::string tag = code;
    std::replace(tag.begin(), tag.end(), '_', '-');
    impl_->language = hb_language_from_string(tag.c_str(), -1);
}

std::vector<ShapedGlyph> TextShaper::shape(std::string_view line, TextDirection direction) const {
    std::vector<ShapedGlyph> out;
    if (!impl_->font || line.empty()) return out;
    std::vector<uint32_t> chars, bytes;
    decode(line, chars, bytes);
    const auto n = static_cast<FriBidiStrIndex>(chars.size());
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> levels(chars.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType base = direction == TextDirection::RightToLeft  ? FRIBIDI_PAR_RTL
                          : direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                    : FRIBIDI_PAR_ON;
    // A zero result means failure; the whole line is then laid out left to right.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
        std::fill(levels.begin(), levels.end(), FriBidiLevel{0});

    std::vector<Run> runs = runsOf(chars, levels);
    reorder(runs);
    hb_buffer_t* buf = impl_->buffer;
    for (const Run& r : runs) {
        // Clearing also drops the direction, script and language, so they are set again for each
        // run. The buffer is shared between calls, so shape must not run twice at once on one
        // shaper.
        hb_buffer_clear_contents(buf);
        // The whole line goes in as context, so a word joins across a run's edge.
        hb_buffer_add_utf32(buf, chars.data(), static_cast<int>(chars.size()), static_cast<unsigned>(r.start),
                            static_cast<int>(r.length));
        // An odd level reads right to left. HarfBuzz returns such a run's glyphs already in
        // left-to-right order, so they are appended as they come.
        hb_buffer_set_direction(buf, r.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buf, r.script);
        if (impl_->language != HB_LANGUAGE_INVALID) hb_buffer_set_language(buf, impl_->language);
        // Fills in only what is still unset, such as the language, taken from the process locale
        // when none was chosen.
        hb_buffer_guess_segment_properties(buf);
        hb_shape(impl_->font, buf, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        // A cluster is a character index in the whole line, not in the run, and bytes turns it
        // into a byte offset: after two three-byte characters, index 2 becomes 6.
        for (unsigned i = 0; i < count; ++i)
            out.push_back({info[i].codepoint, static_cast<float>(pos[i].x_advance), static_cast<float>(pos[i].x_offset),
                           static_cast<float>(pos[i].y_offset), bytes[std::min<size_t>(info[i].cluster, bytes.size() - 1)]});
    }
    return out;
}

#else  // one character, one glyph

struct TextShaper::Impl {
    stbtt_fontinfo info{};
    bool loaded = false;
};

TextShaper::TextShaper() : impl_(std::make_unique<Impl>()) {}
TextShaper::~TextShaper() = default;

bool TextShaper::shapes() { return false; }

bool TextShaper::load(const std::vector<uint8_t>& ttf) {
    // After a failed load shape returns nothing, even if an earlier load worked.
    impl_->loaded = stbtt_InitFont(&impl_->info, ttf.data(), 0) != 0;
    return impl_->loaded;
}

void TextShaper::setLanguage(const std::string&) {}

std::vector<ShapedGlyph> TextShaper::shape(std::string_view line, TextDirection) const {
    std::vector<ShapedGlyph> out;
    if (!impl_->loaded) return out;
    std::vector<uint32_t> chars, bytes;
    decode(line, chars, bytes);
    int previous = -1;
    for (size_t i = 0; i < chars.size(); ++i) {
        int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(chars[i]));
        // Index 0 is the font's missing glyph; a question mark stands in for it, unless the font
        // lacks that as well.
        if (index == 0) index = stbtt_FindGlyphIndex(&impl_->info, '?');
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &bearing);
        // Kerning belongs to the pair, so it goes into the previous glyph's advance: 600 with a
        // kerning of -40 becomes 560.
        if (previous >= 0 && !out.empty())
            out.back().advance += static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, previous, index));
        out.push_back({static_cast<uint32_t>(index), static_cast<float>(advance), 0, 0, bytes[i]});
        previous = index;
    }
    return out;
}

#endif

}  // namespace zk
