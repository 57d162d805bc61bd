#pragma once
/// The game's font as signed-distance glyphs (stb_truetype), sharp at any
/// size, and the layout of text into lines and glyph quads. Lines are shaped
/// (text_shaper.h) into glyphs by their index in the font, so every glyph of
/// the font is baked: the fonts ship cut to what the texts use.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/text_shaper.h"
#include "platform/text_anchor.h"

namespace zk {

/// One glyph placed by the layout: a quad in the text's own units (x right,
/// y up) and its place in the font atlas.
struct GlyphQuad {
    Vec2 min{0}, max{0};
    Vec2 uvMin{0}, uvMax{0};  ///< uvMin at the quad's top-left
};

/// How a block of text fills its box.
struct TextLayout {
    std::vector<GlyphQuad> quads;
    Vec2 size{0};  ///< the block's width and height
};

class Font {
public:
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    /// Loads a TTF file and bakes its glyphs; false when it cannot be read.
    bool load(const std::string& path);
    /// Loads the first of `paths` that is an intact font (each failure is logged).
    bool loadFirst(const std::vector<std::string>& paths);
    /// Bakes a TTF file's glyphs ahead, on any thread and without a GL
    /// context, so that a later load() only uploads them. Quiet on failure
    /// (load() says what went wrong).
    static void prepare(const std::string& path);
    bool isLoaded() const { return texture_ != 0; }
    /// The atlas: one channel, distance 0.5 at the glyph's edge.
    GLuint texture() const { return texture_; }

    /// Lays `text` (UTF-8) out at glyph height `size`, in the box `box`
    /// (min/max in the text's units), aligned by `align`. Lines wrap at the
    /// box's width when `wrap`; a box of zero size places the anchor point
    /// on the box's corner (3D text anchored at its origin).
    TextLayout layout(std::string_view text, float size, const Vec2& boxMin, const Vec2& boxMax, TextAnchor align,
                      bool wrap) const;
    /// Width of one line at glyph height `size`.
    float lineWidth(std::string_view line, float size) const;
    /// The line as the font's glyphs from left to right, in font units.
    std::vector<ShapedGlyph> shapeLine(std::string_view line) const;

    /// The direction paragraphs read in (Auto: each its first strong letter's)
    /// and the language of the texts, for its local letter forms.
    void setDirection(TextDirection d);
    TextDirection direction() const { return direction_; }
    void setLanguage(const std::string& code);

    /// The glyph height for `base` made `scale` times larger (the player's
    /// larger text), as large as still fits the box: no more lines than at
    /// `base`, no taller than the box (or than the text at `base`); `base` at the least.
    float fittedSize(std::string_view text, float base, float scale, const Vec2& box) const;

    /// One baked glyph.
    struct GlyphData {
        Vec2 offset{0};  ///< of the quad's bottom-left from the pen, in bake pixels
        Vec2 extent{0};  ///< quad size in bake pixels
        Vec2 uvMin{0}, uvMax{0};
        float advance = 0;
        bool hasQuad = false;
    };

private:
    using Glyph = GlyphData;
    const Glyph* glyph(uint32_t index) const;
    /// The shaped line, from the cache (lines are laid out every frame).
    const std::vector<ShapedGlyph>& shaped(std::string_view line) const;
    std::vector<std::string_view> breakLines(std::string_view text, float size, float width, bool wrap) const;

    std::shared_ptr<const void> baked_;  // the shared bake the glyphs come from
    float scale_ = 1;       // font units -> bake pixels
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // bake pixels
    std::vector<Glyph> glyphs_;  // by glyph index
    GLuint texture_ = 0;
    TextShaper shaper_;
    TextDirection direction_ = TextDirection::Auto;
    mutable std::mutex cacheMutex_;
    mutable std::unordered_map<std::string, std::vector<ShapedGlyph>> shapedCache_;
};

/// Decodes one UTF-8 character from `s` at `i`, moving `i` past it.
uint32_t nextCodepoint(std::string_view s, size_t& i);

/// The font shipped in the build's assets; empty when it cannot be found.
std::string defaultFontPath();
/// The font a language's texts are drawn in: its own cut
/// (fonts/text-<code>.ttf) where it has one, else the default.
std::string languageFontPath(const std::string& code);
/// `file` (under the assets) where the game's assets are; empty when missing.
std::string assetFontPath(const std::string& file);
/// The same face as the system has it (fonts-dejavu-core): the stand-in
/// when the game's own copy is missing or damaged.
std::string systemFontPath();

}  // namespace zk
