#include "platform/sdl/window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "platform/screen.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zk {

namespace {

/// The video and GL drivers (and the GL function loader, at each first call)
/// keep what they load for the life of the process, where a leak check cannot
/// tell it from ours: a process that opens a window is not leak-checked. The
/// headless suite, which is the game itself, is.
void ignoreDriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    static bool once = [] {
        __lsan_disable();
        return true;
    }();
    (void)once;
#endif
}

// The one finger that acts as the pointer; -1: none down.
SDL_FingerID g_finger = -1;
bool g_fingerHeld = false;

}  // namespace

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const WindowOptions& o) {
    ignoreDriverAllocations();
    // Touch gives its own events; mouse events made up from it would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // Game controllers play as the keys do; a shown window only (pictures and tests need none).
    if (!o.hidden && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) controllersStarted_ = true;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    // The kind asked for first (desktop GL 3.3 core unless told), the other when it cannot be had.
    for (bool gles : {o.preferGles, !o.preferGles}) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The view is drawn into buffers of its own and only copied here, the
        // UI over it without depth: the window's buffer needs none (3.7 MB
        // at 1280x720 that a software GL would hold for nothing).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                   flags);
        if (!window_) {
            error_ = std::string("no window: ") + SDL_GetError();
            continue;
        }
        if (createContext(gles)) break;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_) return false;
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync) log("vsync is not available; frames are not paced");
    return true;
}

bool Window::createContext(bool gles) {
    SDL_GLContext c = SDL_GL_CreateContext(window_);
    if (!c) {
        error_ = std::string("no OpenGL 3.3 / GLES 3.0 context: ") + SDL_GetError();
        return false;
    }
    context_ = c;
    gles_ = gles;
    return true;
}

bool Window::isOpen() const { return window_ != nullptr; }

int Window::pixelWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::updateScreenSize() {
    if (Engine::current()) screen().setSize(pixelWidth(), pixelHeight());
}

void Window::setSize(int width, int height) {
    if (!window_) return;
    SDL_SetWindowSize(window_, width, height);
    updateScreenSize();
}

Vec2 Window::toPixels(float x, float y) const {
    // Window points, y down -> drawable pixels, y up.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(ww) : 1.f;
    const float sy = wh > 0 ? static_cast<float>(pixelHeight()) / static_cast<float>(wh) : 1.f;
    return {x * sx, static_cast<float>(pixelHeight()) - y * sy};
}

namespace {

/// The game's key for a keyboard key; Shift+Tab goes back.
std::optional<Key> keyOf(const SDL_Keysym& k) {
    switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return (k.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_ESCAPE: return Key::Escape;
    default: return std::nullopt;
    }
}

/// The game's key for a game controller's button: A chooses, the pad and the
/// shoulders move, Start or Back opens and closes the settings.
std::optional<Key> keyOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Enter;
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::BackTab;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::Tab;
    default: return std::nullopt;
    }
}

}  // namespace

bool Window::pumpEvents() {
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                updateScreenSize();
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                visible_ = false;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                visible_ = exposed_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) exposed_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            visible_ = false;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            visible_ = exposed_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Vec2 p = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                pointer().press(p.x, p.y);
            else
                pointer().release(p.x, p.y);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vec2 p = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            pointer().moveTo(p.x, p.y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto key = keyOf(e.key.keysym)) keys().event(*key, e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            SDL_GameControllerOpen(e.cdevice.which);  // closed with the subsystem
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto key = keyOf(e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN) keys().press(*key);
                else keys().release(*key);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (g_fingerHeld && e.tfinger.fingerId != g_finger) break;  // only the first finger points
            Vec2 p{e.tfinger.x * static_cast<float>(pixelWidth()),
                   (1.f - e.tfinger.y) * static_cast<float>(pixelHeight())};
            if (e.type == SDL_FINGERDOWN) {
                if (g_fingerHeld) break;
                g_finger = e.tfinger.fingerId;
                g_fingerHeld = true;
                pointer().press(p.x, p.y);
            } else if (e.type == SDL_FINGERUP) {
                g_fingerHeld = false;
                pointer().release(p.x, p.y);
            } else {
                pointer().moveTo(p.x, p.y);
            }
            break;
        }
        default:
            break;
        }
    }
    return running;
}

void Window::makeCurrent() {
    if (window_ && context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

std::string Window::videoDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

bool Window::driverRequested(const std::string& name) {
    const char* env = std::getenv("SDL_VIDEODRIVER");
    return env && name == env;
}

std::string Window::prefPath() {
    char* p = SDL_GetPrefPath("", "zarnok");
    if (!p) return "";
    std::string out(p);
    SDL_free(p);
    return out;
}

}  // namespace zk
