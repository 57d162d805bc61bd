#pragma once
/// The game's window: an SDL2 window with an OpenGL 3.3 core (or GLES 3.0)
/// context, vsync on, high-DPI aware. It feeds the engine's screen size (the
/// drawable's pixels, not the window's points) and the pointer (mouse and the
/// first finger, y flipped to the pointer's bottom-left origin).
///
/// Offscreen (SDL_VIDEODRIVER=offscreen, EGL with no display at all) the same
/// window renders into a pbuffer: tests, benchmarks and screenshots.
#include <string>

#include "platform/math.h"

struct SDL_Window;

namespace zk {

struct WindowOptions {
    std::string title = "Zarnok";
    int width = 1280;   ///< in window points
    int height = 720;
    bool hidden = false;  ///< never shown (offscreen rendering)
    bool resizable = true;
    bool vsync = true;
    /// Asks for GLES 3.0 first (as on phones) instead of desktop GL 3.3 core.
    bool preferGles = false;
};

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Opens the window and its GL context; false (with error()) when either fails.
    bool open(const WindowOptions& options);
    bool isOpen() const;
    const std::string& error() const { return error_; }

    /// Handles pending system events: resizes go to screen(), mouse and touch to
    /// pointer(). Returns false once the player has closed the window.
    bool pumpEvents();
    /// Shows the frame just drawn.
    void swap();

    /// The drawable in pixels (larger than the window on high-DPI screens).
    int pixelWidth() const;
    int pixelHeight() const;
    /// Tells the running engine's screen the drawable's size now (done on every resize).
    void updateScreenSize();
    /// Resizes the window (in window points).
    void setSize(int width, int height);

    /// Makes this window's GL context the current one (with several windows open).
    void makeCurrent();
    /// "OpenGL ES 3.x" contexts need "#version 300 es" shaders.
    bool isGles() const { return gles_; }
    /// False while the window is minimised or hidden, or the app is in the
    /// background (a phone's home button): nobody sees a frame then.
    bool isVisible() const { return visible_; }
    /// True once after the window was shown, uncovered or resized: what it
    /// showed may be gone, so the next frame must be drawn.
    bool takeExposed() {
        const bool e = exposed_;
        exposed_ = false;
        return e;
    }

    /// The video driver SDL picked ("x11", "wayland", "offscreen", ...), or ""
    /// before any window opened.
    static std::string videoDriver();
    /// Did the user ask for this driver through SDL_VIDEODRIVER?
    static bool driverRequested(const std::string& name);
    /// The per-user data folder SDL gives (XDG_DATA_HOME/zarnok on Linux), with a trailing slash.
    static std::string prefPath();

private:
    bool createContext(bool gles);
    Vec2 toPixels(float x, float y) const;

    [[maybe_unused]] SDL_Window* window_ = nullptr;  // (the web canvas has no SDL window)
    void* context_ = nullptr;
    bool gles_ = false;
    bool visible_ = true;
    [[maybe_unused]] bool exposed_ = true;  // (the web canvas has no SDL window)
    [[maybe_unused]] bool sdlStarted_ = false;
    [[maybe_unused]] bool controllersStarted_ = false;  // game controllers read as keys
    std::string error_;
};

}  // namespace zk
