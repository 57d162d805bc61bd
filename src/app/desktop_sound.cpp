#include "app/desktop_sound.h"

#include <chrono>

#include "platform/audio_source.h"
#include "platform/log.h"

namespace zarnok {

DesktopSound::DesktopSound()
    : opening_(std::async(std::launch::async, [] { return zk::OpenAlOutput::openDeviceQuietly(); })) {}

DesktopSound::~DesktopSound() {
    if (opening_.valid()) opening_.wait();
}

void DesktopSound::frame(bool seen) {
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        std::unique_ptr<zk::OpenAlOutput> device = opening_.get();
        if (device) {
            zk::audio().setOutput(std::move(device));
            handedOver_ = true;
        } else {
            zk::log("No sound device: playing silently");
        }
    }
    zk::audio().setPaused(!seen);
}

}  // namespace zarnok
