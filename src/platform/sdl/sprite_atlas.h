#pragma once
/// The UI's sprites, packed by name into atlas pages as they are first drawn.
/// A sprite's smaller levels are made as it is added, from its own pixels,
/// rather than by regenerating the mipmaps of its whole page (a software GL
/// compiles and runs shaders for that).
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/sdl/gl.h"
#include "platform/image_data.h"

namespace zk {

struct Sprite {
    GLuint texture = 0;
    Vec2 uvMin{0};  ///< the sprite's top-left in the page
    Vec2 uvMax{0};  ///< its bottom-right
    int width = 0;  ///< pixels
    int height = 0;
    std::array<float, 4> border{0, 0, 0, 0};  ///< left, bottom, right, top, pixels
    float borderUnitsPerPixel = 0.5f;
    bool sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

class SpriteAtlas {
public:
    /// A page: one scene's sprites fit in about one (a few megabytes of the
    /// GL's memory each, with the levels); a larger sprite gets a page of its
    /// own size. (Sizes of two keep every texel where it was in a square page.)
    static constexpr int kPageWidth = 1024;
    static constexpr int kPageHeight = 512;

    SpriteAtlas() = default;
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;
    ~SpriteAtlas();

    void setProvider(ImageProvider p) { provider_ = std::move(p); }
    /// The sprite of this name; null (logged once) when nobody can make it.
    const Sprite* get(const std::string& name);
    /// Puts a picture in the atlas under a name (replacing nothing already there).
    const Sprite* add(const std::string& name, const ImageData& image);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    /// What the pages take, with their mipmaps.
    size_t bytes() const;

private:
    struct Page {
        GLuint texture = 0;
        int width = kPageWidth, height = kPageHeight;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    bool place(Page& page, int w, int h, int& x, int& y);
    Page& newPage(int width, int height);

    ImageProvider provider_;
    std::vector<Page> pages_;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;  // null: unknown name
};

}  // namespace zk
