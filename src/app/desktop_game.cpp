#include "app/desktop_game.h"

#include <SDL2/SDL_timer.h>
#include <SDL2/SDL_video.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/process_clock.h"
#include "app/run_report.h"
#include "platform/audio_clips.h"
#include "game/language_choice.h"
#include "platform/input.h"
#include "platform/language.h"
#include "platform/keys.h"
#include "platform/sdl/font.h"
#include "platform/log.h"
#include "platform/number_text.h"
#include "platform/physics_world.h"
#include "platform/screen.h"
#include "platform/stop_signal.h"
#include "scenes/art/art.h"
#include "scenes/menu_scene.h"
#include "scenes/zarnok_scene.h"

namespace zarnok {

namespace {

/// The engine of the desktop game; with a repeatable clock its ticks follow
/// the frames' real time, not the system's.
class DesktopEngine : public zk::Engine {
public:
    DesktopEngine(bool repeatable, uint32_t seed) : repeatable_(repeatable), seed_(seed) {}
    uint32_t ticksMs() const override {
        if (!repeatable_) return Engine::ticksMs();
        return seed_ * 7919u + static_cast<uint32_t>(zk::currentTime().unscaledTime * 1000.0);
    }

private:
    bool repeatable_;
    uint32_t seed_;
};

/// Why SDL found no display: none named, or the one named cannot be reached.
std::string noDisplayReason() {
    std::string named;
    for (const char* var : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) named += (named.empty() ? "" : ", ") + std::string(var) + "=" + v;
    if (named.empty()) return "no display to open a window on (DISPLAY / WAYLAND_DISPLAY are not set)";
    return "the display " + named + " cannot be reached (is its server running?)";
}

}  // namespace

bool parseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::optional<int64_t> w = zk::readWhole(std::string_view(text).substr(0, x), 16, 16384);
    const std::optional<int64_t> h = zk::readWhole(std::string_view(text).substr(x + 1), 16, 16384);
    if (!w || !h) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

void connectArt(zk::GlRenderer& renderer, PicturePrefetch* prefetch) {
    connectArt(renderer, [prefetch](const std::string& name) {
        return prefetch ? prefetch->take(name) : art::picture(name);
    });
}

DesktopGame::DesktopGame(DesktopOptions options) : options_(std::move(options)) {}

DesktopGame::~DesktopGame() {
    engine_.reset();  // scenes and modules go while the GL context still exists
}

void DesktopGame::requestQuit() { zk::requestStop(); }

bool DesktopGame::open() {
    // The pictures are painted while the window, the font and the scene are made.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    pictures_ = std::make_unique<PicturePrefetch>(art::pictureNames(), std::clamp(cores - 1, 1, 3));
    // And the sound files are read (the sound device decodes the effects as it opens).
    zk::clips().prefetch(zk::clips().listedNames());
    // So is the font: the renderer's start then only uploads it.
    std::jthread fontBake([font = zk::defaultFontPath()] { zk::Font::prepare(font); });
    // The store before the window: a second copy of the game stops here, before anything shows.
    if (!openStore()) return false;
    zk::WindowOptions w;
    w.width = options_.width;
    w.height = options_.height;
    w.hidden = options_.offscreen;
    w.resizable = !options_.offscreen;
    w.vsync = !options_.offscreen;
    if (!window_.open(w)) {
        error_ = window_.error();
        return false;
    }
    const std::string driver = zk::Window::videoDriver();
    if (!options_.offscreen && (driver == "offscreen" || driver == "dummy") && !zk::Window::driverRequested(driver)) {
        error_ = noDisplayReason() + "; set SDL_VIDEODRIVER=offscreen to render without one";
        return false;
    }

    // The sound card opens on its own thread while the renderer and the first
    // scene are made; handed over at a frame. (Not before the window: SDL's
    // start may fork a helper, and a fork while a thread allocates is no place
    // to be.)
    if (options_.sound) sound_ = std::make_unique<DesktopSound>();

    // The backends, in the order their frame steps run.
    zk::screen();
    zk::pointer();
    zk::keys();
    zk::physics();
    zk::RendererOptions ro;
    ro.gles = window_.isGles();
    ro.present = !options_.offscreen;
    ro.msaaSamples = options_.msaaSamples;
    ro.shadowMapSize = options_.shadowMapSize;
    ro.quality = options_.quality;
    ro.skipUnchanged = !options_.offscreen;  // a window keeps showing the frame last drawn
    renderer_ = engine_->addModule(std::make_unique<zk::GlRenderer>(ro));
    renderer_->setWindow(&window_);
    if (!renderer_->init()) {
        error_ = "the renderer could not start: " + renderer_->error();
        return false;
    }
    connectArt(*renderer_, pictures_.get());
    if (options_.offscreen)
        zk::screen().setSize(options_.width, options_.height);
    else
        window_.updateScreenSize();

    if (options_.language.empty())
        startLanguage(engine_->prefs(), zk::systemLanguages());
    else if (!zk::useLanguage(options_.language))
        zk::log("No texts in " + options_.language + ": English it is");
    registerMenuScene(engine_->scenes());
    registerZarnokScene(engine_->scenes());
    return true;
}

bool DesktopGame::openStore() {
    engine_ = std::make_unique<DesktopEngine>(options_.repeatable, options_.seed);
    engine_->random().seed(options_.repeatable ? options_.seed : engine_->ticksMs());
    // The XDG rules place the per-user folder (SDL's would take a relative XDG_DATA_HOME).
    dataDir_ = options_.dataDir.empty() ? zk::defaultDataDir() : options_.dataDir;
    if (dataDir_.empty()) {
        engine_->prefs().open("");  // no home at all: the game is kept in memory
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    engine_->prefs().open((std::filesystem::path(dataDir_) / "prefs.sqlite3").string());
    if (engine_->prefs().mode() != zk::Prefs::Mode::InUse) return true;
    alreadyOpen_ = true;
    error_ = "the game is already open (another copy uses the store in " + dataDir_ + ")";
    return false;
}

void DesktopGame::startScene(const std::string& name) { engine_->scenes().loadNow(name); }

bool DesktopGame::frame(float seconds) {
    const bool open = window_.pumpEvents();
    if (options_.offscreen) zk::screen().setSize(options_.width, options_.height);
    // A minimised window or an app in the background plays on undrawn.
    const bool seen = options_.offscreen || window_.isVisible();
    if (!options_.offscreen) renderer_->setDrawing(seen);
    if (window_.takeExposed()) renderer_->redrawNext();
    if (sound_) sound_->frame(seen);
    engine_->frame(seconds);
    if (seen && !options_.offscreen && renderer_->drewLastFrame()) window_.swap();
    if (++framesShown_ == 1 && !options_.offscreen) {
        char line[80];
        std::snprintf(line, sizeof line, "First frame on screen %.2f s after the start.", secondsSinceProcessStart());
        zk::Log::write(line);
    }
    const bool enough = options_.maxFrames > 0 && framesShown_ >= options_.maxFrames;
    return open && !zk::stopRequested() && !enough;
}

void DesktopGame::run() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // One frame per refresh of the display. Vsync paces it where the driver
    // has it; where it has not (a virtual display), a short sleep does, so the
    // game never spins the CPU (and the battery) on frames nobody sees.
    SDL_DisplayMode mode{};
    const int hz = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = 1.f / 60.f;
    while (frame(dt)) {
        // Undrawn, ten frames a second keep the game going at a fraction of the cost.
        const double period = window_.isVisible() ? 1.0 / hz : 0.1;
        const double busy = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
        if (!options_.offscreen && busy < period * 0.9) SDL_Delay(static_cast<Uint32>((period - busy) * 1000.0));
        const Uint64 now = SDL_GetPerformanceCounter();
        // Real frame times; a stall (a dragged window) counts as a short frame.
        dt = std::clamp(static_cast<float>(static_cast<double>(now - last) / freq), 0.f, 0.25f);
        last = now;
    }
    logRunReport(*renderer_, pictures_.get());
}

}  // namespace zarnok
