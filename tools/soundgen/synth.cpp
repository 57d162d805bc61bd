/*
 * Renders sounds by adding notes, glides and filtered noise into a Signal, whose buffer grows
 * whenever something is placed past its end. One-shot effects then take an optional addReverb,
 * which lengthens them, and finishEffect, which trims and fades them. Loops go through foldLoop,
 * which fixes their length, then addLoopReverb and finishLoop, which keep it and treat the end as
 * running into the start. The finishing step belongs last in both paths because it sets the peak
 * level.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

/// 0 -> 1 along half a cosine: a rise with no corner at either end.
double smoothRise(double x) { return x <= 0 ? 0 : x >= 1 ? 1 : 0.5 - 0.5 * std::cos(std::numbers::pi * x); }

/// Second-order section (the usual cookbook low- and high-pass).
class Biquad {
public:
    static Biquad lowPass(double hz, int rate, double q = 0.7071) { return make(hz, rate, q, false); }
    static Biquad highPass(double hz, int rate, double q = 0.7071) { return make(hz, rate, q, true); }
    double operator()(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    static Biquad make(double hz, int rate, double q, bool high) {
        // Keeps the corner below half the sample rate, where the formulas stop working: at 44100
        // Hz the limit is 19845 Hz.
        hz = std::min(hz, rate * 0.45);
        double w = kTwoPi * hz / rate;
        double c = std::cos(w);
        double alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        Biquad f;
        // Dividing by a0 here saves the filter a division per sample. The high-pass numerators sum
        // to zero, so a constant input dies away.
        f.b0_ = (high ? (1 + c) : (1 - c)) / 2 / a0;
        f.b1_ = (high ? -(1 + c) : (1 - c)) / a0;
        f.b2_ = f.b0_;
        f.a1_ = -2 * c / a0;
        f.a2_ = (1 - alpha) / a0;
        return f;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    // The last two inputs and outputs. Each signal and each stage in a chain needs its own Biquad,
    // or their histories mix.
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Freeverb's damped comb.
class Comb {
public:
    // At least one slot, since the position is taken modulo the size.
    explicit Comb(size_t length) : buffer_(std::max<size_t>(length, 1)) {}
    double operator()(double x, double feedback, double damp) {
        double out = buffer_[at_];
        // A low-pass inside the feedback path: a larger `damp` makes the highs of each echo die
        // sooner. `feedback` must stay below 1 for the echoes to fade.
        store_ = out * (1 - damp) + store_ * damp;
        buffer_[at_] = x + store_ * feedback;
        at_ = (at_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<double> buffer_;
    size_t at_ = 0;
    double store_ = 0;
};

class Allpass {
public:
    explicit Allpass(size_t length) : buffer_(std::max<size_t>(length, 1)) {}
    // Smears the combs' echoes into a denser tail. The old sample must be read before its slot is
    // overwritten, as that gives the delay its full length.
    double operator()(double x) {
        double held = buffer_[at_];
        buffer_[at_] = x + held * 0.5;
        at_ = (at_ + 1) % buffer_.size();
        return held - x;
    }

private:
    std::vector<double> buffer_;
    size_t at_ = 0;
};

/// The reverb's wet signal for `in`.
std::vector<float> reverbWet(const std::vector<float>& in, int rate, const ReverbSettings& r) {
    // The delay lengths below are meant for 44100 Hz; scaling keeps their times at other rates, so
    // 1116 samples become 558 at 22050 Hz.
    const double scale = rate / 44100.0;
    std::vector<Comb> combs;
    for (int d : {1116, 1188, 1277, 1356, 1422, 1491}) combs.emplace_back(static_cast<size_t>(d * scale));
    std::vector<Allpass> allpasses;
    for (int d : {556, 441, 341}) allpasses.emplace_back(static_cast<size_t>(d * scale));
    std::vector<float> wet(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // Scaled down ahead of the combs, whose feedback builds the level up again and whose six
        // outputs are summed.
        double x = in[i] * 0.015;
        double sum = 0;
        for (auto& c : combs) sum += c(x, r.room, r.damp);
        for (auto& a : allpasses) sum = a(sum);
        wet[i] = static_cast<float>(sum * 3 * r.wet);
    }
    return wet;
}

/// Takes out DC with a gentle 20 Hz one-pole high-pass.
void removeDc(std::vector<float>& s, int rate) {
    // How much of the last output is kept, about 0.997 at 44100 Hz. The loop works in place, so it
    // holds the unfiltered input in lastIn.
    const double r = 1 - kTwoPi * 20 / rate;
    double lastIn = 0;
    double lastOut = 0;
    for (float& x : s) {
        double y = x - lastIn + r * lastOut;
        lastIn = x;
        lastOut = y;
        x = static_cast<float>(y);
    }
}

double peakOf(const std::vector<float>& s) {
    double peak = 0;
    for (float x : s) peak = std::max(peak, static_cast<double>(std::fabs(x)));
    return peak;
}

void normalise(std::vector<float>& s, double peakDb) {
    double peak = peakOf(s);
    // Silence has no peak to scale by and stays as it is.
    if (peak <= 0) return;
    double gain = std::pow(10.0, peakDb / 20) / peak;
    for (float& x : s) x = static_cast<float>(x * gain);
}

/// Runs `process` over two copies of a loop and keeps the second: its start
/// then follows the loop's own end, as it does when the loop repeats.
template <class Fn>
void processAcrossSeam(std::vector<float>& loop, Fn&& process) {
    const size_t n = loop.size();
    std::vector<float> twice(loop);
    twice.insert(twice.end(), loop.begin(), loop.end());
    // `process` must leave the length at 2n, because the copy below takes everything from n on.
    // The first copy only warms up the filter or reverb state.
    process(twice);
    std::copy(twice.begin() + static_cast<std::ptrdiff_t>(n), twice.end(), loop.begin());
}

}  // namespace

Signal::Signal(int sampleRate, double seconds)
    : rate(sampleRate), samples(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.f) {}

// Rounds to the nearest sample and treats negative times as 0: 0.0015 s at 44100 Hz is 66.15, so
// 66.
size_t Signal::index(double seconds) const { return static_cast<size_t>(std::lround(std::max(0.0, seconds) * rate)); }

// Only ever grows, filling with silence, so earlier layers are kept.
void Signal::reserveTo(size_t count) {
    if (samples.size() < count) samples.resize(count, 0.f);
}

void Signal::mixIn(const Signal& other, size_t at, double gain) {
    reserveTo(at + other.samples.size());
    for (size_t i = 0; i < other.samples.size(); ++i) samples[at + i] += static_cast<float>(other.samples[i] * gain);
}

Rng::Rng(uint32_t seed) {
    // A murmur-style finaliser: every bit of the seed moves every bit of the state.
    seed ^= seed >> 16;
    seed *= 0x7feb352du;
    seed ^= seed >> 15;
    seed *= 0x846ca68bu;
    seed ^= seed >> 16;
    // An all-zero state would make next() return 0 for ever, so a zero result is replaced.
    state_ = seed ? seed : 0x9e3779b9u;
}

// Xorshift: a nonzero state never becomes zero. Sounds depend on the order of draws, so an extra
// call changes those that follow.
uint32_t Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Rng::uniform() { return next() / 4294967296.0; }
double Rng::range(double a, double b) { return a + (b - a) * uniform(); }

// Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
double midiHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12); }

// Adds one note whose envelope rises over the attack, holds until `gate` and falls over the
// release, so it lasts longer than `gate`. With a gate of 0.35 s and a release of 0.12 s at 44100
// Hz, that is 15435 + 5292 = 20727 samples.
void addNote(Signal& out, const Timbre& timbre, double start, double hz, double gate, double amp) {
    const size_t first = out.index(start);
    const size_t rise = std::max<size_t>(1, out.index(timbre.attack));
    // A gate shorter than the attack is stretched to it, so the release always starts from the
    // full level.
    const size_t held = std::max(rise, out.index(gate));
    const size_t fall = std::max<size_t>(1, out.index(timbre.release));
    const size_t length = held + fall;
    out.reserveTo(first + length);

    std::vector<double> envelope(length);
    for (size_t i = 0; i < length; ++i) {
        double up = smoothRise(static_cast<double>(i) / rise);
        double down = i < held ? 1 : 1 - smoothRise(static_cast<double>(i - held) / fall);
        envelope[i] = up * down;
    }

    // Detuning plays two voices, one above and one below, at half the level each. At 9 cents, 440
    // Hz becomes about 442.3 and 437.7 Hz, which beat slowly against each other.
    const double detune = std::pow(2.0, timbre.detuneCents / 1200);
    const std::vector<double> spreads = timbre.detuneCents > 0 ? std::vector<double>{detune, 1 / detune}
                                                               : std::vector<double>{1};
    for (const Partial& p : timbre.partials) {
        for (double spread : spreads) {
            double f = hz * p.ratio * spread;
            if (f >= out.rate * 0.45) continue;  // nothing above the band: no aliasing
            // A sine by rotation: two multiplies a sample instead of a sin().
            double w = kTwoPi * f / out.rate;
            double cw = std::cos(w);
            double sw = std::sin(w);
            double c = 1;
            double s = 0;
            double level = amp * p.amp / static_cast<double>(spreads.size());
            // The factor per sample that brings the level to 1/e after `decay` seconds. A decay of
            // 0 would silence the partial here, while addGlide ignores that field.
            double fade = std::exp(-1.0 / (p.decay * out.rate));
            for (size_t i = 0; i < length; ++i) {
                out.samples[first + i] += static_cast<float>(level * s * envelope[i]);
                // Held apart because the next line still needs the old cosine.
                double nc = c * cw - s * sw;
                s = s * cw + c * sw;
                c = nc;
                level *= fade;
                if ((i & 1023) == 1023) {  // keep the rotation on the unit circle
                    double norm = 1 / std::sqrt(c * c + s * s);
                    c *= norm;
                    s *= norm;
                }
            }
        }
    }
}

// The pitch moves from hz0 towards hz1 with time constant `glide`: 900 to 240 Hz over 0.12 s has
// reached about 483 Hz after 0.12 s. All harmonics share the one `decay`.
void addGlide(Signal& out, const std::vector<Partial>& harmonics, double start, double hz0, double hz1, double glide,
              double length, double amp, double decay, double attack) {
    const size_t first = out.index(start);
    const size_t count = out.index(length);
    const size_t rise = std::max<size_t>(1, out.index(attack));
    // The last 10 ms fade out, or the whole sound if it is shorter, so that a cut before the decay
    // is over does not click.
    const size_t fall = std::min(count, out.index(0.01));
    out.reserveTo(first + count);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / out.rate;
        double hz = hz1 + (hz0 - hz1) * std::exp(-t / glide);
        double env = amp * smoothRise(static_cast<double>(i) / rise) * std::exp(-t / decay);
        if (i + fall >= count) env *= smoothRise(static_cast<double>(count - i) / fall);
        double v = 0;
        for (const Partial& h : harmonics)
            if (hz * h.ratio < out.rate * 0.45) v += h.amp * std::sin(phase * h.ratio);
        out.samples[first + i] += static_cast<float>(env * v);
        // Summing the phase keeps the wave unbroken while the pitch moves. It is not wrapped at a
        // full turn, since ratios such as 2.1 would then jump.
        phase += kTwoPi * hz / out.rate;
    }
}

void addNoise(Signal& out, Rng& rng, double start, double length, double amp, double lowHz, double highHz,
              double decay, double attack) {
    // The filters ring on a little past the burst: keep their tail too.
    Signal burst(out.rate, length + 0.03);
    const size_t count = burst.index(length);
    const size_t rise = std::max<size_t>(1, burst.index(attack));
    // Two sections in a row double the steepness of each band edge.
    Biquad hp1 = Biquad::highPass(lowHz, out.rate), hp2 = Biquad::highPass(lowHz, out.rate);
    Biquad lp1 = Biquad::lowPass(highHz, out.rate), lp2 = Biquad::lowPass(highHz, out.rate);
    for (size_t i = 0; i < burst.samples.size(); ++i) {
        double t = static_cast<double>(i) / out.rate;
        double env = 0;
        if (i < count) {
            env = amp * smoothRise(static_cast<double>(i) / rise) * std::exp(-t / decay);
            // Fades over the last tenth, whatever the decay: with 1000 samples it starts at 900
            // and is almost silent by 999.
            env *= 1 - smoothRise((static_cast<double>(i) - 0.9 * count) / (0.1 * count + 1));
        }
        double x = env * rng.bipolar();
        burst.samples[i] = static_cast<float>(lp2(lp1(hp2(hp1(x)))));
    }
    out.mixIn(burst, out.index(start));
}

void addReverb(Signal& s, const ReverbSettings& settings, double tailSeconds) {
    // The room for the tail must be added first, as reverbWet returns just as many samples as it
    // gets.
    s.reserveTo(s.samples.size() + s.index(tailSeconds));
    std::vector<float> wet = reverbWet(s.samples, s.rate, settings);
    for (size_t i = 0; i < wet.size(); ++i) s.samples[i] += wet[i];
}

void addLoopReverb(Signal& loop, const ReverbSettings& settings) {
    std::vector<float> wet(loop.samples);
    // The second copy's start carries the ring of the first copy's end, so the reverb flows across
    // the seam and the length stays the same.
    processAcrossSeam(wet, [&](std::vector<float>& twice) { twice = reverbWet(twice, loop.rate, settings); });
    for (size_t i = 0; i < wet.size(); ++i) loop.samples[i] += wet[i];
}

void finishEffect(Signal& s, double peakDb) {
    std::vector<float>& x = s.samples;
    removeDc(x, s.rate);
    // Cut the tail where it falls 54 dB under the peak (inaudible under the
    // game's music), then fade out to zero.
    const double floor = peakOf(x) * std::pow(10.0, -54.0 / 20);
    // With silence the floor is 0 and no sample is below it, so nothing is trimmed.
    size_t end = x.size();
    while (end > 0 && std::fabs(x[end - 1]) < floor) --end;
    x.resize(std::min(x.size(), end + s.index(0.005)));
    // Each fade takes at most a quarter of the sound, so the two never overlap in very short ones.
    const size_t fadeOut = std::min(x.size() / 4, s.index(0.012));
    const size_t fadeIn = std::min(x.size() / 4, s.index(0.0005));
    for (size_t i = 0; i < fadeOut; ++i)
        x[x.size() - 1 - i] *= static_cast<float>(smoothRise(static_cast<double>(i) / fadeOut));
    for (size_t i = 0; i < fadeIn; ++i) x[i] *= static_cast<float>(smoothRise(static_cast<double>(i) / fadeIn));
    // Last, because removing DC and fading can both change the peak.
    normalise(x, peakDb);
}

void foldLoop(Signal& s, size_t loopSamples) {
    // Adds the ring past the end onto the start, wrapping as often as needed: with a loop of 100,
    // sample 250 lands on 50. `loopSamples` must be above 0, as it is the divisor.
    for (size_t i = loopSamples; i < s.samples.size(); ++i) s.samples[i % loopSamples] += s.samples[i];
    s.samples.resize(loopSamples);
}

void finishLoop(Signal& loop, double peakDb) {
    // Filtered across the seam, since a filter starting from rest would leave a step where the
    // loop repeats.
    processAcrossSeam(loop.samples, [&](std::vector<float>& twice) { removeDc(twice, loop.rate); });
    normalise(loop.samples, peakDb);
}

}  // namespace soundgen
