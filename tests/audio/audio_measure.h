#pragma once
// Measuring sound in tests: levels of float mixes and 16-bit clips, and
// small test clips made on the spot.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio_clips.h"
#include "platform/audio_source.h"

namespace audio_test {

inline float peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

inline double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

/// One channel of an interleaved mix.
inline std::vector<float> channel(const std::vector<float>& mix, int channels, int which) {
    std::vector<float> out;
    for (size_t i = size_t(which); i < mix.size(); i += size_t(channels)) out.push_back(mix[i]);
    return out;
}

/// The frames from `from` to `to` seconds of an interleaved stereo mix.
inline std::vector<float> slice(const std::vector<float>& mix, int rate, double from, double to) {
    auto at = [&](double t) { return std::min(mix.size(), size_t(t * rate) * 2); };
    return {mix.begin() + std::ptrdiff_t(at(from)), mix.begin() + std::ptrdiff_t(at(to))};
}

/// A 16-bit clip as floats, full scale at 1 (an encoded one decoded whole).
inline std::vector<float> floats(const zk::AudioClip& clip) {
    std::shared_ptr<zk::AudioClip> whole = clip.isEncoded() ? zk::decodeWhole(clip) : nullptr;
    const std::vector<int16_t>& samples = whole ? whole->samples : clip.samples;
    std::vector<float> out;
    out.reserve(samples.size());
    for (int16_t s : samples) out.push_back(float(s) / 32768.f);
    return out;
}

/// A mono clip: `toneSeconds` of a sine from `toneFrom` seconds, silence elsewhere.
inline std::shared_ptr<zk::AudioClip> toneClip(double seconds, double hz, double amp = 0.5, double toneFrom = 0,
                                               double toneSeconds = 1e9, int rate = 44100) {
    auto clip = std::make_shared<zk::AudioClip>();
    clip->name = "test tone";
    clip->sampleRate = rate;
    size_t n = size_t(seconds * rate);
    clip->samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        bool on = t >= toneFrom && t < toneFrom + toneSeconds;
        double v = on ? amp * std::sin(2 * std::numbers::pi * hz * (t - toneFrom)) : 0;
        clip->samples[i] = int16_t(std::lround(v * 32767));
    }
    return clip;
}

/// Zero crossings per second of a signal: twice its frequency for a sine.
inline double frequencyOf(const std::vector<float>& s, int rate) {
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings / 2.0 / (double(s.size()) / rate);
}

/// The largest step between neighbouring samples from `from` to `to` (indices).
inline float largestStep(const std::vector<float>& s, size_t from, size_t to) {
    float step = 0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, s.size()); ++i)
        step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

}  // namespace audio_test
