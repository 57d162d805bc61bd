#include "platform/sdl/font.h"

#ifndef __EMSCRIPTEN__
#include <SDL2/SDL.h>
#endif
#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/log.h"
#include "platform/sdl/ttf_check.h"

namespace zk {

namespace {

constexpr float kBakePixels = 48;  // glyph height the distances are baked at
constexpr int kPadding = 6;        // distance spread around each glyph, in bake pixels
constexpr int kAtlasSize = 1024;     // the atlas's width, and its height's step
constexpr int kMaxAtlasHeight = 4096;
constexpr size_t kMaxCachedLines = 512;  // shaped lines kept; the game shows fewer at once
constexpr float kLineSpacing = 1.08f;
/// A glyph's box larger than this many bake pixels comes from a damaged font.
constexpr int kMaxGlyphPixels = 8 * static_cast<int>(kBakePixels);

bool isSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Reads one UTF-8 character and moves i past it; i must lie inside s. The lead byte gives the
// number of bytes to follow, and the mask keeps its payload bits. For E2 82 AC, extra is 2 and E2
// leaves 2; adding 82 gives 0x82, and adding AC gives 0x20AC, the euro sign.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[k])); };
    uint32_t c = byte(i++);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) c &= (0x3Fu >> extra);
    // Stops at the end of the text or at a byte that does not continue the sequence. A cut-off
    // character yields the bits read so far, and the next call starts at the unread byte.
    for (; extra > 0 && i < s.size() && (byte(i) & 0xC0) == 0x80; --extra) c = (c << 6) | (byte(i++) & 0x3F);
    return c;
}

std::string defaultFontPath() { return assetFontPath("fonts/DejaVuSans-Bold.ttf"); }

std::string languageFontPath(const std::string& code) {
    const std::string own = assetFontPath("fonts/text-" + code + ".ttf");
    return own.empty() ? defaultFontPath() : own;
}

std::string assetFontPath(const std::string& file) {
    std::vector<std::filesystem::path> places;
#ifdef __EMSCRIPTEN__
    places.emplace_back("/assets");  // the page's packaged files
#else
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path b(base);
        SDL_free(base);
        places.push_back(b / "assets");
        places.push_back(b / ".." / "assets");
        places.push_back(b / ".." / ".." / "assets");
    }
#endif
#ifdef ZK_BUILD_ASSET_DIR
    places.emplace_back(ZK_BUILD_ASSET_DIR);
#endif
    for (const auto& p : places) {
        std::error_code ec;
        if (std::filesystem::exists(p / file, ec)) return (p / file).string();
    }
    return "";
}

std::string systemFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

Font::~Font() {
    // The GL context that owns the texture must still be current here.
    if (texture_) glDeleteTextures(1, &texture_);
}

namespace {

/// A font baked once per process: the distance atlas and the glyphs' places.
/// Baking takes a while; every renderer (tests make many) shares the result.
struct Baked {
    std::vector<uint8_t> ttf;
    stbtt_fontinfo info{};
    float scale = 1, ascent = 0, descent = 0, lineGap = 0;
    std::vector<uint8_t> atlas;
    int atlasHeight = kAtlasSize;
    std::vector<Font::GlyphData> glyphs;  // by glyph index
};

/// One glyph's distance field, made apart from the others.
struct GlyphSdf {
    int index = 0;
    // Allocated by stb_truetype and released in bake; null for a glyph without an outline, such as
    // the space.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0;
};

/// The distance fields of every glyph of the font, made on a few threads at
/// once (each glyph reads the font and writes its own buffer).
std::vector<GlyphSdf> glyphSdfs(const stbtt_fontinfo& info, float scale) {
    std::vector<GlyphSdf> out;
    for (int index = 0; index < info.numGlyphs; ++index) {
        // A damaged font may give a glyph a box no glyph needs.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
        if (x1 - x0 > kMaxGlyphPixels || y1 - y0 > kMaxGlyphPixels) continue;
        out.push_back({index});
    }
    const float onEdge = 128, distScale = 128.f / kPadding;
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    auto work = [&](size_t first) {
        for (size_t i = first; i < out.size(); i += threads) {
            GlyphSdf& g = out[i];
            g.pixels = stbtt_GetGlyphSDF(&info, scale, g.index, kPadding, static_cast<unsigned char>(onEdge),
                                         distScale, &g.w, &g.h, &g.xoff, &g.yoff);
        }
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work, t);
    work(0);
    for (std::thread& t : helpers) t.join();
    return out;
}

std::mutex& bakeMutex() {
    static std::mutex m;
    return m;
}

/// A font file larger than this is no font (and a device file never ends).
constexpr size_t kMaxFontFileBytes = (64u << 20) + 1;

// The last read usually comes up short and fails, but gcount still reports its bytes. The next
// read gives 0 and ends the loop.
std::vector<uint8_t> readAtMost(std::ifstream& in, size_t limit) {
    std::vector<uint8_t> out;
    char chunk[1 << 16];
    while (out.size() < limit && in.read(chunk, sizeof chunk).gcount() > 0)
        out.insert(out.end(), chunk, chunk + std::min<size_t>(static_cast<size_t>(in.gcount()), limit - out.size()));
    return out;
}

/// The font at `path` baked once per process; `quiet` bakes ahead without a word.
std::shared_ptr<const Baked> bake(const std::string& path, bool quiet = false) {
    std::lock_guard<std::mutex> lock(bakeMutex());
    static std::unordered_map<std::string, std::shared_ptr<const Baked>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (!quiet) log("Font not found: " + path);
        return nullptr;
    }
    auto b = std::make_shared<Baked>();
    b->ttf = readAtMost(in, kMaxFontFileBytes);
    // stb_truetype trusts every offset in the file: a damaged one is refused first.
    const std::string damage = ttfProblem(b->ttf);
    stbtt_fontinfo* info = &b->info;
    if (!damage.empty() || !stbtt_InitFont(info, b->ttf.data(), 0)) {
        if (!quiet) log("Font could not be read: " + path + (damage.empty() ? "" : " (" + damage + ")"));
        return nullptr;
    }
    b->scale = stbtt_ScaleForPixelHeight(info, kBakePixels);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &asc, &desc, &gap);
    b->ascent = static_cast<float>(asc) * b->scale;
    b->descent = static_cast<float>(desc) * b->scale;
    b->lineGap = static_cast<float>(gap) * b->scale;

    // Shelf packing: every glyph's place first, then the atlas as tall as they need.
    std::vector<GlyphSdf> sdfs = glyphSdfs(*info, b->scale);
    std::vector<std::pair<int, int>> places(sdfs.size(), {-1, -1});
    int x = 0, y = 0, shelf = 0;
    for (size_t i = 0; i < sdfs.size(); ++i) {
        const int w = sdfs[i].w, h = sdfs[i].h;
        if (!sdfs[i].pixels) continue;
        if (x + w + 1 > kAtlasSize) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        if (y + h + 1 > kMaxAtlasHeight) continue;  // no room: the glyph is not drawn
        places[i] = {x, y};
        x += w + 1;
        shelf = std::max(shelf, h);
    }
    b->atlasHeight = std::min(kMaxAtlasHeight, (y + shelf + kAtlasSize) / kAtlasSize * kAtlasSize);
    b->atlas.assign(static_cast<size_t>(kAtlasSize) * static_cast<size_t>(b->atlasHeight), 0);
    b->glyphs.assign(static_cast<size_t>(std::max(info->numGlyphs, 0)), {});
    for (size_t i = 0; i < sdfs.size(); ++i) {
        GlyphSdf& sdf = sdfs[i];
        Font::GlyphData& g = b->glyphs[static_cast<size_t>(sdf.index)];
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(info, sdf.index, &adv, &lsb);
        g.advance = static_cast<float>(adv) * b->scale;
        if (!sdf.pixels) continue;
        const auto [px, py] = places[i];
        if (px >= 0) {
            const int w = sdf.w, h = sdf.h;
            for (int r = 0; r < h; ++r)
                std::copy_n(sdf.pixels + r * w, w, b->atlas.begin() + (py + r) * kAtlasSize + px);
            const float sx = static_cast<float>(kAtlasSize), sy = static_cast<float>(b->atlasHeight);
            g.uvMin = {static_cast<float>(px) / sx, static_cast<float>(py) / sy};
            g.uvMax = {static_cast<float>(px + w) / sx, static_cast<float>(py + h) / sy};
            // stb gives the top-left offset with y down; ours is the bottom-left with y up.
            g.offset = {static_cast<float>(sdf.xoff), -static_cast<float>(sdf.yoff + h)};
            g.extent = {static_cast<float>(w), static_cast<float>(h)};
            g.hasQuad = true;
        }
        stbtt_FreeSDF(sdf.pixels, nullptr);
    }
    cache[path] = b;
    return b;
}

}  // namespace

// Makes no GL calls, so it can run before a context exists. The outcome is dropped; load finds out
// for itself.
void Font::prepare(const std::string& path) { bake(path, true); }

bool Font::loadFirst(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) {
        if (p.empty()) continue;
        if (load(p)) return true;
    }
    return false;
}

bool Font::load(const std::string& path) {
    std::shared_ptr<const Baked> b = bake(path);
    if (!b) return false;
    if (!shaper_.load(b->ttf)) {
        log("Font could not be shaped: " + path);
        return false;
    }
    baked_ = b;
    scale_ = b->scale;
    ascent_ = b->ascent;
    descent_ = b->descent;
    lineGap_ = b->lineGap;
    glyphs_ = b->glyphs;
    {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        shapedCache_.clear();
    }

    if (texture_) glDeleteTextures(1, &texture_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, b->atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, b->atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return true;
}

const Font::Glyph* Font::glyph(uint32_t index) const {
    return index < glyphs_.size() ? &glyphs_[index] : nullptr;
}

void Font::setDirection(TextDirection d) {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    direction_ = d;
    shapedCache_.clear();
}

void Font::setLanguage(const std::string& code) {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    shaper_.setLanguage(code);
    shapedCache_.clear();
}

const std::vector<ShapedGlyph>& Font::shaped(std::string_view line) const {
    // Called with cacheMutex_ held.
    auto it = shapedCache_.find(std::string(line));
    if (it != shapedCache_.end()) return it->second;
    if (shapedCache_.size() >= kMaxCachedLines) shapedCache_.clear();
    return shapedCache_.emplace(std::string(line), shaper_.shape(line, direction_)).first->second;
}

std::vector<ShapedGlyph> Font::shapeLine(std::string_view line) const {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    return shaped(line);
}

float Font::lineWidth(std::string_view line, float size) const {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    float units = 0;
    for (const ShapedGlyph& g : shaped(line)) units += g.advance;
    return units * scale_ * size / kBakePixels;
}

// The returned lines are views into text, which must outlive them. A trailing newline yields a
// last empty line, and empty text yields one empty line.
std::vector<std::string_view> Font::breakLines(std::string_view text, float size, float width, bool wrap) const {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        // Greedy word wrap: as many words as fit, at least one.
        while (wrap && width > 0 && lineWidth(para, size) > width) {
            size_t cut = std::string_view::npos;
            // Remembers the last break that still leaves a fitting line before it.
            for (size_t i = 0; i < para.size(); ++i)
                if (isSpace(para[i]) && lineWidth(para.substr(0, i), size) <= width) cut = i;
            // Nothing fits, so the first word gets a line of its own and sticks out. Without a
            // space to cut at, the rest stays in one piece.
            if (cut == std::string_view::npos) cut = para.find(' ');
            if (cut == std::string_view::npos) break;
            lines.push_back(para.substr(0, cut));
            // The blanks at the break are dropped, so the next line starts with a word.
            size_t next = cut;
            while (next < para.size() && isSpace(para[next])) ++next;
            para = para.substr(next);
        }
        lines.push_back(para);
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

float Font::fittedSize(std::string_view text, float base, float scale, const Vec2& box) const {
    if (scale <= 1 || base <= 0 || box.x <= 0 || !isLoaded()) return base;
    auto height = [&](float size, size_t lines) {
        return (ascent_ - descent_ + lineGap_) * size / kBakePixels * kLineSpacing * static_cast<float>(lines);
    };
    const size_t baseLines = breakLines(text, base, box.x, true).size();
    const float room = std::max(box.y, height(base, baseLines));
    // Down from the full scale in small steps to the first size that fits.
    for (float size = base * scale; size > base; size -= base * 0.05f) {
        const std::vector<std::string_view> lines = breakLines(text, size, box.x, true);
        float widest = 0;
        for (std::string_view l : lines) widest = std::max(widest, lineWidth(l, size));
        // A grown line keeps a tenth of the box clear, off a button's rounded ends.
        if (lines.size() <= baseLines && widest <= box.x * 0.9f && height(size, lines.size()) <= room + 0.01f) return size;
    }
    return base;
}

TextLayout Font::layout(std::string_view text, float size, const Vec2& boxMin, const Vec2& boxMax, TextAnchor align,
                        bool wrap) const {
    TextLayout out;
    if (!isLoaded() || text.empty() || size <= 0) return out;
    const float k = size / kBakePixels;
    const float lineHeight = (ascent_ - descent_ + lineGap_) * k * kLineSpacing;
    const std::vector<std::string_view> lines = breakLines(text, size, boxMax.x - boxMin.x, wrap);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());

    const int a = static_cast<int>(align);
    const int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
    float top = row == 0 ? boxMax.y : row == 1 ? (boxMin.y + boxMax.y + blockHeight) * 0.5f : boxMin.y + blockHeight;

    for (std::string_view line : lines) {
        const float w = lineWidth(line, size);
        out.size.x = std::max(out.size.x, w);
        float pen = column == 0 ? boxMin.x : column == 1 ? (boxMin.x + boxMax.x - w) * 0.5f : boxMax.x - w;
        // Centre the glyphs in the line box: half the spacing above, half below.
        const float baseline = top - (lineHeight - (ascent_ - descent_) * k) * 0.5f - ascent_ * k;
        std::lock_guard<std::mutex> lock(cacheMutex_);
        for (const ShapedGlyph& s : shaped(line)) {
            const Glyph* g = glyph(s.index);
            if (g && g->hasQuad) {
                GlyphQuad q;
                q.min = {pen + (s.xOffset * scale_ + g->offset.x) * k, baseline + (s.yOffset * scale_ + g->offset.y) * k};
                q.max = q.min + g->extent * k;
                q.uvMin = g->uvMin;
                q.uvMax = g->uvMax;
                out.quads.push_back(q);
            }
            pen += s.advance * scale_ * k;
        }
        top -= lineHeight;
    }
    out.size.y = blockHeight;
    return out;
}

}  // namespace zk
