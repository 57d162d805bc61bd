#pragma once
/// Records the game's mix headless: an OpenAL loopback device mixed frame by
/// frame, in step with each frame's real time, so a recording is the same
/// every run and takes no longer than the frames themselves.
///
///     zk::HeadlessEngine engine;
///     zk::AudioRecorder* rec = zk::recordAudio();   // null: OpenAL cannot loop back
///     ... run the game ...
///     rec->writeWav("mix.wav");
#include <string>
#include <vector>

#include "platform/engine.h"

namespace zk {

class AudioRecorder : public EngineModule {
public:
    /// At the end of each frame, mixes that frame's real time from the running
    /// engine's loopback output (nothing when the output is not one).
    void endFrame(Engine& e) override;

    /// The mix so far: interleaved stereo, full scale at 1.
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return 2; }  ///< the loopback device mixes stereo
    double seconds() const;
    /// Forgets what was recorded; recording goes on.
    void clear() { samples_.clear(); }
    /// Writes the mix as a 16-bit stereo WAV file.
    bool writeWav(const std::string& path) const;

private:
    friend AudioRecorder* recordAudio(int sampleRate);
    std::vector<float> samples_;
    int sampleRate_ = 44100;
    double owedFrames_ = 0;
};

/// Gives the running engine's audio a loopback output and a recorder that
/// keeps its mix (the engine's one recorder: asked again, it goes on
/// recording from the new output). Null when OpenAL cannot loop back: the
/// game then stays silent, as without a sound card.
AudioRecorder* recordAudio(int sampleRate = 44100);

}  // namespace zk
