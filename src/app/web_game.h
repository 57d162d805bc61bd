#pragma once
// The game in a web page: the canvas window, the engine with its real
// backends (renderer, pointer, physics, sound, the store in the browser's
// IndexedDB), the game's art and scenes. The browser calls frame() once per
// display refresh; there are no other threads.
#include <memory>
#include <string>

#include "app/web_pictures.h"
#include "platform/engine.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/window.h"
#include "platform/web/browser_store.h"

namespace zarnok {

struct WebOptions {
    /// The renderer's quality: samples per pixel and the shadow map's size (0: none).
    int msaaSamples = 4;
    int shadowMapSize = 1536;
    /// Frames that would look like the one on screen are not drawn.
    bool skipUnchanged = true;
};

class WebGame {
public:
    explicit WebGame(WebOptions options) : options_(options) {}
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;
    ~WebGame();

    /// Builds the engine on the page's canvas; false with error() when the
    /// browser has no WebGL 2.
    bool open();
    const std::string& error() const { return error_; }
    void startScene(const std::string& name);

    /// One frame of `seconds` real time.
    void frame(float seconds);

    zk::Engine& engine() { return *engine_; }
    zk::Window& window() { return window_; }
    const zk::GlRenderer& renderer() const { return *renderer_; }
    long frames() const { return frames_; }
    /// Of them drawn (the others looked like the frame on screen).
    long framesDrawn() const { return renderer_ ? renderer_->framesDrawn() : 0; }

private:
    WebOptions options_;
    zk::Window window_;  // first in, last out: the GL context outlives the renderer
    WebPictures pictures_{art::pictureNames()};
    std::unique_ptr<zk::Engine> engine_;
    zk::GlRenderer* renderer_ = nullptr;
    std::string shownLanguage_;  // the language the page was last told of
    zk::BrowserStore store_;
    std::string error_;
    long frames_ = 0;
    bool seen_ = false;
};

}  // namespace zarnok
