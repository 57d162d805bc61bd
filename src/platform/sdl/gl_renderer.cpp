/*
 * Draws a frame of the engine's scenes through OpenGL in fixed passes: shadow map, opaque meshes,
 * backdrop, blended things from far to near, then the UI. render() gathers meshes, glows, texts
 * and UI items into lists kept in Impl, lets worthDrawing() decide whether the picture can have
 * changed, and passes the lists to free functions that draw them. Those functions share the GL's
 * state and leave their program, textures and culling behind, so the order of the passes matters
 * and setupSurface() runs again before surfaces are drawn after something else. init() has to
 * succeed, with the context current, before the first render().
 */
#include "platform/sdl/gl_renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/glow.h"
#include "platform/log.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/catalogue.h"
#include "platform/sdl/font.h"
#include "platform/input.h"
#include "platform/sdl/frame_gate.h"
#include "platform/sdl/frame_target.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/gl_mesh_cache.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/gl_shaders.h"
#include "platform/sdl/gl_textures.h"
#include "platform/sdl/render_list.h"
#include "platform/sdl/shadow_map.h"
#include "platform/sdl/sprite_atlas.h"
#include "platform/sdl/ui_renderer.h"
#include "platform/sdl/window.h"
#include "platform/text_mesh.h"
#include "platform/ui_canvas.h"
#include "platform/ui_graphic.h"

namespace zk {

namespace {

// The fill light: the sky above, the warm bounce of the table below.
const Vec3 kSkyFill{0.47f, 0.49f, 0.54f};
const Vec3 kGroundFill{0.30f, 0.27f, 0.24f};
// The key light's share of the surface colour when it meets a surface square on.
constexpr float kKeyShare = 0.62f;
constexpr float kShadowSoftness = 0.035f;  // world units the shadow's edge blurs over

Vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

/// Bytes of a texture's first level, asked of the GL (desktop GL only).
size_t textureBytes(GLuint texture) {
    // Level 0 alone is counted, at one byte a pixel for GL_R8 and four for other formats: a 1024 x
    // 1024 GL_R8 texture gives 1,048,576 bytes. The query binds the texture and leaves the active
    // unit with none bound.
    if (!texture) return 0;
    GLint w = 0, h = 0, format = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glBindTexture(GL_TEXTURE_2D, 0);
    return static_cast<size_t>(w) * static_cast<size_t>(h) * (format == GL_R8 ? 1 : 4);
}

}  // namespace

// Owns the GL objects and the lists that are refilled for each frame. The vectors live here rather
// than in render() so that their storage is reused from frame to frame.
struct GlRenderer::Impl {
    // The surface program once per look: lit, emission, glass, and the two flat looks.
    GlProgram surfaces[4];
    GlProgram shadow, backdrop, glow, worldText;
    // Lets drawMesh() skip a needless program switch. It goes stale as soon as another program is
    // bound, so setupSurface() resets it to null.
    const GlProgram* used = nullptr;  // the surface program in use
    GlMeshCache meshes;
    GlTextureStore textures;
    SpriteAtlas atlas;
    Font font;
    std::string fontLanguage = "en";  // the catalogue's language the font was loaded for
    ShadowMap shadowMap;
    FrameTarget target;  // the view (and, at full resolution, the UI)
    FrameTarget scaled;  // the view scaled up with the UI over it, when the view is drawn smaller
    FrameGate gate;
    UiRenderer ui;
    RenderList list;
    GpuMesh glowQuad;
    GLuint emptyVao = 0;
    GLuint textVao = 0, textVbo = 0;
    size_t textCapacity = 0;
    // True once init() has a shadow map of nonzero size; while false, render() leaves out the
    // shadow pass and surfaces are drawn fully lit.
    bool shadowsReady = false;
    size_t shadowKey = 0;  // what the shadow map was last drawn from; the same again: it is kept
    std::vector<UiDrawItem> uiItems;
    // Points into list.meshes, so the entries are good only until the next gatherRenderList().
    std::vector<const MeshItem*> opaque;

    /// One thing drawn after the opaque pass, with its distance from the eye.
    struct Sorted {
        float distance;
        int kind;  // 0 mesh, 1 glow, 2 text
        // Position in list.meshes, list.glows or list.texts; `kind` says which of the three.
        size_t index;
    };
    std::vector<Sorted> sorted;

    bool scaledLast = false;  // the last frame drawn went through `scaled`

    /// The buffer the finished frame is in.
    const FrameTarget& output() const { return scaledLast ? scaled : target; }

    // Runs before the other members are destroyed and calls the GL, so the context must still be
    // current. The handles are zero when init() never got as far as making them.
    ~Impl() {
        GlMeshCache::release(glowQuad);
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        if (textVbo) glDeleteBuffers(1, &textVbo);
        if (textVao) glDeleteVertexArrays(1, &textVao);
    }
};

GlRenderer::GlRenderer(RendererOptions options) : impl_(std::make_unique<Impl>()), options_(options) {}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
GlRenderer::~GlRenderer() = default;

// The quality profile is chosen first because the shader text, the shadow map's size and the
// texture limit all depend on it. A shader or the UI failing ends init() with error_ set; a
// missing shadow map or font is only logged, and the renderer works without it.
bool GlRenderer::init() {
    Impl& m = *impl_;
    const bool es = options_.gles;
    // glGetString may return null, which std::string must not be built from; "?" stands in for it.
    auto glText = [](GLenum what) {
        const GLubyte* t = glGetString(what);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string("?");
    };
    profile_ = chooseQuality(glText(GL_RENDERER), options_.quality);
    // Goes into the text of the surface programs before they are compiled, so the number of shadow
    // lookups costs no branch at run time. A profile with shadowTaps 1 gives "#define SHADOW_TAPS
    // 1".
    const std::string taps = "#define SHADOW_TAPS " + std::to_string(profile_.shadowTaps) + "\n";
    struct {
        GlProgram* program;
        const char* name;
        const char* vs;
        const char* fs;
        std::string defines;
    } programs[] = {
        {&m.surfaces[0], "surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, "#define MODE 0\n" + taps},
        {&m.surfaces[1], "emission", shaders::kSurfaceVertex, shaders::kSurfaceFragment, "#define MODE 1\n" + taps},
        {&m.surfaces[2], "glass", shaders::kSurfaceVertex, shaders::kSurfaceFragment, "#define MODE 2\n" + taps},
        {&m.surfaces[3], "flat", shaders::kSurfaceVertex, shaders::kSurfaceFragment, "#define MODE 3\n" + taps},
        {&m.shadow, "shadow", shaders::kShadowVertex, shaders::kShadowFragment, ""},
        {&m.backdrop, "backdrop", shaders::kBackdropVertex, shaders::kBackdropFragment, ""},
        {&m.glow, "glow", shaders::kGlowVertex, shaders::kGlowFragment, ""},
        {&m.worldText, "text", shaders::kWorldTextVertex, shaders::kWorldTextFragment, ""},
    };
    // The first program that fails to build stops the loop, and its message becomes the renderer's
    // error().
    for (auto& p : programs)
        if (!p.program->build(p.name, p.vs, p.fs, es, p.defines)) {
            error_ = p.program->error();
            return false;
        }
    if (!m.ui.init(es, error_)) return false;
    log("GL renderer: " + glText(GL_RENDERER) + ", " + glText(GL_VERSION) + "; drawing quality " +
        qualityName(profile_.quality));
    // The smaller limit wins: 1536 asked for under a profile cap of 1024 makes a 1024 map. A zero
    // on either side means no map is created.
    const int shadowSize = std::min(options_.shadowMapSize, profile_.maxShadowMapSize);
    m.shadowsReady = shadowSize > 0 && m.shadowMap.create(shadowSize);
    m.textures.setMaxSize(profile_.maxTextureSize);
    if (options_.shadowMapSize > 0 && !m.shadowsReady) log("Shadows are off: no depth texture target");

    // A square from -1 to 1 in the XZ plane. The glow shader uses these corners as its own
    // coordinates, so distance 1 is the glow's radius.
    Mesh quad;
    quad.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    m.glowQuad = GlMeshCache::upload(quad);
    // The backdrop reads no vertex buffer, but a core profile still wants a vertex array bound to
    // draw.
    glGenVertexArrays(1, &m.emptyVao);
    glGenVertexArrays(1, &m.textVao);
    glGenBuffers(1, &m.textVbo);
    glBindVertexArray(m.textVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.textVbo);
    glEnableVertexAttribArray(0);
    // Four floats a vertex, 16 bytes: the position at byte 0 and the texture coordinate at byte 8,
    // in the order drawText() writes them.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);

    // A missing or damaged font of the game's own falls back to the system's copy.
    if (!m.font.loadFirst({defaultFontPath(), systemFontPath()})) log("The game font is missing: texts are not drawn");
    return true;
}

void GlRenderer::setImageProvider(ImageProvider provider) {
    // The copy has to come before the move on the next line, which leaves `provider` empty of its
    // target.
    impl_->textures.setProvider(provider);
    impl_->atlas.setProvider(std::move(provider));
}

std::vector<uint8_t> GlRenderer::readPixels() const {
    std::vector<uint8_t> px = impl_->output().read();
    // Starts at byte 3, the first pixel's alpha, and steps four bytes to the next one.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the frame is opaque, whatever blending left in alpha
    return px;
}

void GlRenderer::finish() { glFinish(); }

int GlRenderer::frameWidth() const { return impl_->output().width(); }
int GlRenderer::frameHeight() const { return impl_->output().height(); }

void GlRenderer::redrawNext() { impl_->gate.invalidate(); }
void GlRenderer::setSkipUnchanged(bool on) {
    // The gate is invalidated as well, so the next frame is drawn whichever way the switch went.
    options_.skipUnchanged = on;
    redrawNext();
}
long GlRenderer::framesDrawn() const { return framesDrawn_; }
long GlRenderer::framesSkipped() const { return impl_->gate.skipped(); }

const Font& GlRenderer::font() const { return impl_->font; }

RendererMemory GlRenderer::memory() const {
    const Impl& m = *impl_;
    RendererMemory r;
    // Counted at four bytes a texel: a 1536 map is 1536 x 1536 x 4 = 9,437,184 bytes.
    const size_t shadow = static_cast<size_t>(m.shadowMap.size()) * static_cast<size_t>(m.shadowMap.size()) * 4;
    r.renderTargets = m.target.memoryBytes() + m.scaled.memoryBytes() + (m.shadowsReady ? shadow : 0);
    r.atlas = m.atlas.bytes();
    // The font's size is asked of the GL, which GLES 3.0 has no call for, so under GLES the font
    // is left out of the sum.
    r.textures = m.textures.bytes() + (options_.gles ? 0 : textureBytes(m.font.texture()));
    r.meshes = m.meshes.bytes() + m.glowQuad.bytes;
    return r;
}

void GlRenderer::objectDestroyed(GameObject* obj) {
    // A scene being torn down is dressed again should a new one take its place.
    if (obj && obj->scene()) dressed_.erase(obj->scene());
}

// A scene that is not built yet is passed over without being marked, so a later frame picks it up.
void GlRenderer::dressNewScenes(Engine& engine) {
    if (!dresser_) return;
    for (Scene* s : engine.scenes().all()) {
        if (!s->isBuilt() || dressed_.count(s)) continue;
        dressed_.insert(s);
        dresser_(*s);
    }
}

namespace {

// The camera's combined matrix and position, taken once a frame so that surfaces, glows and texts
// agree on them.
struct View {
    Mat4 viewProj{1};
    Vec3 eye{0};
};

/// A fingerprint of everything that casts a shadow: meshes, places, the light.
size_t shadowKeyOf(const RenderList& list) {
    uint64_t h = 1469598103934665603ull;  // 64 bits on every target (wasm has a 32-bit size_t)
    // Xors a byte in and then multiplies, so the order of the bytes counts as well as their
    // values. Raw bytes are compared: the smallest change in a matrix gives a new key.
    auto mix = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const MeshItem& item : list.meshes) {
        // The same test as in drawShadows(). The two must stay alike, or a caster could move
        // without the map being drawn again.
        if (item.sorted() || !item.renderer->castShadows) continue;
        // This mixes in the pointer, not the buffers behind it: the key tells which GPU mesh is
        // drawn.
        mix(&item.gpu, sizeof(item.gpu));
        mix(&item.model, sizeof(item.model));
    }
    mix(&list.light.toLight, sizeof(list.light.toLight));
    mix(&list.shadowMin, sizeof(list.shadowMin));
    mix(&list.shadowMax, sizeof(list.shadowMax));
    return static_cast<size_t>(h);
}

void drawShadows(GlRenderer::Impl& m, const RenderList& list) {
    // A board at rest casts the same shadows frame after frame: draw them only when something moved.
    const size_t key = shadowKeyOf(list);
    // Leaving early keeps the map and its light matrix from the last drawing. They still match,
    // since the light's direction and the bounds that fit() works from are part of the key.
    if (key == m.shadowKey) return;
    m.shadowKey = key;
    ShadowMap& sm = m.shadowMap;
    sm.fit(list.light.toLight, list.shadowMin, list.shadowMax);
    sm.begin();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that a surface does not shadow
    // itself through rounding. It is switched off again below, or the view's own depths would be
    // shifted too.
    glPolygonOffset(1.5f, 2.f);
    m.shadow.use();
    for (const MeshItem& item : list.meshes) {
        if (item.sorted() || !item.renderer->castShadows) continue;
        m.shadow.set("uLightMvp", sm.lightViewProj() * item.model);
        glBindVertexArray(item.gpu->vao);
        glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

/// The backdrop fills what the board leaves free: drawn at the far plane
/// after everything opaque, where nothing nearer was drawn.
void drawBackdrop(GlRenderer::Impl& m, const Color& top, const Color& bottom, int w, int h) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    m.backdrop.use();
    m.backdrop.set("uTop", Vec3(top.r, top.g, top.b));
    m.backdrop.set("uBottom", Vec3(bottom.r, bottom.g, bottom.b));
    // The max keeps a height of zero from dividing by zero.
    m.backdrop.set("uAspect", static_cast<float>(w) / static_cast<float>(std::max(h, 1)));
    glBindVertexArray(m.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Gives the four surface programs the frame's values, since uniforms belong to a program and are
// not shared. It also forgets `used`, so the next drawMesh() binds its program afresh. Call it
// before drawing surfaces after a glow, a text or the backdrop.
void setupSurface(GlRenderer::Impl& m, const RenderList& list, const View& view, bool shadows) {
    for (GlProgram& p : m.surfaces) {
        p.use();
        p.set("uViewProj", view.viewProj);
        p.set("uEye", view.eye);
        p.set("uToLight", list.light.toLight);
        p.set("uLightColor", list.light.color * kKeyShare);
        p.set("uSkyColor", kSkyFill);
        p.set("uGroundColor", kGroundFill);
        // Texture units, not texture names: the material's texture is read from unit 0 and the
        // shadow map from unit 1.
        p.set("uTexture", 0);
        p.set("uShadowMap", 1);
        p.set("uLightViewProj", m.shadowMap.lightViewProj());
        // The width of the shadow map in world units. The softness divided by it is a share of the
        // map: with an extent of 7, 0.035 / 7 = 0.005. The lower limits keep a missing map from
        // dividing by zero.
        const float extent = m.shadowMap.texelWorld() * static_cast<float>(std::max(m.shadowMap.size(), 1));
        p.set("uShadowSoftness", kShadowSoftness / std::max(extent, 1e-3f));
        // One and a half shadow texels, in world units, for the vertex shader to move its lookup
        // off the surface.
        p.set("uNormalOffset", shadows ? m.shadowMap.texelWorld() * 1.5f : 0.f);
    }
    m.used = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? m.shadowMap.texture() : 0);
    // Unit 0 is made active again because drawMesh() and drawText() bind their textures to
    // whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
}

// Draws one mesh with the blending and culling the caller has set. Modes from 3 up share the last
// program, which tells them apart by uMode; the lower ones have a program each.
void drawMesh(GlRenderer::Impl& m, const MeshItem& item, int mode, bool shadows) {
    GlProgram& p = m.surfaces[std::min(mode, 3)];
    if (m.used != &p) {
        p.use();
        m.used = &p;
    }
    const Material& mat = *item.material;
    p.set("uModel", item.model);
    // The inverse transpose keeps normals square to the surface when the model is scaled unevenly.
    // It needs a model matrix that can be inverted.
    p.set("uNormalMatrix", Mat4(glm::inverseTranspose(glm::mat3(item.model))));
    p.set("uColor", rgba(mat.color));
    p.set("uMode", mode);
    p.set("uShadows", shadows && item.renderer->receiveShadows ? 1 : 0);
    // Without a texture name, or when the store returns 0, uHasTexture is 0 and the plain colour
    // is used.
    const GLuint tex = mat.texture.empty() ? 0 : m.textures.get(mat.texture);
    p.set("uHasTexture", tex ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(item.gpu->vao);
    glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
}

// Scales the unit quad to the glow's radius around its centre. Blending and culling come from
// render().
void drawGlow(GlRenderer::Impl& m, const GlowItem& g, const View& view) {
    m.glow.use();
    m.glow.set("uViewProj", view.viewProj);
    m.glow.set("uCenter", g.centre);
    m.glow.set("uRadius", g.radius);
    m.glow.set("uColor", rgba(g.glow->color));
    glBindVertexArray(m.glowQuad.vao);
    glDrawElements(GL_TRIANGLES, m.glowQuad.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Lays the text out anew on each call and streams its triangles into one buffer shared by the 3D
// texts, so a text must be drawn before the next one is uploaded.
void drawText(GlRenderer::Impl& m, const TextItem& t, const View& view) {
    if (!m.font.isLoaded()) return;
    const TextMesh& tm = *t.text;
    TextLayout layout = m.font.layout(tm.text, static_cast<float>(tm.fontSize), Vec2(0), Vec2(0), tm.anchor, false);
    std::vector<float> v;
    // Two triangles a glyph: 6 vertices of 4 floats make 24.
    v.reserve(layout.quads.size() * 24);
    for (const GlyphQuad& q : layout.quads) {
        // The lower edge, min.y, takes uvMax.y: the font texture's v runs opposite to the text's
        // y.
        const float c[4][4] = {{q.min.x, q.min.y, q.uvMin.x, q.uvMax.y},
                               {q.max.x, q.min.y, q.uvMax.x, q.uvMax.y},
                               {q.max.x, q.max.y, q.uvMax.x, q.uvMin.y},
                               {q.min.x, q.max.y, q.uvMin.x, q.uvMin.y}};
        for (int i : {0, 1, 2, 0, 2, 3}) v.insert(v.end(), c[i], c[i] + 4);
    }
    if (v.empty()) return;
    glBindVertexArray(m.textVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.textVbo);
    const size_t bytes = v.size() * sizeof(float);
    if (bytes > m.textCapacity) {
        // At least doubles, so that slowly growing texts do not reallocate each time. A glyph
        // takes 96 bytes: with room for 10 (960), an 11th needs 1056 and the buffer becomes 1920.
        // The buffer keeps its name, so the vertex array set up in init() stays valid.
        m.textCapacity = std::max(bytes, m.textCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.textCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), v.data());
    m.worldText.use();
    m.worldText.set("uMvp", view.viewProj * t.model);
    m.worldText.set("uColor", rgba(tm.color));
    m.worldText.set("uFont", 0);
    glBindTexture(GL_TEXTURE_2D, m.font.texture());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 4));
}

/// Whether the UI's first item, a plain opaque colour over the whole screen,
/// hides the view behind it (a menu's own backdrop): then the view is not drawn.
bool uiHidesView(const std::vector<UiDrawItem>& ui, int w, int h) {
    if (ui.empty()) return false;
    const UiDrawItem& first = ui.front();
    const auto* image = dynamic_cast<const Image*>(first.graphic);
    // A sprite may have see-through pixels, so only an image without one counts, and only at full
    // alpha.
    if (!image || !image->sprite.empty() || first.color.a < 1.f) return false;
    const Affine2& t = first.toScreen;
    if (t.x.y != 0 || t.y.x != 0) return false;  // turned: it would not fill the corners
    Vec2 c[4];
    first.corners(c);
    // A mirrored item has its corners swapped; min and max put them in order. On a 1280 x 720
    // screen, corners (0, 0) and (1280, 720) just pass, while an edge at x = 1 fails.
    const Vec2 lo = glm::min(c[0], c[2]), hi = glm::max(c[0], c[2]);
    return lo.x <= 0 && lo.y <= 0 && hi.x >= static_cast<float>(w) && hi.y >= static_cast<float>(h);
}

}  // namespace

// Does nothing while the language stays the same. The new code is stored before loading, so a font
// that cannot be loaded is tried once per change and not again each frame.
void GlRenderer::followLanguage() {
    Impl& m = *impl_;
    const Catalogue& c = catalogue();
    if (m.fontLanguage == c.code()) return;
    m.fontLanguage = c.code();
    if (!m.font.loadFirst({languageFontPath(c.code()), defaultFontPath(), systemFontPath()}))
        log("The game font is missing: texts are not drawn");
    m.font.setDirection(c.rightToLeft() ? TextDirection::RightToLeft : TextDirection::Auto);
    m.font.setLanguage(c.code());
    // The picture on show was made with the old font, so the next one must be drawn.
    m.gate.invalidate();
}

// Scenes are dressed and the language followed even while drawing is off. The lists are gathered
// before the gate is asked, because the gate judges by them; no target is touched until it agrees,
// so a skipped frame leaves the last picture whole.
void GlRenderer::render(Engine& engine) {
    Impl& m = *impl_;
    dressNewScenes(engine);
    followLanguage();
    drew_ = false;
    if (!drawing_) return;
    ++frames_;
    // Once in 300 frames the mesh cache is asked to tidy up, before this frame's list takes GPU
    // meshes from it.
    if (frames_ % 300 == 0) m.meshes.prune();

    const Vec2 size = screenSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // The view's own resolution: the software profile draws it smaller and scales it up.
    const float scale = viewScale(profile_, h);
    // Adding 0.5 rounds to the nearest pixel: 1081 x 0.5 + 0.5 = 541. The max keeps a tiny screen
    // at one pixel at least.
    const int vw = scale < 1.f ? std::max(1, static_cast<int>(static_cast<float>(w) * scale + 0.5f)) : w;
    const int vh = scale < 1.f ? std::max(1, static_cast<int>(static_cast<float>(h) * scale + 0.5f)) : h;
    gatherRenderList(engine, m.meshes, m.list);
    const RenderList& list = m.list;
    uiDrawList(m.uiItems);
    if (options_.skipUnchanged && !worthDrawing(engine, vw, vh)) return;
    drew_ = true;
    ++framesDrawn_;
    stats_ = FrameStats{};

    const bool viewHidden = uiHidesView(m.uiItems, w, h);
    // A minimum above the maximum marks empty bounds, with nothing to fit a shadow map around.
    const bool shadows = !viewHidden && m.shadowsReady && list.light.shadows && list.shadowMin.x <= list.shadowMax.x &&
                         list.camera;
    // Comes before the target's begin(), as the shadow pass draws into a buffer of its own.
    if (shadows) drawShadows(m, list);

    if (!m.target.begin(vw, vh, options_.msaaSamples)) {
        if (frames_ == 1) log("The frame buffer could not be made");
        return;
    }
    // Every state the frame needs is set here: the context may come from
    // anyone (another renderer, a test).
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask and the scissor, hence the settings above. Colour is not
    // cleared: the backdrop fills what the meshes leave, or the UI's first item covers it all.
    glClear(GL_DEPTH_BUFFER_BIT);

    if (viewHidden) {
        // Nothing of the view would be seen.
    } else if (Camera* cam = list.camera) {
        View view;
        view.viewProj = cam->projectionMatrix() * cam->viewMatrix();
        view.eye = cam->gameObject()->position();

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);  // see camera.h: the view's z flip mirrors the winding
        glCullFace(GL_BACK);
        setupSurface(m, list, view, shadows);

        // Opaque, near to far: the depth test throws away most hidden work.
        m.opaque.clear();
        m.sorted.clear();
        for (size_t i = 0; i < list.meshes.size(); ++i) {
            const MeshItem& it = list.meshes[i];
            // Measured to the mesh's centre, so the order is per object and not per triangle.
            const float d = glm::length(it.centre - view.eye);
            if (it.sorted())
                m.sorted.push_back({d, 0, i});
            else
                m.opaque.push_back(&it);
        }
        std::sort(m.opaque.begin(), m.opaque.end(), [&](const MeshItem* a, const MeshItem* b) {
            return glm::length(a->centre - view.eye) < glm::length(b->centre - view.eye);
        });
        for (const MeshItem* it : m.opaque) {
            drawMesh(m, *it, it->material->emission ? shaders::kModeEmission : shaders::kModeLit, shadows);
            stats_.drawCalls++;
            stats_.triangles += it->gpu->indexCount / 3;
        }
        drawBackdrop(m, backdropTop_, backdropBottom_, vw, vh);
        stats_.drawCalls++;
        // The backdrop left its own program bound and `used` out of date.
        setupSurface(m, list, view, shadows);
        // Counted here, while `sorted` still holds nothing but meshes; glows and texts join it
        // below.
        stats_.meshes = static_cast<int>(m.opaque.size() + m.sorted.size());
        stats_.transparent = static_cast<int>(m.sorted.size());

        for (size_t i = 0; i < list.glows.size(); ++i)
            m.sorted.push_back({glm::length(list.glows[i].centre - view.eye), 1, i});
        // Column 3 of the model matrix is the text's position in the world.
        for (size_t i = 0; i < list.texts.size(); ++i)
            m.sorted.push_back({glm::length(Vec3(list.texts[i].model[3]) - view.eye), 2, i});
        // Farthest first, as blending needs. Equal distances keep the order they were added in:
        // meshes, then glows, then texts.
        std::stable_sort(m.sorted.begin(), m.sorted.end(),
                         [](const Impl::Sorted& a, const Impl::Sorted& b) { return a.distance > b.distance; });

        glEnable(GL_BLEND);
        // The depth test stays on, so opaque things still hide these, but they do not write depth
        // and so cannot cut holes in one another.
        glDepthMask(GL_FALSE);
        for (const Impl::Sorted& s : m.sorted) {
            if (s.kind == 0) {
                const MeshItem& it = list.meshes[s.index];
                // A glow or text drawn just before may have changed the program, so the surface
                // state is set again for each mesh.
                setupSurface(m, list, view, shadows);
                if (it.material->additive) {
                    // Colours add up and the target's alpha is left as it was: 0.5 behind and 0.2
                    // of light make 0.7.
                    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
                    glDisable(GL_CULL_FACE);
                    drawMesh(m, it, shaders::kModeAdditive, false);
                    stats_.drawCalls++;
                } else if (it.material->emission) {
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    glDisable(GL_CULL_FACE);
                    drawMesh(m, it, shaders::kModeDecal, false);
                    stats_.drawCalls++;
                } else {
                    // Glass: its far side first, then the near side over it.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    glEnable(GL_CULL_FACE);
                    // Culling the front faces leaves the far side of the glass; the second call
                    // draws the near side over it.
                    glCullFace(GL_FRONT);
                    drawMesh(m, it, shaders::kModeGlass, shadows);
                    glCullFace(GL_BACK);
                    drawMesh(m, it, shaders::kModeGlass, shadows);
                    stats_.drawCalls += 2;
                }
            } else if (s.kind == 1) {
                // The colour is already multiplied by alpha, while alpha dims what lies behind: an
                // alpha of 0.55 leaves 45% of it under the added light.
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                glDisable(GL_CULL_FACE);
                drawGlow(m, list.glows[s.index], view);
                stats_.glows++;
                stats_.drawCalls++;
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDisable(GL_CULL_FACE);
                drawText(m, list.texts[s.index], view);
                stats_.texts++;
                stats_.drawCalls++;
            }
        }
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        // No camera: the backdrop alone stands in for the view.
        drawBackdrop(m, backdropTop_, backdropBottom_, vw, vh);
        stats_.drawCalls++;
    }

    // The UI at the screen's own resolution: over the view scaled up, or
    // straight into the view's buffer when that is full size.
    const bool scaled = scale < 1.f;
    // Shown in a window, the view is scaled up straight into the window's own
    // buffer and the UI drawn there: no buffer and no copy more.
    const bool intoWindow = scaled && options_.present && window_;
    // Tells output(), and so readPixels() and the frame's size, which buffer to read.
    m.scaledLast = scaled && !intoWindow;
    if (scaled) {
        // The view must be resolved before it can be copied larger. When the UI hides it, nothing
        // was drawn and the step is left out.
        if (!viewHidden) m.target.resolve();
        if (intoWindow) {
            if (!viewHidden) m.target.present(window_->pixelWidth(), window_->pixelHeight());
            // Sends the UI's drawing to the window's own buffer, at the window's size in pixels.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, window_->pixelWidth(), window_->pixelHeight());
        } else if (!(viewHidden ? m.scaled.beginPlain(w, h) : m.scaled.beginScaled(w, h, m.target))) {
            if (frames_ == 1) log("The frame buffer could not be made");
            return;
        }
    }
    stats_.uiItems = static_cast<int>(m.uiItems.size());
    stats_.drawCalls += m.ui.draw(m.uiItems, w, h, m.atlas, m.font);

    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // At full size the UI went into the same buffer as the view, so resolving waits until both are
    // drawn.
    if (!scaled) m.target.resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (options_.present && window_ && !scaled) m.target.present(window_->pixelWidth(), window_->pixelHeight());
}

// Describes the frame to the gate. The camera is handed over apart from the content key, so the
// gate can weigh how far it moves the picture instead of treating any change as new content. Needs
// the lists render() has just gathered.
bool GlRenderer::worthDrawing(Engine& engine, int viewWidth, int viewHeight) {
    Impl& m = *impl_;
    const RenderList& list = m.list;
    FrameKey key;
    key.add(contentKeyOf(list, m.uiItems));
    key.add(backdropTop_);
    key.add(backdropBottom_);
    key.add(screenSize());
    FrameGate::Frame f;
    f.content = key.value();
    if (list.camera) f.viewProj = list.camera->projectionMatrix() * list.camera->viewMatrix();
    // The camera's move is measured at the corners of what is drawn (the board).
    const bool box = list.shadowMin.x <= list.shadowMax.x;
    // With nothing to bound, a cube from -1 to 1 takes the place of the board.
    const Vec3 lo = box ? list.shadowMin : Vec3(-1), hi = box ? list.shadowMax : Vec3(1);
    // The bits of i choose low or high on x, y and z: i = 5 is binary 101 and gives hi.x, lo.y,
    // hi.z. The centre follows as a ninth point.
    for (int i = 0; i < 8; ++i) f.probes.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    f.probes.push_back((lo + hi) * 0.5f);
    // The size the view is drawn at, which may be smaller than the screen.
    f.pixels = {static_cast<float>(viewWidth), static_cast<float>(viewHeight)};
    f.ui = uiPlacesOf(m.uiItems);
    f.screen = screenSize();
    f.now = engine.time().unscaledTime;
    // The frame of the press and the frame of the release count as touching too, not just the time
    // between.
    if (const Pointer* p = engine.module<Pointer>()) f.touching = p->isPressed() || p->buttonDown() || p->buttonUp();
    return m.gate.shouldDraw(f);
}

}  // namespace zk
