/*
 * Turns the UI items into coloured triangles and draws them in list order, joining neighbours that
 * can share a GL call. draw empties the vertex and batch lists, lets addImage and addText fill
 * them through quad, uploads all vertices at once and makes one call per batch. init must have
 * succeeded before draw, and both, like the destructor, need the GL context current.
 */
#include "platform/sdl/ui_renderer.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/sdl/font.h"
#include "platform/sdl/text_fit.h"
#include "platform/sdl/gl_shaders.h"
#include "platform/sdl/sprite_atlas.h"
#include "platform/game_object.h"
#include "platform/ui_button.h"
#include "platform/ui_graphic.h"

namespace zk {

namespace {
// Each value is also an index into programs_ and the KIND its shader is built with, so the order
// must match the one in init.
constexpr float kSolid = 0, kSprite = 1, kText = 2;
}

UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init(bool gles, std::string& error) {
    const char* names[3] = {"ui solid", "ui sprite", "ui text"};
    for (int k = 0; k < 3; ++k)
        if (!programs_[k].build(names[k], shaders::kUiVertex, shaders::kUiFragment, gles,
                                "#define KIND " + std::to_string(k) + "\n")) {
            error = programs_[k].error();
            return false;
        }
    // The vertex array records the buffer and the layout of the nine-float Vertex, so draw needs
    // no attribute setup of its own.
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, kind)));
    glBindVertexArray(0);
    return true;
}

// The corners are put in screen space here, so items with different transforms can share a batch.
void UiRenderer::quad(const UiDrawItem& item, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, float kind,
                      GLuint texture) {
    // Sprite pictures run top down: the quad's top edge takes uvMin.y.
    const Vec2 corners[4] = {item.toScreen.apply(min), item.toScreen.apply({max.x, min.y}), item.toScreen.apply(max),
                             item.toScreen.apply({min.x, max.y})};
    const Vec2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    const Color& c = item.color;
    if (kind == kSolid) texture = 0;
    const int k = static_cast<int>(kind);
    // Only the last batch can grow, which keeps the list's order. Sprites on textures 5, 5 and 7
    // followed by a plain rectangle make three batches. Text passes texture 0, so neighbouring
    // labels join.
    if (batches_.empty() || batches_.back().kind != k ||
        (texture && batches_.back().texture && batches_.back().texture != texture))
        batches_.push_back({texture, vertices_.size(), 0, k});
    if (texture) batches_.back().texture = texture;
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a, kind});
    batches_.back().count += 6;
}

void UiRenderer::addImage(const UiDrawItem& item, SpriteAtlas& atlas) {
    const auto* image = static_cast<const Image*>(item.graphic);
    const Sprite* sprite = image->sprite.empty() ? nullptr : atlas.get(image->sprite);
    Rect r = item.rect;
    if (!sprite) {
        quad(item, r.min, r.max, {0, 0}, {0, 0}, kSolid, 0);
        return;
    }
    // Takes the largest rectangle of the sprite's shape, centred in the box: a square sprite in
    // 200 x 100 becomes 100 x 100.
    if (image->preserveAspect && sprite->height > 0) {
        const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        Vec2 size = r.size();
        if (size.x > size.y * aspect) size.x = size.y * aspect; else size.y = size.x / aspect;
        const Vec2 c = r.center();
        r = {c - size * 0.5f, c + size * 0.5f};
    }
    if (!sprite->sliced()) {
        quad(item, r.min, r.max, sprite->uvMin, sprite->uvMax, kSprite, sprite->texture);
        return;
    }
    // Nine slices: corners keep their size, edges stretch one way, the middle both.
    const Vec2 size = r.size();
    float left = sprite->border[0] * sprite->borderUnitsPerPixel, bottom = sprite->border[1] * sprite->borderUnitsPerPixel;
    float right = sprite->border[2] * sprite->borderUnitsPerPixel, top = sprite->border[3] * sprite->borderUnitsPerPixel;
    // Borders too large for the box are shrunk: left and right of 20 each in a width of 20 give
    // 0.5. The smaller of the two factors serves both axes, so the corners keep their shape.
    const float fitX = left + right > size.x && left + right > 0 ? size.x / (left + right) : 1.f;
    const float fitY = bottom + top > size.y && bottom + top > 0 ? size.y / (bottom + top) : 1.f;
    const float fit = std::min(fitX, fitY);
    left *= fit, right *= fit, bottom *= fit, top *= fit;
    const float xs[4] = {r.min.x, r.min.x + left, r.max.x - right, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + bottom, r.max.y - top, r.max.y};
    const Vec2 uvSize = sprite->uvMax - sprite->uvMin;
    const float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
    // The cuts in the picture use the borders in its own pixels, without the shrink: a border of 8
    // in a width of 32 takes a quarter of the uv range.
    const float us[4] = {sprite->uvMin.x, sprite->uvMin.x + uvSize.x * sprite->border[0] / w,
                         sprite->uvMax.x - uvSize.x * sprite->border[2] / w, sprite->uvMax.x};
    // v runs down the picture: the bottom row of slices sits at the largest v.
    const float vs[4] = {sprite->uvMax.y, sprite->uvMax.y - uvSize.y * sprite->border[1] / h,
                         sprite->uvMin.y + uvSize.y * sprite->border[3] / h, sprite->uvMin.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A missing border, or a middle squeezed to nothing, leaves an empty slice; with left
            // and right borders only, three quads remain.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            quad(item, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, kSprite,
                 sprite->texture);
        }
}

void UiRenderer::addText(const UiDrawItem& item, const Font& font) {
    const auto* text = static_cast<const Text*>(item.graphic);
    if (text->text.empty() || !font.isLoaded()) return;
    const GameObject* parent = text->gameObject()->parent();
    // A text directly under a button is fitted as its label, inside the padding.
    const bool label = parent && parent->getComponent<Button>();
    // The player's larger text grows a text as far as its box has room; the fit then wraps or shrinks it, never cuts.
    const float size = font.fittedSize(text->text, static_cast<float>(text->fontSize), uiTextScale(),
                                       item.rect.max - item.rect.min);
    const TextFit fit = fitText(font, text->text, size, item.rect.min, item.rect.max, text->alignment, label);
    for (const GlyphQuad& q : fit.layout.quads) quad(item, q.min, q.max, q.uvMin, q.uvMax, kText, 0);
}

int UiRenderer::draw(const std::vector<UiDrawItem>& items, int width, int height, SpriteAtlas& atlas,
                     const Font& font) {
    vertices_.clear();
    batches_.clear();
    for (const UiDrawItem& item : items) {
        if (dynamic_cast<const Image*>(item.graphic))
            addImage(item, atlas);
        else if (dynamic_cast<const Text*>(item.graphic))
            addText(item, font);
    }
    if (vertices_.empty()) return 0;

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    // The buffer only grows, at least doubling, so steady frames do not reallocate: from 432
    // bytes, a need of 648 gives 864.
    if (bytes > capacity_) {
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    // Without the depth test the list's order alone decides what lies on top; without culling, a
    // mirrored item still shows. These settings stay in force after the call.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source counts as already multiplied by its alpha: full red at half alpha has to arrive
    // as 0.5 with alpha 0.5.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GlProgram& p : programs_) {
        p.use();
        p.set("uScreen", Vec2(static_cast<float>(width), static_cast<float>(height)));
        p.set("uAtlas", 0);
        p.set("uFont", 1);
    }
    glActiveTexture(GL_TEXTURE1);
    // The font stays on unit 1 for the whole batch loop, which binds textures on unit 0 only.
    glBindTexture(GL_TEXTURE_2D, font.texture());
    int calls = 0;
    // -1 matches no kind, so the first batch selects its program whichever one the loop above left
    // active.
    int used = -1;
    for (const Batch& b : batches_) {
        if (b.kind != used) programs_[b.kind].use();
        used = b.kind;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++calls;
    }
    // Leaves unit 0 active and no vertex array bound, so later attribute calls cannot change this
    // one.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    return calls;
}

}  // namespace zk
