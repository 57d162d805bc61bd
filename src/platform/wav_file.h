#pragma once
/// WAV files: 16-bit PCM, mono or stereo, read into clips and written from them.
/// Pure file work with no engine behind it, so the sound generator uses it too.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_source.h"

namespace zk {

/// Reads a 16-bit PCM WAV file, mono or stereo. Null when the file is missing
/// or holds another format; `error` (when given) then says why.
std::shared_ptr<AudioClip> readWav(const std::string& path, std::string* error = nullptr);

/// Writes the clip as a 16-bit PCM WAV file; false when it cannot be written.
bool writeWav(const std::string& path, const AudioClip& clip);

/// Float samples (interleaved, full scale 1) as 16-bit: rounded, clamped at full scale.
AudioClip clipFromFloats(const std::vector<float>& samples, int sampleRate, int channels);

}  // namespace zk
