#pragma once
// Renders small scenes offscreen (SDL's offscreen video driver, EGL) through
// the real GL renderer and reads the pixels back. One hidden window serves
// every test; each test gets a fresh engine and renderer. The drawing
// profile is the full one unless ZK_RENDER_QUALITY names another (CTest runs
// the render tests once more under the software profile).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/headless/headless_engine.h"
#include "platform/screen.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/window.h"

namespace render_test {

/// An RGB colour read back from the frame, 0..1.
struct Pixel {
    float r = 0, g = 0, b = 0;
    float distance(const zk::Color& c) const {
        return std::sqrt((r - c.r) * (r - c.r) + (g - c.g) * (g - c.g) + (b - c.b) * (b - c.b));
    }
    float distance(const Pixel& p) const { return distance(zk::Color{p.r, p.g, p.b, 1}); }
    float brightness() const { return (r + g + b) / 3; }
    bool operator==(const Pixel&) const = default;
};

/// Where a world point shows through a camera, in pixels.
inline zk::Vec2 onScreen(const zk::Camera& cam, const zk::Vec3& world) {
    const zk::Vec3 s = cam.worldToScreenPoint(world);
    return {s.x, s.y};
}

inline void PrintTo(const Pixel& p, std::ostream* os) { *os << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")"; }

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    static void SetUpTestSuite() {
        if (window_ || !whyNot_.empty()) return;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto w = std::make_unique<zk::Window>();
        zk::WindowOptions o;
        o.width = 64;
        o.height = 64;
        o.hidden = true;
        o.resizable = false;
        o.vsync = false;
        if (w->open(o))
            window_ = std::move(w);
        else
            whyNot_ = w->error();
    }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no GL context can be made here: " << whyNot_;
        window_->makeCurrent();  // another test may have had its own window
        engine_ = std::make_unique<zk::HeadlessEngine>();
        zk::screen().setSize(kWidth, kHeight);
        zk::RendererOptions ro;
        ro.gles = window_->isGles();
        ro.present = false;
        ro.shadowMapSize = 1024;
        ro.quality = forcedQuality_ != zk::RenderQuality::Auto ? forcedQuality_ : quality();
        ro.skipUnchanged = skipUnchanged_;
        renderer_ = engine_->addModule(std::make_unique<zk::GlRenderer>(ro));
        ASSERT_TRUE(renderer_->init()) << renderer_->error();
    }

    void TearDown() override { engine_.reset(); }

    /// Builds and starts a scene from `build`.
    zk::Scene* start(std::function<void(zk::Scene&)> build) {
        engine_->scenes().registerScene("render", std::move(build));
        return engine_->start("render");
    }

    /// Runs one frame and keeps what it drew.
    void draw() {
        engine_->step();
        pixels_ = renderer_->readPixels();
        if (const char* dump = std::getenv("ZK_RENDER_DUMP")) {  // to look at what a failing test saw
            static int n = 0;
            zk::writePng(std::string(dump) + std::to_string(n++) + ".png", kWidth, kHeight, pixels_);
        }
    }

    /// The drawn colour at a pixel (origin bottom-left, as the pointer's).
    Pixel at(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, kWidth - 1);
        const int py = std::clamp(static_cast<int>(y), 0, kHeight - 1);
        const size_t i = (static_cast<size_t>(kHeight - 1 - py) * kWidth + static_cast<size_t>(px)) * 4;
        return {pixels_[i] / 255.f, pixels_[i + 1] / 255.f, pixels_[i + 2] / 255.f};
    }
    Pixel at(zk::Vec2 p) const { return at(p.x, p.y); }

    /// The profile the tests draw with: full, or ZK_RENDER_QUALITY's.
    static zk::RenderQuality quality() {
        zk::RenderQuality q = zk::RenderQuality::Full;
        if (const char* env = std::getenv("ZK_RENDER_QUALITY")) zk::parseQuality(env, q);
        return q;
    }

    zk::HeadlessEngine& engine() { return *engine_; }
    zk::GlRenderer& renderer() { return *renderer_; }
    zk::Window& window() { return *window_; }

    /// Set before SetUp: the renderer skips frames that cannot look different.
    bool skipUnchanged_ = false;
    /// Set before SetUp: this profile whatever ZK_RENDER_QUALITY says.
    zk::RenderQuality forcedQuality_ = zk::RenderQuality::Auto;

private:
    static inline std::unique_ptr<zk::Window> window_;
    static inline std::string whyNot_;
    std::unique_ptr<zk::HeadlessEngine> engine_;
    zk::GlRenderer* renderer_ = nullptr;
    std::vector<uint8_t> pixels_;
};

}  // namespace render_test
