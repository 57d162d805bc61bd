#include "app/desktop_sound.h"

#include <chrono>

#include "platform/audio_clips.h"
#include "platform/audio_source.h"
#include "platform/log.h"

namespace zarnok {

// Where no thread can be had, the library opens the device when it is
// first asked for (deferred): at a frame, on the main thread.
DesktopSound::DesktopSound()
    : opening_(std::async(std::launch::async | std::launch::deferred, [] {
          std::unique_ptr<zk::OpenAlOutput> device = zk::OpenAlOutput::openDeviceQuietly();
          // The effects decoded into the device's buffers here, off the main
          // thread (60-90 ms); with no device they are never decoded at all.
          if (device) {
              std::vector<std::shared_ptr<const zk::AudioClip>> effects;
              for (const std::string& name : zk::clips().listedNames()) effects.push_back(zk::clips().get(name));
              device->preload(effects);
          }
          return device;
      })) {}

DesktopSound::~DesktopSound() {
    // A device still opening is waited for; one never started is not opened at all.
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
        opening_.wait();
}

void DesktopSound::frame(bool seen) {
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout) {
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
