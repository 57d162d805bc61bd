#include "platform/audio_recorder.h"

#include <cmath>

#include "platform/audio_source.h"
#include "platform/openal_output.h"
#include "platform/wav_file.h"

namespace zk {

void AudioRecorder::endFrame(Engine& e) {
    auto* mixer = e.module<AudioMixer>();
    auto* out = mixer ? dynamic_cast<OpenAlOutput*>(mixer->output()) : nullptr;
    if (!out || !out->isLoopback()) return;
    // Whole frames only; the fraction is owed to the next frame, so the
    // recording never drifts from the engine's clock.
    owedFrames_ += e.time().unscaledDeltaTime * sampleRate_;
    double whole = std::floor(owedFrames_);
    owedFrames_ -= whole;
    out->renderInto(samples_, static_cast<int>(whole));
}

double AudioRecorder::seconds() const {
    return static_cast<double>(samples_.size()) / (channels() * static_cast<double>(sampleRate_));
}

bool AudioRecorder::writeWav(const std::string& path) const {
    return zk::writeWav(path, clipFromFloats(samples_, sampleRate_, channels()));
}

AudioRecorder* recordAudio(int sampleRate) {
    auto out = OpenAlOutput::openLoopback(sampleRate);
    if (!out) return nullptr;
    audio().setOutput(std::move(out));
    // One recorder per engine: two would each take every other frame of the mix.
    auto* rec = engine().module<AudioRecorder>();
    if (!rec) rec = engine().addModule(std::make_unique<AudioRecorder>());
    rec->sampleRate_ = sampleRate;
    rec->owedFrames_ = 0;
    return rec;
}

}  // namespace zk
