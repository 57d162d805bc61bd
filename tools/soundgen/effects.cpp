// The game's named sounds: short, soft and clean, all in C major so that they
// sit on top of the music.
#include <cmath>
#include <string>

#include "instruments.h"
#include "sounds.h"

namespace soundgen {

namespace {

const ReverbSettings kRoom{0.72, 0.4, 0.18};
const ReverbSettings kHall{0.82, 0.35, 0.3};

/// A light, high glimmer under the select and deselect sounds.
Timbre shimmer() {
    Timbre t;
    t.partials = {{1, 1, 0.22}, {2, 0.15, 0.1}};
    t.attack = 0.012;
    t.release = 0.08;
    t.detuneCents = 9;
    return t;
}

Signal buttonClick(double hz, double level, uint32_t seed, double peakDb) {
    Signal s(kEffectRate);
    addNote(s, wood(0.8), 0, hz, 0.15, level);
    Rng rng(seed);
    addNoise(s, rng, 0, 0.005, 0.15, 1500, 5000, 0.0015);
    finishEffect(s, peakDb);
    return s;
}

/// Two bell notes a moment apart.
Signal bellPair(int firstMidi, int secondMidi, double peakDb) {
    Signal s(kEffectRate);
    addNote(s, bell(), 0, midiHz(firstMidi), 0.35, 0.8);
    addNote(s, bell(), 0.07, midiHz(secondMidi), 0.4, 0.9);
    addReverb(s, kRoom, 0.4);
    finishEffect(s, peakDb);
    return s;
}

Signal glimmer(int lowMidi, int highMidi, double peakDb) {
    Signal s(kEffectRate);
    addNote(s, shimmer(), 0, midiHz(lowMidi), 0.2, 0.7);
    addNote(s, shimmer(), 0.04, midiHz(highMidi), 0.2, 0.5);
    addReverb(s, kRoom, 0.3);
    finishEffect(s, peakDb);
    return s;
}

Signal softMallets(int lowMidi, int highMidi, double peakDb) {
    Signal s(kEffectRate);
    addNote(s, mallet(), 0, midiHz(highMidi), 0.25, 0.8);
    addNote(s, mallet(), 0.05, midiHz(lowMidi), 0.25, 0.8);
    finishEffect(s, peakDb);
    return s;
}

/// One step of a walk: a mallet note over a tap on the board.
Signal pawnStep(int midi, uint32_t seed) {
    Signal s(kEffectRate);
    addNote(s, mallet(), 0, midiHz(midi), 0.22, 0.9);
    addNote(s, wood(0.7), 0, midiHz(midi) * 0.5, 0.1, 0.35);
    Rng rng(seed);
    addNoise(s, rng, 0, 0.004, 0.08, 800, 4000, 0.0015);
    addReverb(s, kRoom, 0.25);
    finishEffect(s, -8);
    return s;
}

/// The last step: a rounder knock that settles into a soft C major chord.
Signal pawnLanding() {
    Signal s(kEffectRate);
    addNote(s, wood(1.6), 0, 170, 0.2, 0.8);
    addNote(s, mallet(), 0, midiHz(72), 0.4, 0.8);
    const int chord[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i) addNote(s, bell(), 0.03 + 0.03 * i, midiHz(chord[i]), 0.5, 0.35);
    addReverb(s, kRoom, 0.5);
    finishEffect(s, -5);
    return s;
}

/// Sent home: a friendly slide down, a puff and a little bounce.
Signal pawnEaten() {
    Signal s(kEffectRate);
    const std::vector<Partial> round = {{1, 1, 0}, {2, 0.3, 0}, {3, 0.08, 0}};
    addGlide(s, round, 0, 900, 240, 0.12, 0.45, 0.7, 0.3);
    Rng rng(77);
    addNoise(s, rng, 0.3, 0.25, 0.35, 150, 1200, 0.08, 0.01);
    addGlide(s, round, 0.42, 260, 180, 0.05, 0.22, 0.5, 0.09);
    addReverb(s, kRoom, 0.4);
    finishEffect(s, -4);
    return s;
}

/// Another roll: a quick rising sparkle.
Signal reroll() {
    Signal s(kEffectRate);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) addNote(s, bell(), 0.06 * i, midiHz(notes[i]), 0.3, 0.6 + 0.1 * i);
    addNote(s, shimmer(), 0.18, midiHz(103), 0.3, 0.25);
    addReverb(s, kHall, 0.6);
    finishEffect(s, -5);
    return s;
}

/// The winner's fanfare: a short horn call over a warm chord, bells at the end.
Signal fanfare() {
    Signal s(kEffectRate);
    struct Call {
        double at, gate;
        int midi;
    };
    const Call call[] = {{0, 0.16, 67}, {0.2, 0.16, 72}, {0.4, 0.16, 76}, {0.6, 0.5, 79}, {1.15, 0.14, 76}, {1.3, 1.2, 79}};
    for (const Call& c : call) addNote(s, horn(), c.at, midiHz(c.midi), c.gate, 0.5);
    for (int midi : {48, 60, 64, 67}) addNote(s, horn(), 0.6, midiHz(midi), 1.9, 0.18);
    addGlide(s, {{1, 1, 0}, {2.1, 0.2, 0}}, 0.6, 110, 80, 0.05, 1.0, 0.5, 0.35);  // a soft drum under the chord
    const int sparkle[] = {91, 96, 100, 103};
    for (int i = 0; i < 4; ++i) addNote(s, bell(), 1.35 + 0.08 * i, midiHz(sparkle[i]), 0.8, 0.22);
    addReverb(s, kHall, 1.2);
    finishEffect(s, -2);
    return s;
}

/// A new level unlocked: a climbing arpeggio that opens into a shimmering chord.
Signal unlock() {
    Signal s(kEffectRate);
    const int climb[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) addNote(s, bell(), 0.05 * i, midiHz(climb[i]), 0.3, 0.55);
    Timbre glow = pad(8);
    glow.attack = 0.2;
    glow.release = 0.9;
    for (int midi : {84, 91, 100}) addNote(s, glow, 0.3, midiHz(midi), 1.1, 0.2);
    addReverb(s, kHall, 1.2);
    finishEffect(s, -3);
    return s;
}

/// A light cue of two or three notes (saves, tutorial steps).
Signal cue(std::initializer_list<int> notes, double gap, double peakDb) {
    Signal s(kEffectRate);
    double at = 0;
    for (int midi : notes) {
        addNote(s, mallet(), at, midiHz(midi), 0.25, 0.6);
        addNote(s, bell(), at, midiHz(midi), 0.3, 0.35);
        at += gap;
    }
    addReverb(s, kRoom, 0.5);
    finishEffect(s, peakDb);
    return s;
}

/// A firework: a soft low "pum", a puff of air and a scatter of crackles.
Signal firework(int variant) {
    Signal s(kEffectRate);
    Rng rng(1000 + 17 * static_cast<uint32_t>(variant));
    const double tune = 0.85 + 0.075 * variant;
    addGlide(s, {{1, 1, 0}, {2, 0.2, 0}}, 0, 120 * tune, 48 * tune, 0.08, 0.9, 0.9, 0.28, 0.004);
    addNoise(s, rng, 0, 0.4, 0.6, 60, 700, 0.12, 0.003);
    const int crackles = 18 + 4 * variant;
    for (int i = 0; i < crackles; ++i) {
        double t = 0.15 + 1.1 * std::pow(rng.uniform(), 1.6);
        double level = 0.3 * std::exp(-(t - 0.15) / 0.6) * rng.range(0.5, 1);
        addNoise(s, rng, t, 0.008, level, 2000, 6000, 0.002, 0.0005);
    }
    addReverb(s, kHall, 1.0);
    finishEffect(s, -3);
    return s;
}

}  // namespace

std::vector<Sound> makeEffects() {
    std::vector<Sound> out;
    auto add = [&](std::string name, Signal s) { out.push_back({std::move(name), std::move(s)}); };
    add("sound_button_down", buttonClick(620, 1, 11, -10));
    add("sound_button_up", buttonClick(880, 0.8, 12, -12));
    add("sound_pawn_select", bellPair(79, 86, -6));
    add("sound_pawn_select2", glimmer(91, 98, -12));
    add("sound_pawn_deselect", bellPair(86, 79, -7));
    add("sound_pawn_deselect2", softMallets(62, 67, -12));
    const int steps[] = {72, 74, 76, 79, 81};  // a rising pentatonic walk
    for (int i = 0; i < 5; ++i) add("sound_pawn_move" + std::to_string(i + 1), pawnStep(steps[i], 20 + i));
    add("sound_pawn_move6", pawnLanding());
    add("sound_pawn_eaten", pawnEaten());
    add("sound_reroll", reroll());
    add("sound_fanfare", fanfare());
    add("sound_unlock", unlock());
    add("sound_random1", cue({84, 91}, 0.08, -8));
    add("sound_random2", cue({79, 84, 88}, 0.09, -7));
    for (int i = 1; i <= 5; ++i) add("sound_pum" + std::to_string(i), firework(i));
    return out;
}

}  // namespace soundgen
