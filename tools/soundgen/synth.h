#pragma once
// The sound generator's toolkit: a mono signal, additive notes, pitch glides,
// filtered noise, a small reverb and the finishing steps (no DC, no clicks,
// a chosen peak). Everything is deterministic: noise comes from seeded
// generators, never from the clock.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kEffectRate = 44100;
/// Music is soft and mellow: half the rate keeps the loops small.
constexpr int kMusicRate = 22050;
constexpr double kForever = 1e9;  // a decay time that never fades

/// Mono samples, full scale at 1.
struct Signal {
    int rate = kEffectRate;
    std::vector<float> samples;

    explicit Signal(int sampleRate, double seconds = 0);
    size_t index(double seconds) const;
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
    /// Grows (with silence) to hold at least `count` samples.
    void reserveTo(size_t count);
    void mixIn(const Signal& other, size_t at, double gain = 1);
};

/// A small seeded generator (xorshift32).
class Rng {
public:
    /// Nearby seeds give unrelated sequences: the seed is mixed first.
    explicit Rng(uint32_t seed);
    uint32_t next();
    double uniform();                    ///< 0 to 1
    double range(double a, double b);    ///< a to b
    double bipolar() { return range(-1, 1); }

private:
    uint32_t state_;
};

/// One sine of a timbre: frequency ratio to the note, level, decay time constant (s).
struct Partial {
    double ratio;
    double amp;
    double decay;
};

/// An additive instrument.
struct Timbre {
    std::vector<Partial> partials;
    double attack = 0.003;    ///< raised-cosine rise (s)
    double release = 0.06;    ///< raised-cosine fall after the note's gate (s)
    double detuneCents = 0;   ///< each partial doubled, a little sharp and flat
};

double midiHz(double midiNote);

/// Adds a note of `hz` at `start` seconds, held `gate` seconds then released.
void addNote(Signal& out, const Timbre& timbre, double start, double hz, double gate, double amp);

/// A tone whose pitch slides from hz0 towards hz1 (time constant `glide`),
/// with the harmonics of `harmonics` (ratios and levels; decays ignored).
void addGlide(Signal& out, const std::vector<Partial>& harmonics, double start, double hz0, double hz1, double glide,
              double length, double amp, double decay, double attack = 0.002);

/// A burst of noise through a band from lowHz to highHz, rising over
/// `attack` and decaying with time constant `decay`.
void addNoise(Signal& out, Rng& rng, double start, double length, double amp, double lowHz, double highHz,
              double decay, double attack = 0.001);

struct ReverbSettings {
    double room = 0.78;   ///< comb feedback: longer tail when higher (below 1)
    double damp = 0.35;   ///< high frequencies die faster when higher
    double wet = 0.25;    ///< level of the reverb against the dry sound
};
/// Adds reverb in place; the signal grows by `tailSeconds` to hold the tail.
void addReverb(Signal& s, const ReverbSettings& settings, double tailSeconds);
/// Reverb on a loop: the tail of the end runs on into the start.
void addLoopReverb(Signal& loop, const ReverbSettings& settings);

/// A short sound made ready to ship: DC removed, silence after the tail cut,
/// gentle fades at both ends, peak at `peakDb` dBFS.
void finishEffect(Signal& s, double peakDb);
/// Folds everything past `loopSamples` back onto the start, so notes ringing
/// over the loop's end go on at its beginning: the loop repeats seamlessly.
void foldLoop(Signal& s, size_t loopSamples);
/// A loop made ready to ship: DC removed (across the seam), peak at `peakDb` dBFS.
void finishLoop(Signal& loop, double peakDb);

}  // namespace soundgen
