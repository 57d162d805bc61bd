// The window knows when nobody can see it (minimised, hidden, the app sent to
// the background), so the game stops drawing frames then.
#include <SDL2/SDL_events.h>

#include "render_fixture.h"

namespace {

// Feeds made-up SDL events through the real event queue and checks what the window then says about
// being visible. The helpers push one event and pump the window; the test reads isVisible()
// afterwards.
class RenderWindow : public render_test::RenderTest {
protected:
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        // SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it, so a
        // dropped event fails here.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(window().pumpEvents());
    }
    void appEvent(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(window().pumpEvents());
    }
};

}  // namespace

TEST_F(RenderWindow, VisibilityFollowsMinimiseRestoreAndTheBackground) {
    ASSERT_TRUE(window().isVisible());
    // Rows build on each other: the move arrives while minimised and must not bring the window
    // back.
    const struct {
        SDL_WindowEventID event;
        bool visible;
    } steps[] = {{SDL_WINDOWEVENT_MINIMIZED, false}, {SDL_WINDOWEVENT_MOVED, false},
                 {SDL_WINDOWEVENT_RESTORED, true},   {SDL_WINDOWEVENT_HIDDEN, false},
                 {SDL_WINDOWEVENT_SHOWN, true},      {SDL_WINDOWEVENT_MINIMIZED, false},
                 {SDL_WINDOWEVENT_EXPOSED, true}};
    for (const auto& step : steps) {
        windowEvent(step.event);
        EXPECT_EQ(window().isVisible(), step.visible) << "after window event " << static_cast<int>(step.event);
    }
    appEvent(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_FALSE(window().isVisible());
    appEvent(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_TRUE(window().isVisible());
}
