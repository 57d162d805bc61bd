#include "app/desktop_message.h"

#include <SDL2/SDL_messagebox.h>

#include <cstdio>
#include <cstdlib>

namespace zarnok {

namespace {
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}
}  // namespace

void tellThePlayer(const std::string& text) {
    std::fprintf(stderr, "zarnok: %s\n", text.c_str());
    // A display that does not answer makes the box fail at once: the line above stays.
    if (hasDisplay()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Zarnok", text.c_str(), nullptr);
}

}  // namespace zarnok
