#pragma once
/// Audio sources and the global listener volume.
///
/// A source keeps its own playback state (playing, position, volume, pitch,
/// loop), advanced on real time by the `AudioMixer` module, so the game and
/// its tests see the same thing with or without a sound card. An
/// `AudioOutput` (the real device, or a recorder) is told every change and
/// makes the sound.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"

namespace zk {

/// A sound: 16-bit samples, interleaved channels. Or, a tenth of the size,
/// its Ogg Vorbis file (`samples` empty): decoded where it is played, whole
/// into the sound device's own buffer (an effect) or a little ahead of where
/// it plays (a music loop, `streamed`).
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;
    std::shared_ptr<const std::vector<uint8_t>> encoded;
    size_t encodedFrames = 0;  ///< the encoded sound's length in frames
    bool streamed = false;

    bool isEncoded() const { return encoded != nullptr; }
    bool streams() const { return encoded && streamed; }
    /// Frames (one sample of each channel) the sound lasts.
    size_t frames() const { return encoded ? encodedFrames : samples.size() / static_cast<size_t>(channels); }
    float lengthSeconds() const {
        const size_t values = encoded ? encodedFrames * static_cast<size_t>(channels) : samples.size();
        return values == 0 ? 0.f : static_cast<float>(values) / static_cast<float>(channels * sampleRate);
    }
};

class AudioSource;

/// Where sources are heard: the device backend implements it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void sourceChanged(AudioSource&) = 0;  ///< play/stop/position/volume/pitch/loop/clip changed
    virtual void sourceGone(AudioSource&) = 0;
    virtual void listenerVolumeChanged(float) = 0;
    /// Stops making sound while nobody is there to hear it (the app in the
    /// background); the sources go on on their own clocks meanwhile.
    virtual void setPaused(bool) {}
    /// The end of a frame: an output that gathers a frame's changes makes them now.
    virtual void flush() {}
};

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    void setClip(std::shared_ptr<const AudioClip> c);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    /// Plays from the current playback position; a playing source starts again from there.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    /// Playback position in seconds.
    float time() const { return time_; }
    void setTime(float seconds);

    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool on);
    bool playOnAwake = false;

    /// How many times play() was called (tests and tools listen with it).
    int playCount() const { return playCount_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// Moves the position on by real seconds (the mixer calls this).
    void advance(float realSeconds);
    /// Output-private handle (e.g. an OpenAL source id).
    unsigned outputHandle = 0;

private:
    void changed();
    std::shared_ptr<const AudioClip> clip_;
    bool playing_ = false;
    float time_ = 0;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    int playCount_ = 0;
    bool registered_ = false;
};

/// The engine module that runs every source on real time and holds the listener volume.
class AudioMixer : public EngineModule {
public:
    ~AudioMixer() override;
    void endFrame(Engine& e) override;

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float v);

    /// The device that makes the sound; null plays silently.
    void setOutput(std::unique_ptr<AudioOutput> out);
    AudioOutput* output() const { return output_.get(); }
    /// Pauses the output (kept for an output handed over later).
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    void add(AudioSource* s);
    void remove(AudioSource* s);
    const std::vector<AudioSource*>& sources() const { return sources_; }

private:
    std::vector<AudioSource*> sources_;
    std::unique_ptr<AudioOutput> output_;
    float listenerVolume_ = 1;
    bool paused_ = false;
};

/// The running engine's mixer, added on first use.
AudioMixer& audio();

}  // namespace zk
