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
constexpr int kAtlasSize = 1024;
constexpr float kLineSpacing = 1.08f;
/// A glyph's box larger than this many bake pixels comes from a damaged font.
constexpr int kMaxGlyphPixels = 8 * static_cast<int>(kBakePixels);

const stbtt_fontinfo* infoOf(const void* p) { return static_cast<const stbtt_fontinfo*>(p); }

/// The characters baked: printable ASCII, Latin-1 and a few typographic marks.
std::vector<uint32_t> bakedCharacters() {
    std::vector<uint32_t> out;
    for (uint32_t c = 32; c < 127; ++c) out.push_back(c);
    for (uint32_t c = 160; c < 384; ++c) out.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2190u,
                       0x2191u, 0x2192u, 0x2193u, 0x00D7u})
        out.push_back(c);
    return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

uint32_t nextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[k])); };
    uint32_t c = byte(i++);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) c &= (0x3Fu >> extra);
    for (; extra > 0 && i < s.size() && (byte(i) & 0xC0) == 0x80; --extra) c = (c << 6) | (byte(i++) & 0x3F);
    return c;
}

std::string defaultFontPath() {
    const char* file = "fonts/DejaVuSans-Bold.ttf";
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
    std::vector<std::pair<uint32_t, Font::GlyphData>> glyphs;
};

/// One glyph's distance field, made apart from the others.
struct GlyphSdf {
    uint32_t codepoint = 0;
    int index = 0;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0;
};

/// The distance fields of every baked glyph, made on a few threads at once
/// (each glyph reads the font and writes its own buffer).
std::vector<GlyphSdf> glyphSdfs(const stbtt_fontinfo& info, float scale) {
    std::vector<GlyphSdf> out;
    for (uint32_t c : bakedCharacters()) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        // The character map may name glyphs the font has not, or boxes no glyph needs.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (index < 0 || index >= info.numGlyphs) continue;
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
        if (x1 - x0 > kMaxGlyphPixels || y1 - y0 > kMaxGlyphPixels) continue;
        if (index != 0 || c == ' ') out.push_back({c, index});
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

    b->atlas.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    int x = 0, y = 0, shelf = 0;
    for (GlyphSdf& sdf : glyphSdfs(*info, b->scale)) {
        Font::GlyphData g;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(info, sdf.index, &adv, &lsb);
        g.advance = static_cast<float>(adv) * b->scale;
        if (sdf.pixels) {
            const int w = sdf.w, h = sdf.h;
            if (x + w + 1 > kAtlasSize) {
                x = 0;
                y += shelf + 1;
                shelf = 0;
            }
            if (y + h + 1 <= kAtlasSize) {
                for (int r = 0; r < h; ++r)
                    std::copy_n(sdf.pixels + r * w, w, b->atlas.begin() + (y + r) * kAtlasSize + x);
                const float s = static_cast<float>(kAtlasSize);
                g.uvMin = {static_cast<float>(x) / s, static_cast<float>(y) / s};
                g.uvMax = {static_cast<float>(x + w) / s, static_cast<float>(y + h) / s};
                // stb gives the top-left offset with y down; ours is the bottom-left with y up.
                g.offset = {static_cast<float>(sdf.xoff), -static_cast<float>(sdf.yoff + h)};
                g.extent = {static_cast<float>(w), static_cast<float>(h)};
                g.hasQuad = true;
                x += w + 1;
                shelf = std::max(shelf, h);
            }
            stbtt_FreeSDF(sdf.pixels, nullptr);
        }
        b->glyphs.emplace_back(sdf.codepoint, g);
    }
    cache[path] = b;
    return b;
}

}  // namespace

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
    baked_ = b;
    info_ = &b->info;
    scale_ = b->scale;
    ascent_ = b->ascent;
    descent_ = b->descent;
    lineGap_ = b->lineGap;
    glyphs_.clear();
    for (const auto& [c, g] : b->glyphs) glyphs_[c] = g;

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, b->atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return true;
}

const Font::Glyph* Font::glyph(uint32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return &it->second;
    it = glyphs_.find('?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

float Font::kerning(uint32_t a, uint32_t b) const {
    if (!info_ || !a) return 0;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(const_cast<stbtt_fontinfo*>(infoOf(info_)), static_cast<int>(a), static_cast<int>(b))) *
           scale_;
}

float Font::lineWidth(std::string_view line, float size) const {
    const float k = size / kBakePixels;
    float w = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i < line.size();) {
        uint32_t c = nextCodepoint(line, i);
        if (const Glyph* g = glyph(c)) w += (g->advance + kerning(prev, c)) * k;
        prev = c;
    }
    return w;
}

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
            for (size_t i = 0; i < para.size(); ++i)
                if (isSpace(para[i]) && lineWidth(para.substr(0, i), size) <= width) cut = i;
            if (cut == std::string_view::npos) cut = para.find(' ');
            if (cut == std::string_view::npos) break;
            lines.push_back(para.substr(0, cut));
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
        uint32_t prev = 0;
        for (size_t i = 0; i < line.size();) {
            uint32_t c = nextCodepoint(line, i);
            const Glyph* g = glyph(c);
            if (!g) continue;
            pen += kerning(prev, c) * k;
            if (g->hasQuad) {
                GlyphQuad q;
                q.min = {pen + g->offset.x * k, baseline + g->offset.y * k};
                q.max = q.min + g->extent * k;
                q.uvMin = g->uvMin;
                q.uvMax = g->uvMax;
                out.quads.push_back(q);
            }
            pen += g->advance * k;
            prev = c;
        }
        top -= lineHeight;
    }
    out.size.y = blockHeight;
    return out;
}

}  // namespace zk
