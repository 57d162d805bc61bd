#pragma once
// The desktop game's sound card. Opening it takes ~15 ms and decoding the
// effects into it 60-90 ms, so a worker thread does both while the main
// thread makes the first frame; the main thread hands it to the engine's
// audio at the first frame after it is ready. The sounds
// already playing by then (the menu's music) are heard from where they are.
#include <future>
#include <memory>

#include "platform/openal_output.h"

namespace zarnok {

class DesktopSound {
public:
    /// Starts opening the default sound device.
    DesktopSound();
    /// Waits for the worker if it is still opening the device.
    ~DesktopSound();
    DesktopSound(const DesktopSound&) = delete;
    DesktopSound& operator=(const DesktopSound&) = delete;

    /// Main thread, every frame: hands the device over once it is open (or
    /// logs "No sound device: playing silently" once), and pauses it while
    /// nobody sees the game. Cheap once handed over.
    void frame(bool seen);
    /// The device was opened and handed over.
    bool playing() const { return handedOver_; }

private:
    std::future<std::unique_ptr<zk::OpenAlOutput>> opening_;
    bool handedOver_ = false;
};

}  // namespace zarnok
