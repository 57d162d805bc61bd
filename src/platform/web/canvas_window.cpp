// The window on the web: the page's full-screen canvas with a WebGL 2
// context, in place of SDL's window (same zk::Window interface, so the GL
// renderer runs unchanged). The browser shows each frame when the frame's
// callback returns; it sends input between frames, queued on the pointer and the keys.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/announcer.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/system_preferences.h"
#include "platform/sdl/window.h"
#include "platform/web/canvas_size.h"

namespace zk {

namespace {

constexpr const char* kCanvas = "#canvas";

// The one finger that acts as the pointer; -1: none down.
long g_finger = -1;

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handleOf(void* context) {
    return static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<intptr_t>(context));
}

/// CSS pixels of the canvas (y down) -> drawable pixels (y up).
Vec2 toPixels(double x, double y) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    const double sx = cssW > 0 ? w / cssW : 1, sy = cssH > 0 ? h / cssH : 1;
    return {static_cast<float>(x * sx), static_cast<float>(h - y * sy)};
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const Vec2 p = toPixels(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) pointer().press(p.x, p.y);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP) pointer().release(p.x, p.y);
    else pointer().moveTo(p.x, p.y);
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vec2 p = toPixels(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (g_finger >= 0) continue;  // only the first finger points
            g_finger = t.identifier;
            pointer().press(p.x, p.y);
        } else if (t.identifier == g_finger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                pointer().moveTo(p.x, p.y);
            } else {
                g_finger = -1;
                pointer().release(p.x, p.y);  // a cancelled touch lets go too
            }
        }
    }
    return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from touches
}

// The page's live region (page.js) takes the text as text, never as markup.
EM_JS(void, announceOnPage, (const char* text), {
    if (window.zkAnnounce) window.zkAnnounce(UTF8ToString(text));
});

/// The game's key for a browser's key; Shift+Tab goes back.
std::optional<Key> keyOf(const EmscriptenKeyboardEvent& e) {
    const std::string_view k = e.key;
    if (k == "Enter") return Key::Enter;
    if (k == " " || k == "Spacebar") return Key::Space;
    if (k == "Tab") return e.shiftKey ? Key::BackTab : Key::Tab;
    if (k == "ArrowLeft") return Key::Left;
    if (k == "ArrowRight") return Key::Right;
    if (k == "ArrowUp") return Key::Up;
    if (k == "ArrowDown") return Key::Down;
    if (k == "Escape" || k == "Esc") return Key::Escape;
    return std::nullopt;
}

/// A control of the page itself has the keyboard (its own buttons): the keys are its, not the game's.
bool pageControlFocused() {
    return emscripten_run_script_int(
               "(function () { const a = document.activeElement; return a && a !== document.body && "
               "a.id !== 'canvas' && ['BUTTON', 'INPUT', 'SELECT', 'TEXTAREA', 'A'].indexOf(a.tagName) >= 0 ? 1 : 0; })()") != 0;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const std::optional<Key> key = keyOf(*e);
    if (!key || (type == EMSCRIPTEN_EVENT_KEYDOWN && pageControlFocused())) return EM_FALSE;
    keys().event(*key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;  // no scrolling by Space and the arrows, no Tab out of the game
}

}  // namespace

Window::~Window() {
    if (context_) emscripten_webgl_destroy_context(handleOf(context_));
}

bool Window::open(const WindowOptions&) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = EM_FALSE;
    a.depth = EM_TRUE;
    a.antialias = EM_FALSE;  // the renderer draws into its own multisampled frame
    a.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE c = emscripten_webgl_create_context(kCanvas, &a);
    if (c <= 0) {
        error_ = "no WebGL 2 in this browser";
        return false;
    }
    context_ = reinterpret_cast<void*>(static_cast<intptr_t>(c));
    emscripten_webgl_make_context_current(c);
    gles_ = true;
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    // The page's wish for less movement, as the browser has it from the system.
    systemPreferences().reducedMotion = emscripten_run_script_int(
        "window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0") != 0;
    // What the notices say goes to the page's live region, for a screen reader.
    setAnnouncer([](const std::string& text) { announceOnPage(text.c_str()); });
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onKey);
    pumpEvents();
    return true;
}

bool Window::isOpen() const { return context_ != nullptr; }

bool Window::pumpEvents() {
    // The page's size and orientation are read each frame: a turned phone, a
    // resized window or a zoom all arrive as a new CSS size or pixel ratio.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const CanvasSize want = canvasPixels(cssW, cssH, emscripten_get_device_pixel_ratio(), maxPixelRatio());
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    if (w != want.width || h != want.height) emscripten_set_canvas_element_size(kCanvas, want.width, want.height);
    updateScreenSize();
    EmscriptenVisibilityChangeEvent v{};
    visible_ = emscripten_get_visibility_status(&v) != EMSCRIPTEN_RESULT_SUCCESS || !v.hidden;
    return true;  // a page is closed by the browser, not by the game
}

void Window::swap() {}  // the browser shows the frame when the frame's callback returns

int Window::pixelWidth() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return h;
}

void Window::updateScreenSize() {
    if (Engine::current()) screen().setSize(std::max(1, pixelWidth()), std::max(1, pixelHeight()));
}

void Window::setSize(int, int) {}  // the page sets the canvas's size

void Window::makeCurrent() {
    if (context_) emscripten_webgl_make_context_current(handleOf(context_));
}

Vec2 Window::toPixels(float x, float y) const { return zk::toPixels(x, y); }

bool Window::createContext(bool) { return context_ != nullptr; }

std::string Window::videoDriver() { return "web"; }
bool Window::driverRequested(const std::string&) { return false; }
std::string Window::prefPath() { return "/data/"; }

}  // namespace zk
