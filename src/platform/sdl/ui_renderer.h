#pragma once
/// Draws the UI draw list over the view: images (sprites from the atlas,
/// nine-sliced when they have borders; a plain rectangle of their colour
/// without a sprite) and text labels with the game's font, in the list's
/// back-to-front order, each in its displayed colour.
#include <vector>

#include "platform/sdl/gl.h"
#include "platform/sdl/gl_program.h"
#include "platform/ui_canvas.h"

namespace zk {

class Font;
class SpriteAtlas;

class UiRenderer {
public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    bool init(bool gles, std::string& error);
    /// Draws the items onto a width x height target; returns the draw calls made.
    int draw(const std::vector<UiDrawItem>& items, int width, int height, SpriteAtlas& atlas, const Font& font);

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a, kind;
    };
    struct Batch {
        GLuint texture = 0;
        size_t first = 0, count = 0;
        int kind = 0;  // which program draws it: solid, sprite or text
    };
    void addImage(const UiDrawItem& item, SpriteAtlas& atlas);
    void addText(const UiDrawItem& item, const Font& font);
    void quad(const UiDrawItem& item, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, float kind, GLuint texture);

    // One program per kind of quad: a software GL shades every branch of a
    // shared one, so a plain rectangle would pay for a sprite and a glyph.
    GlProgram programs_[3];
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace zk
