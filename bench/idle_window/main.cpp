// zarnok-idle-window: the cheapest window a game can keep open, for the
// performance record to measure the game against on the same machine: an
// SDL2 window with a GL 3.3 core context that clears and presents every
// frame, paced like the game (vsync, or a sleep to the display's rate).
//
//   zarnok-idle-window [WxH]     (until SIGTERM or the window is closed)
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t g_quit = 0;
void onSignal(int) { g_quit = 1; }

}  // namespace

int main(int argc, char** argv) {
    int w = 1280, h = 720;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "usage: zarnok-idle-window [WxH]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zarnok-idle-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("idle", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "zarnok-idle-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    SDL_DisplayMode mode{};
    const int hz = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    long frames = 0;
    while (!g_quit) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) g_quit = 1;
        glViewport(0, 0, w, h);
        glClearColor(0.3f, 0.4f, 0.5f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        ++frames;
        const double busy = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
        const double period = 1.0 / hz;
        if (busy < period * 0.9) SDL_Delay(static_cast<Uint32>((period - busy) * 1000.0));
    }
    std::printf("Frames presented %ld.\n", frames);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
