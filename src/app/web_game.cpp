#include "app/web_game.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/art_connection.h"
#include "game/language_choice.h"
#include "game/localizedText.h"
#include "platform/audio_source.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/openal_output.h"
#include "platform/catalogue.h"
#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/sdl/font.h"
#include "scenes/art/art.h"
#include "scenes/menu_scene.h"
#include "scenes/zarnok_scene.h"

namespace zarnok {

namespace {

}  // namespace

namespace {

/// The browser's languages, best first (navigator.languages).
std::vector<std::string> browserLanguages() {
    const char* list = emscripten_run_script_string(
        "(navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || '']).join(',')");
    std::vector<std::string> out;
    std::string all = list ? list : "";
    for (size_t start = 0; start <= all.size();) {
        const size_t comma = std::min(all.find(',', start), all.size());
        if (comma > start) out.push_back(all.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

}  // namespace

WebGame::~WebGame() {
    engine_.reset();  // scenes and modules go while the GL context still exists
}

bool WebGame::open() {
    if (!window_.open({})) {
        error_ = window_.error();
        return false;
    }
    engine_ = std::make_unique<zk::Engine>();
    engine_->random().seed(engine_->ticksMs());
    engine_->prefs().open(std::string(zk::BrowserStore::folder()) + "prefs.sqlite3");
    startLanguage(engine_->prefs(), browserLanguages());

    // The backends, in the order their frame steps run.
    zk::screen();
    zk::pointer();
    zk::keys();
    zk::physics();
    // The browser's sound (Web Audio behind emscripten's OpenAL); it starts
    // at the player's first tap (page.js). Without it the game plays silently.
    if (auto out = zk::OpenAlOutput::openDevice()) zk::audio().setOutput(std::move(out));  // logs when there is none
    zk::RendererOptions ro;
    ro.gles = true;
    ro.msaaSamples = options_.msaaSamples;
    ro.shadowMapSize = options_.shadowMapSize;
    // A frame that would look like the one on screen is not drawn: the
    // canvas keeps showing what was drawn last (the browser shows a canvas
    // anew only when something was drawn into it).
    ro.skipUnchanged = options_.skipUnchanged;
    renderer_ = engine_->addModule(std::make_unique<zk::GlRenderer>(ro));
    renderer_->setWindow(&window_);
    // No threads here: the font is baked now, the pictures as they are asked
    // for or one per frame ahead of time.
    const double bakeStart = emscripten_get_now();
    zk::Font::prepare(zk::defaultFontPath());
    const double initStart = emscripten_get_now();
    if (!renderer_->init()) {
        error_ = "the renderer could not start: " + renderer_->error();
        return false;
    }
    connectArt(*renderer_, [this](const std::string& name) { return pictures_.take(name); });
    char line[96];
    std::snprintf(line, sizeof line, "Font baked in %.0f ms, renderer ready in %.0f ms.", initStart - bakeStart,
                  emscripten_get_now() - initStart);
    zk::log(line);
    window_.updateScreenSize();
    registerMenuScene(engine_->scenes());
    registerZarnokScene(engine_->scenes());
    return true;
}

void WebGame::startScene(const std::string& name) { engine_->scenes().loadNow(name); }

void WebGame::frame(float seconds) {
    window_.pumpEvents();
    // A hidden page gets no frames from the browser at all; this covers the
    // moment it is hidden.
    const bool seen = window_.isVisible();
    if (seen && !seen_) renderer_->redrawNext();  // shown again: drawn afresh
    seen_ = seen;
    renderer_->setDrawing(seen);
    const double start = emscripten_get_now();
    if (loadArrivedLanguage())  // its font has come
        for (zk::Scene* s : engine_->scenes().all()) retranslate(*s);
    if (shownLanguage_ != zk::catalogue().code()) {  // the page starts in it next time
        shownLanguage_ = zk::catalogue().code();
        // (a code of the game's own list: letters and "_" only)
        emscripten_run_script(("if (Module.zarnokLanguage) Module.zarnokLanguage('" + shownLanguage_ + "')").c_str());
    }
    engine_->frame(seconds);
    store_.flushAfterCommits(engine_->prefs());
    if (++frames_ == 1) {
        char line[64];
        std::snprintf(line, sizeof line, "First frame drawn in %.0f ms.", emscripten_get_now() - start);
        zk::log(line);
        EM_ASM({
            if (Module.zarnokFirstFrame) Module.zarnokFirstFrame();
        });
    }
    // Spare time in this frame paints a picture ahead (the menu draws in a
    // few milliseconds; a picture takes tens).
    if (frames_ > 1 && emscripten_get_now() - start < 12.0) pictures_.paintOneAhead();
}

}  // namespace zarnok
