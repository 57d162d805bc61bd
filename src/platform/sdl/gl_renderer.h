#pragma once
/// The GL renderer: draws every loaded scene through its camera, then the UI,
/// at the end of each frame (EngineModule::render).
///
/// What it draws:
///  - MeshRenderers that are enabled, on active objects, with a mesh and a
///    material. Meshes go to the GPU on first use and stay cached per Mesh.
///  - Opaque materials lit by the key light (the first enabled directional
///    Light, a soft shadow map when it casts shadows) and a sky/ground fill;
///    emission materials at their own colour; transparent materials as glass
///    (clear in the middle, bright at the rim), or, when they are also
///    emission, blended unlit over what lies behind (marks on the board);
///    additive ones added on top.
///    Transparent and additive surfaces, glows and 3D text are sorted back to
///    front after everything opaque.
///  - Glow components: a ring of light at the base of their object, added
///    on top and veiling what lies below a little so its colour reads on a
///    light board too.
///  - TextMesh components with the game's font.
///  - The cameras: every camera fills the screen and clears it, so of the
///    enabled cameras the one with the highest depth is the one seen (the top
///    view, when switched on, replaces the main camera's view; the pointer's
///    rays follow the same camera).
///  - The UI draw list over the view.
/// Sprites and material textures come by name from an image provider; a scene
/// dresser may give new scenes their meshes before they are first drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/image_data.h"
#include "platform/sdl/render_quality.h"

namespace zk {

class Scene;
class Window;
class Font;

struct RendererOptions {
    int msaaSamples = 4;
    int shadowMapSize = 1536;
    /// GLSL ES 3.00 shaders (a GLES context) instead of GLSL 3.30.
    bool gles = false;
    /// Copies each frame to the window's framebuffer (off for offscreen work).
    bool present = true;
    /// The drawing profile; Auto picks the software one on a software GL.
    RenderQuality quality = RenderQuality::Auto;
    /// Skips frames that cannot look different from the one last drawn (see
    /// frame_gate.h). Off: every frame is drawn (pictures, tests).
    bool skipUnchanged = false;
};

/// What the renderer holds in the GL's memory, in bytes.
struct RendererMemory {
    size_t renderTargets = 0;  ///< the frame's buffers and the shadow map
    size_t atlas = 0;          ///< the UI's sprite pages with their mipmaps
    size_t textures = 0;       ///< material textures with their mipmaps, and the font
    size_t meshes = 0;         ///< vertex and index buffers
};

/// What the last frame drew.
struct FrameStats {
    int meshes = 0;       ///< mesh renderers drawn in the view
    int transparent = 0;  ///< of which sorted back to front (glass, additive)
    int glows = 0;
    int texts = 0;        ///< 3D texts
    int uiItems = 0;
    int drawCalls = 0;
    long triangles = 0;   ///< in the view (the shadow pass draws the opaque ones again)
};

class GlRenderer : public EngineModule {
public:
    explicit GlRenderer(RendererOptions options = {});
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;

    /// Builds shaders and buffers and loads the font; needs the window's
    /// context current. False (with error()) when the GL cannot do it.
    bool init();
    const std::string& error() const { return error_; }

    /// Where sprites and material textures come from, by name.
    void setImageProvider(ImageProvider provider);
    /// Called once for every scene before it is first drawn (and again for a
    /// scene loaded anew): gives renderers their meshes.
    void setSceneDresser(std::function<void(Scene&)> dresser) { dresser_ = std::move(dresser); }
    /// The window the frames are shown in (none: offscreen only).
    void setWindow(Window* w) { window_ = w; }
    /// The backdrop behind the board: top and bottom of a soft gradient.
    void setBackdrop(const Color& top, const Color& bottom) {
        backdropTop_ = top;
        backdropBottom_ = bottom;
    }

    /// Off: frames go by without drawing (a tool fast-forwarding to the
    /// moment it wants a picture of). On by default.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    /// Turns the skip of unchanged frames on or off from the next frame (see
    /// RendererOptions::skipUnchanged); measurements count what it draws.
    void setSkipUnchanged(bool on);

    /// Waits until the GL has finished the frames asked of it (measurements).
    void finish();

    /// The last frame: width x height RGBA bytes, the top row first. (Shown
    /// in a window under the software profile, the UI goes straight to the
    /// window: this is then the view alone, at its own resolution.)
    std::vector<uint8_t> readPixels() const;
    int frameWidth() const;
    int frameHeight() const;
    const FrameStats& stats() const { return stats_; }
    /// Whether the last frame was drawn (false: skipped, the picture before still stands).
    bool drewLastFrame() const { return drew_; }
    /// Draws the next frame whatever it shows (the window was exposed, say).
    void redrawNext();
    /// Frames drawn so far, and skipped (with skipUnchanged).
    long framesDrawn() const;
    long framesSkipped() const;
    /// The profile in use (known once init() has run).
    const QualityProfile& quality() const { return profile_; }
    RendererMemory memory() const;
    /// The font the texts are drawn from now (the catalogue's language's).
    const Font& font() const;

    // EngineModule
    void render(Engine& engine) override;
    void objectDestroyed(GameObject* obj) override;

    /// The GL objects behind it (defined with the renderer's code).
    struct Impl;

private:
    /// Loads the font of the catalogue's language when it has changed.
    void followLanguage();
    std::unique_ptr<Impl> impl_;
    RendererOptions options_;
    std::string error_;
    std::function<void(Scene&)> dresser_;
    std::unordered_set<const Scene*> dressed_;
    Window* window_ = nullptr;
    Color backdropTop_{0.54f, 0.66f, 0.74f, 1};
    Color backdropBottom_{0.30f, 0.40f, 0.50f, 1};
    FrameStats stats_;
    QualityProfile profile_;
    long frames_ = 0;
    long framesDrawn_ = 0;
    bool drawing_ = true;
    bool drew_ = false;

    void dressNewScenes(Engine& engine);
    /// With skipUnchanged: whether this frame could look different from the last drawn.
    bool worthDrawing(Engine& engine, int viewWidth, int viewHeight);
};

}  // namespace zk
