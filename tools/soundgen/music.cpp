// The music: three seamless loops in C major, calm and unhurried.
//   music0: the ambient layer under both tunes: a breathing drone on C with
//           slow pentatonic tones, which sits under every chord of either tune
//   music1: the game's tune, 4/4 at 90 beats a minute, 12 bars (32 s)
//   music2: the menu's tune, a gentle 3/4 at 90 beats a minute, 12 bars (24 s)
// Each loop is rendered with every note's full ring and the ring past the
// loop's end folded back onto its start, so the loop repeats without a seam.
#include <array>
#include <vector>

#include "instruments.h"
#include "sounds.h"

namespace soundgen {

namespace {

struct Chord {
    int bass;                  ///< root, low
    std::array<int, 4> tones;  ///< root, third, fifth, octave in the middle register
};

const Chord kC{36, {60, 64, 67, 72}};
const Chord kAm{45, {57, 60, 64, 69}};
const Chord kF{41, {53, 57, 60, 65}};
const Chord kG{43, {55, 59, 62, 67}};
const Chord kEm{40, {52, 55, 59, 64}};
const Chord kDm{38, {50, 53, 57, 62}};

struct MelodyNote {
    double beat;  ///< within the bar
    int midi;
    double beats;
};
using Bar = std::vector<MelodyNote>;

/// Places notes by beats on a signal, each a little louder or softer like a player's.
class Score {
public:
    Score(double bpm, uint32_t seed) : beat_(60 / bpm), rng_(seed), out_(kMusicRate) {}
    void note(const Timbre& t, double atBeat, int midi, double beats, double amp) {
        addNote(out_, t, atBeat * beat_, midiHz(midi), beats * beat_, amp * rng_.range(0.9, 1.1));
    }
    /// The loop of `beats` beats with the given reverb, peak at `peakDb`.
    Signal finish(double beats, const ReverbSettings& reverb, double peakDb) {
        foldLoop(out_, out_.index(beats * beat_));
        addLoopReverb(out_, reverb);
        finishLoop(out_, peakDb);
        return std::move(out_);
    }

private:
    double beat_;
    Rng rng_;
    Signal out_;
};

Signal ambientLayer() {
    Score score(60, 300);  // one beat a second: the score reads in seconds
    Timbre drone = pad(4);
    drone.attack = 3;
    drone.release = 4;
    for (int at : {0, 8, 16}) {
        score.note(drone, at, 36, 8, 0.25);
        score.note(drone, at, 43, 8, 0.2);
        score.note(drone, at + 4, 48, 8, 0.12);
    }
    Timbre air = pad(7);
    air.attack = 1.5;
    air.release = 3.5;
    const int drift[] = {64, 67, 74, 72, 69, 67, 76, 74};  // E G D C A G E D: fits every chord of both tunes
    for (int i = 0; i < 8; ++i) score.note(air, 3 * i, drift[i], 3, 0.12);
    const int twinkle[] = {84, 91, 86, 93};
    for (int i = 0; i < 4; ++i) score.note(bell(), 5 + 6 * i, twinkle[i], 1, 0.05);
    return score.finish(24, {0.85, 0.5, 0.5}, -5);
}

Signal gameTune() {
    const Chord chords[12] = {kC, kAm, kF, kG, kC, kEm, kF, kG, kAm, kF, kDm, kG};
    const Bar melody[12] = {
        {{0, 76, 1.5}, {1.5, 79, 0.5}, {2, 81, 1}, {3, 79, 1}},
        {{0, 76, 2}, {2, 72, 1}, {3, 74, 1}},
        {{0, 72, 1.5}, {1.5, 69, 0.5}, {2, 72, 1}, {3, 74, 1}},
        {{0, 74, 3}},
        {{0, 76, 1}, {1, 79, 1}, {2, 84, 1.5}, {3.5, 83, 0.5}},
        {{0, 79, 2}, {2, 76, 2}},
        {{0, 81, 1}, {1, 79, 1}, {2, 77, 1}, {3, 76, 1}},
        {{0, 74, 2}, {2, 67, 2}},
        {{0, 72, 1}, {1, 76, 1}, {2, 81, 2}},
        {{0, 79, 1}, {1, 77, 1}, {2, 76, 1}, {3, 72, 1}},
        {{0, 74, 1.5}, {1.5, 76, 0.5}, {2, 77, 2}},
        {{0, 76, 1}, {1, 74, 1}, {2, 71, 2}},
    };
    Score score(90, 100);
    Timbre warm = pad(5);
    warm.attack = 0.8;
    warm.release = 1.5;
    const int arp[8] = {0, 2, 1, 2, 3, 2, 1, 2};
    for (int bar = 0; bar < 12; ++bar) {
        const double at = 4.0 * bar;
        const Chord& c = chords[bar];
        score.note(bass(), at, c.bass, 1.8, 0.45);
        score.note(bass(), at + 2, c.bass + 7, 1.8, 0.35);
        for (int i = 0; i < 8; ++i)
            score.note(softKeys(), at + 0.5 * i, c.tones[arp[i]], 0.4, i % 2 ? 0.09 : 0.13);
        for (int i = 0; i < 3; ++i) score.note(warm, at, c.tones[i], 4, 0.05);
        for (const MelodyNote& n : melody[bar]) {
            score.note(bell(), at + n.beat, n.midi, n.beats * 0.9, 0.42);
            score.note(mallet(), at + n.beat, n.midi - 12, n.beats * 0.9, 0.12);
        }
    }
    return score.finish(48, {0.8, 0.4, 0.3}, -6);
}

Signal menuTune() {
    const Chord chords[12] = {kAm, kF, kC, kG, kAm, kF, kC, kG, kF, kG, kC, kG};
    const Bar melody[12] = {
        {{0, 76, 2}, {2, 81, 1}},
        {{0, 79, 1}, {1, 77, 1}, {2, 72, 1}},
        {{0, 76, 2}, {2, 79, 1}},
        {{0, 74, 3}},
        {{0, 76, 1}, {1, 81, 1}, {2, 83, 1}},
        {{0, 84, 2}, {2, 81, 1}},
        {{0, 79, 1}, {1, 76, 1}, {2, 72, 1}},
        {{0, 74, 2}, {2, 71, 1}},
        {{0, 69, 1}, {1, 72, 1}, {2, 77, 1}},
        {{0, 74, 1}, {1, 79, 1}, {2, 83, 1}},
        {{0, 84, 2}, {2, 79, 1}},
        {{0, 74, 2}, {2, 71, 1}},
    };
    Score score(90, 200);
    for (int bar = 0; bar < 12; ++bar) {
        const double at = 3.0 * bar;
        const Chord& c = chords[bar];
        score.note(bass(), at, c.bass, 0.9, 0.45);
        for (int beat : {1, 2})
            for (int i = 0; i < 3; ++i) score.note(softKeys(), at + beat, c.tones[i], 0.6, 0.08);
        for (const MelodyNote& n : melody[bar]) score.note(bell(), at + n.beat, n.midi, n.beats * 0.9, 0.5);
        if (bar % 2 == 1) score.note(bell(), at + 2.5, c.tones[2] + 24, 0.5, 0.12);  // a music box's sparkle
    }
    return score.finish(36, {0.8, 0.4, 0.3}, -6);
}

}  // namespace

std::vector<Sound> makeMusic() {
    std::vector<Sound> out;
    out.push_back({"music0", ambientLayer()});
    out.push_back({"music1", gameTune()});
    out.push_back({"music2", menuTune()});
    return out;
}

}  // namespace soundgen
