// The desktop game's sound card: handed over from its worker thread at a
// frame with the effects decoded into it, and paused while nobody sees the
// game (minimised, in the background).
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/desktop_game.h"
#include "platform/audio_clips.h"
#include "platform/audio_source.h"
#include "platform/openal_output.h"

namespace {

void windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

}  // namespace

TEST(DesktopSound, TheDeviceComesAtAFrameAndPausesWhileTheWindowIsMinimised) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);  // a device that plays into nothing, on any machine
    std::string dir = (std::filesystem::temp_directory_path() / "zarnok-sound-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    {
        zarnok::DesktopOptions o;
        o.width = 96;
        o.height = 64;
        o.dataDir = dir;
        o.msaaSamples = 1;
        o.shadowMapSize = 0;
        zarnok::DesktopGame game(o);
        if (!game.open()) GTEST_SKIP() << "no window can be made here: " << game.error();
        game.startScene("menu");
        for (int i = 0; i < 600 && !zk::audio().output(); ++i) game.frame(1.f / 60.f);
        auto* device = dynamic_cast<zk::OpenAlOutput*>(zk::audio().output());
        ASSERT_NE(device, nullptr) << "the null driver's device was not handed over";
        EXPECT_FALSE(device->isLoopback());
        // The effects came decoded into the device's buffers, made on its worker; the music streams.
        int effects = 0;
        for (const std::string& name : zk::clips().listedNames()) effects += name.rfind("music", 0) != 0;
        EXPECT_GT(effects, 60);
        EXPECT_EQ(device->bufferCount(), effects);

        const struct {
            SDL_WindowEventID event;
            bool paused;
        } steps[] = {{SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_RESTORED, false},
                     {SDL_WINDOWEVENT_HIDDEN, true},    {SDL_WINDOWEVENT_SHOWN, false}};
        for (const auto& step : steps) {
            windowEvent(step.event);
            game.frame(1.f / 60.f);
            EXPECT_EQ(zk::audio().paused(), step.paused) << "after window event " << static_cast<int>(step.event);
            EXPECT_EQ(device->isPaused(), step.paused) << "after window event " << static_cast<int>(step.event);
        }
    }
    std::filesystem::remove_all(dir);
}
