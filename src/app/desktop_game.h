#pragma once
// The desktop game put together: the window, the engine with its real
// backends (renderer, pointer, physics, the store in the per-user data
// folder), the game's art and scenes. The app and zarnok-shot both run it.
#include <cstdint>
#include <memory>
#include <string>

#include "app/art_connection.h"
#include "app/desktop_sound.h"
#include "app/picture_prefetch.h"
#include "platform/engine.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/window.h"

namespace zarnok {

struct DesktopOptions {
    int width = 1280;   ///< window size in points (offscreen: pixels)
    int height = 720;
    /// Renders into an offscreen buffer: no window is shown, vsync is off,
    /// and a missing display is no error (SDL_VIDEODRIVER=offscreen).
    bool offscreen = false;
    /// Keeps the store here; empty: the per-user data folder (zk::defaultDataDir).
    std::string dataDir;
    /// A tick counter that follows the frames' time instead of the system's
    /// clock, so a run can be repeated exactly (screenshots).
    bool repeatable = false;
    uint32_t seed = 1;
    /// The renderer's quality: samples per pixel and the shadow map's size (0: no shadows).
    int msaaSamples = 4;
    int shadowMapSize = 1536;
    /// The drawing profile (auto: the cheap one on a software GL).
    zk::RenderQuality quality = zk::RenderQuality::Auto;
    /// Stops run() after this many frames (0: plays until closed); for measurements.
    long maxFrames = 0;
    /// Plays on the default sound device (pictures and measurements need none).
    bool sound = true;
    /// The texts' language ("hi"); empty: the one chosen in the settings, else the system's.
    std::string language;
};

/// Reads a window size written "WIDTHxHEIGHT" (each 16 to 16384 pixels); false otherwise.
bool parseWindowSize(const std::string& text, int& width, int& height);

class DesktopGame {
public:
    explicit DesktopGame(DesktopOptions options = {});
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;
    ~DesktopGame();

    /// Opens the store, the window and builds the engine; false with error()
    /// when another copy of the game has the store, there is no display or no usable GL.
    bool open();
    const std::string& error() const { return error_; }
    /// open() failed because another copy of the game holds the store.
    bool alreadyOpen() const { return alreadyOpen_; }

    /// Starts a registered scene ("zarnok").
    void startScene(const std::string& name);
    /// One frame of `seconds` real time: events, the engine's frame, the swap.
    /// False once the window was closed or a quit was asked for.
    bool frame(float seconds);
    /// Runs frames at the display's pace with real frame times until the
    /// window is closed or the process is told to stop (SIGINT, SIGTERM).
    void run();

    zk::Engine& engine() { return *engine_; }
    zk::GlRenderer& renderer() { return *renderer_; }
    zk::Window& window() { return window_; }
    const std::string& dataDir() const { return dataDir_; }

    /// Asks the running loop to stop after this frame (safe in a signal handler).
    static void requestQuit();

private:
    DesktopOptions options_;
    zk::Window window_;  // first in, last out: the GL context outlives the renderer
    std::unique_ptr<PicturePrefetch> pictures_;  // outlives the renderer that asks it
    std::unique_ptr<DesktopSound> sound_;
    std::unique_ptr<zk::Engine> engine_;
    zk::GlRenderer* renderer_ = nullptr;
    std::string dataDir_;
    std::string error_;
    bool alreadyOpen_ = false;
    long framesShown_ = 0;

    bool openStore();
};

/// Hands the game's art to a renderer, its pictures taken from `prefetch`
/// where one paints them ahead, else painted when asked for.
void connectArt(zk::GlRenderer& renderer, PicturePrefetch* prefetch = nullptr);

}  // namespace zarnok
