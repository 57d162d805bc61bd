#include "platform/sdl/sprite_atlas.h"

#include <algorithm>

#include "platform/log.h"

namespace zk {

namespace {

constexpr int kPadding = 4;  // keeps mipmaps of neighbours apart
/// Levels below the page: a UI sprite is drawn at most about four times
/// smaller than its pixels, and with 2 x 4 pixels between sprites a texel of
/// these levels never reaches two sprites, so each sprite's levels are made
/// from its own pixels alone.
constexpr int kMipLevels = 2;

/// The texels of mip level `level` over a sprite's padded block (premultiplied
/// RGBA, w x h, placed at x, y of level 0): each the mean of the level-0 pixels
/// it covers, those outside the block clear. Gives the block's place at that level.
std::vector<uint8_t> levelOf(const std::vector<uint8_t>& block, int x, int y, int w, int h, int level, int& lx,
                             int& ly, int& lw, int& lh) {
    const int k = 1 << level;
    lx = x / k;
    ly = y / k;
    lw = (x + w + k - 1) / k - lx;
    lh = (y + h + k - 1) / k - ly;
    std::vector<uint8_t> out(static_cast<size_t>(lw) * static_cast<size_t>(lh) * 4);
    for (int ty = 0; ty < lh; ++ty)
        for (int tx = 0; tx < lw; ++tx) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int py = (ly + ty) * k; py < (ly + ty + 1) * k; ++py)
                for (int px = (lx + tx) * k; px < (lx + tx + 1) * k; ++px) {
                    const int bx = px - x, by = py - y;
                    if (bx < 0 || by < 0 || bx >= w || by >= h) continue;
                    const size_t i = (static_cast<size_t>(by) * static_cast<size_t>(w) + static_cast<size_t>(bx)) * 4;
                    for (size_t c = 0; c < 4; ++c) sum[c] += block[i + c];
                }
            const size_t o = (static_cast<size_t>(ty) * static_cast<size_t>(lw) + static_cast<size_t>(tx)) * 4;
            for (size_t c = 0; c < 4; ++c) out[o + c] = static_cast<uint8_t>((sum[c] + static_cast<unsigned>(k * k / 2)) / static_cast<unsigned>(k * k));
        }
    return out;
}

}  // namespace

SpriteAtlas::~SpriteAtlas() {
    for (Page& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
}

SpriteAtlas::Page& SpriteAtlas::newPage(int width, int height) {
    Page p;
    p.width = width;
    p.height = height;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    std::vector<uint8_t> clear(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int level = 0; level <= kMipLevels; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width >> level, height >> level, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMipLevels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    pages_.push_back(p);
    return pages_.back();
}

bool SpriteAtlas::place(Page& page, int w, int h, int& x, int& y) {
    // Shelves: left to right, a new shelf below when the row is full.
    if (page.shelfX + w > page.width) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + h > page.height || w > page.width) return false;
    x = page.shelfX;
    y = page.shelfY;
    page.shelfX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

const Sprite* SpriteAtlas::add(const std::string& name, const ImageData& image) {
    if (auto it = sprites_.find(name); it != sprites_.end() && it->second) return it->second.get();
    if (!image.isValid()) return nullptr;
    const int w = image.width + 2 * kPadding, h = image.height + 2 * kPadding;
    int x = 0, y = 0;
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (!page || !place(*page, w, h, x, y)) {
        int width = kPageWidth, height = kPageHeight;
        while (width < w && width < 8192) width *= 2;
        while (height < h && height < 8192) height *= 2;
        page = &newPage(width, height);
        if (!place(*page, w, h, x, y)) {
            log("Sprite too large for the atlas: " + name);
            return nullptr;
        }
    }
    // The block with its clear padding, premultiplied (filtering never bleeds
    // the colour of clear pixels in), then its smaller levels.
    std::vector<uint8_t> block(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (int row = 0; row < image.height; ++row)
        for (int col = 0; col < image.width; ++col) {
            const size_t from = (static_cast<size_t>(row) * static_cast<size_t>(image.width) + static_cast<size_t>(col)) * 4;
            const size_t to = (static_cast<size_t>(row + kPadding) * static_cast<size_t>(w) + static_cast<size_t>(col + kPadding)) * 4;
            const unsigned a = image.rgba[from + 3];
            for (size_t k = 0; k < 3; ++k) block[to + k] = static_cast<uint8_t>((image.rgba[from + k] * a + 127) / 255);
            block[to + 3] = static_cast<uint8_t>(a);
        }
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    for (int level = 1; level <= kMipLevels; ++level) {
        int lx = 0, ly = 0, lw = 0, lh = 0;
        const std::vector<uint8_t> texels = levelOf(block, x, y, w, h, level, lx, ly, lw, lh);
        glTexSubImage2D(GL_TEXTURE_2D, level, lx, ly, lw, lh, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }

    auto s = std::make_unique<Sprite>();
    const float pw = static_cast<float>(page->width), ph = static_cast<float>(page->height);
    s->texture = page->texture;
    s->uvMin = {static_cast<float>(x + kPadding) / pw, static_cast<float>(y + kPadding) / ph};
    s->uvMax = {static_cast<float>(x + kPadding + image.width) / pw,
                static_cast<float>(y + kPadding + image.height) / ph};
    s->width = image.width;
    s->height = image.height;
    s->border = image.border;
    s->borderUnitsPerPixel = image.borderUnitsPerPixel;
    const Sprite* out = s.get();
    sprites_[name] = std::move(s);
    return out;
}

size_t SpriteAtlas::bytes() const {
    size_t n = 0;
    for (const Page& p : pages_)
        for (int level = 0; level <= kMipLevels; ++level)
            n += static_cast<size_t>(p.width >> level) * static_cast<size_t>(p.height >> level) * 4;
    return n;
}

const Sprite* SpriteAtlas::get(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    std::optional<ImageData> image = provider_ ? provider_(name) : std::nullopt;
    if (image && image->isValid()) return add(name, *image);
    log("Sprite not found: " + name);
    sprites_[name] = nullptr;
    return nullptr;
}

}  // namespace zk
