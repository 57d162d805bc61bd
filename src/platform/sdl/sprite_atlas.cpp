#include "platform/sdl/sprite_atlas.h"

#include <algorithm>

#include "platform/log.h"

namespace zk {

namespace {
constexpr int kPadding = 4;  // keeps mipmaps of neighbours apart
}

SpriteAtlas::~SpriteAtlas() {
    for (Page& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
}

SpriteAtlas::Page& SpriteAtlas::newPage(int size) {
    Page p;
    p.size = size;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    std::vector<uint8_t> clear(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    pages_.push_back(p);
    return pages_.back();
}

bool SpriteAtlas::place(Page& page, int w, int h, int& x, int& y) {
    // Shelves: left to right, a new shelf below when the row is full.
    if (page.shelfX + w > page.size) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + h > page.size || w > page.size) return false;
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
        int size = kPageSize;
        while (size < std::max(w, h) && size < 8192) size *= 2;
        page = &newPage(size);
        if (!place(*page, w, h, x, y)) {
            log("Sprite too large for the atlas: " + name);
            return nullptr;
        }
    }
    std::vector<uint8_t> px(image.rgba);
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        for (size_t k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>((px[i + k] * a + 127) / 255);
    }
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x + kPadding, y + kPadding, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    px.data());
    page->dirty = true;

    auto s = std::make_unique<Sprite>();
    const float size = static_cast<float>(page->size);
    s->texture = page->texture;
    s->uvMin = {static_cast<float>(x + kPadding) / size, static_cast<float>(y + kPadding) / size};
    s->uvMax = {static_cast<float>(x + kPadding + image.width) / size,
                static_cast<float>(y + kPadding + image.height) / size};
    s->width = image.width;
    s->height = image.height;
    s->border = image.border;
    s->borderUnitsPerPixel = image.borderUnitsPerPixel;
    const Sprite* out = s.get();
    sprites_[name] = std::move(s);
    return out;
}

void SpriteAtlas::flush() {
    for (Page& p : pages_) {
        if (!p.dirty) continue;
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glGenerateMipmap(GL_TEXTURE_2D);
        p.dirty = false;
    }
}

size_t SpriteAtlas::bytes() const {
    size_t n = 0;
    for (const Page& p : pages_) n += static_cast<size_t>(p.size) * static_cast<size_t>(p.size) * 4 * 4 / 3;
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
