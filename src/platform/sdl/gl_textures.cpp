/*
 * Turns decoded pictures into GL textures and keeps one per name. The first request for a name
 * asks the provider for the picture, premultiplies it, halves it on the CPU until it fits the size
 * limit, uploads it and builds the smaller levels by the same halving. Later requests are answered
 * from the map, failures included. A GL context must be current for uploads and when the store is
 * destroyed.
 */
#include "platform/sdl/gl_textures.h"

#include <algorithm>

#include "platform/log.h"

namespace zk {

std::vector<uint8_t> halfSize(const std::vector<uint8_t>& px, int width, int height) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The clamp matters only for a side of 1, where the second sample would fall outside: the same
    // pixel then counts twice.
    auto at = [&](int x, int y, int c) {
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return static_cast<unsigned>(px[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                                        static_cast<size_t>(c)]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                     at(2 * x + 1, 2 * y + 1, c);
                out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
    return out;
}

GLuint uploadTexture(const ImageData& image, bool mipmaps, int maxSize) {
    // Premultiplied, so filtering never bleeds the colour of clear pixels in.
    std::vector<uint8_t> px(image.rgba);
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        for (size_t k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>((px[i + k] * a + 127) / 255);
    }
    int w = image.width, h = image.height, level = 0;
    // Levels finer than the view ever samples are dropped, not kept.
    while (mipmaps && maxSize > 0 && (w > maxSize || h > maxSize)) {
        // With a limit of 512, 2048 x 1024 becomes 1024 x 512, then 512 x 256, which is uploaded
        // as level 0.
        px = halfSize(px, w, h);
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    const GLint wrap = image.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    // The smaller levels are made here rather than by glGenerateMipmap: a
    // software GL compiles and runs shaders for that, a tenth of a second at
    // the first frame.
    while (mipmaps && (w > 1 || h > 1)) {
        px = halfSize(px, w, h);
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }
    // The last level uploaded: 9 for 512 x 256, 0 without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    return t;
}

GlTextureStore::~GlTextureStore() {
    for (auto& [n, t] : textures_)
        if (t) glDeleteTextures(1, &t);
}

GLuint GlTextureStore::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    GLuint t = 0;
    std::optional<ImageData> image = provider_ ? provider_(name) : std::nullopt;
    if (image && image->isValid()) {
        t = uploadTexture(*image, true, maxSize_);
        // Repeats the halving in uploadTexture to find the size of level 0; the two must change
        // together.
        int w = image->width, h = image->height;
        while (maxSize_ > 0 && (w > maxSize_ || h > maxSize_)) w = std::max(w / 2, 1), h = std::max(h / 2, 1);
        // Each level has a quarter of the pixels of the one before, so the whole chain takes about
        // 4/3 of level 0.
        bytes_ += static_cast<size_t>(w) * static_cast<size_t>(h) * 4 * 4 / 3;
    } else
        log("Texture not found: " + name);
    // A failure is stored as 0 too, so the provider is not asked again and the log line appears
    // once.
    textures_.emplace(name, t);
    return t;
}

}  // namespace zk
