#pragma once
/// The game's sound on OpenAL Soft: an `AudioOutput` that mirrors every
/// `AudioSource` onto an OpenAL source.
///
/// The sources keep their own state (see audio_source.h); this output only
/// follows the changes it is told about, so idle sources cost nothing per
/// frame. A source gets an OpenAL source the first time it plays; each clip
/// becomes one OpenAL buffer, made once and shared (an encoded clip decoded
/// into it, see `preload`), but a streamed clip (the music) is: each voice playing it decodes it a few buffers
/// ahead (openal_stream.h), topped up at every frame's end. All sounds are 2D: they
/// play at the listener, unattenuated; the listener's gain is the global
/// listener volume.
///
/// Two kinds of device:
/// - a sound device (`openDevice`): plays in real time. It gathers a frame's
///   changes and makes them at the frame's end, the volume first: the mixer
///   runs on its own thread, and a sound started before the volume of the same
///   frame was set would otherwise be heard for a moment at the old volume.
///   With no sound card
///   there is none: the game logs "No sound device: playing silently" once
///   and goes on silently.
/// - a loopback device (`openLoopback`): nothing plays; `render()` mixes the
///   next samples into memory on demand, much faster than real time. Tests and
///   tools record the game's mix with it (see audio_recorder.h).
#include <memory>
#include <vector>

#include "platform/audio_source.h"

namespace zk {

class OpenAlOutput final : public AudioOutput {
public:
    /// Channels of a loopback mix (interleaved left, right).
    static constexpr int kLoopbackChannels = 2;

    /// Opens a sound device: the default one for null, else by OpenAL device
    /// name. Null when there is none; then "No sound device: playing silently"
    /// is written to the log.
    static std::unique_ptr<OpenAlOutput> openDevice(const char* deviceName = nullptr);
    /// The same without the log line, for any thread: the device can be
    /// opened while the main thread makes the first frame (it takes ~15 ms).
    static std::unique_ptr<OpenAlOutput> openDeviceQuietly(const char* deviceName = nullptr);
    /// Opens a loopback device mixing stereo at `sampleRate`. Null (with one
    /// log line) when OpenAL lacks the ALC_SOFT_loopback extension.
    static std::unique_ptr<OpenAlOutput> openLoopback(int sampleRate = 44100);

    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    bool isLoopback() const;
    /// The device's mixing rate in frames per second.
    int sampleRate() const;

    /// Loopback only: mixes the next `frames` frames, interleaved stereo with
    /// full scale at 1 (a mix of many loud sources may go beyond; nothing
    /// limits it). Empty for a sound device.
    std::vector<float> render(int frames);
    /// Appends the next `frames` frames to `out` (loopback only).
    void renderInto(std::vector<float>& out, int frames);

    /// OpenAL sources in use: one per audio source that has played.
    int voiceCount() const;
    /// OpenAL buffers in use: one per clip that has played (streamed clips have their own few).
    int bufferCount() const;
    /// Makes the buffers of these clips now (decoding the encoded ones), not
    /// at their first play. Any one thread may, before the output is given to
    /// the engine: the desktop game does it on the thread that opens the device.
    void preload(const std::vector<std::shared_ptr<const AudioClip>>& clips);
    /// How often a stream ran dry and was started again from its source's
    /// place: the game's frames stalled for longer than it had queued.
    int streamRestarts() const;

    // AudioOutput
    void sourceChanged(AudioSource& source) override;
    void sourceGone(AudioSource& source) override;
    void listenerVolumeChanged(float volume) override;
    /// A sound device stops mixing (ALC_SOFT_pause_device); on resume every
    /// sound takes up the place its source has reached meanwhile.
    void setPaused(bool paused) override;
    bool isPaused() const;
    void flush() override;

private:
    struct Impl;
    explicit OpenAlOutput(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// Gives the running engine's audio the sound device (the default one for
/// null). With none the game plays silently: returns false, logs once.
bool useSoundDevice(const char* deviceName = nullptr);

}  // namespace zk
