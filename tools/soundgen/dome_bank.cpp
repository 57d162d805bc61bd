// The dome's sound bank: the glass dome and the die, as many small variants
// so that repeated hits never sound the same. Ids by kind:
//   0-8   the die tapping the glass softly
//   14-22 the dome springing back as the die launches (a "pop")
//   24-31 the die knocking on the board softly
//   32-40 hard hits: glass and board at once
//   42-44 a cancelled press: a muted thunk
// The ids in between are quiet taps.
#include <cstdio>

#include "instruments.h"
#include "sounds.h"

namespace soundgen {

namespace {

const ReverbSettings kUnderDome{0.6, 0.3, 0.12};

Signal glassTap(Rng& rng) {
    Signal s(kEffectRate);
    addNote(s, glass(rng.range(0.8, 1.25)), 0, rng.range(1900, 2700), 0.3, 1);
    addNoise(s, rng, 0, 0.002, 0.12, 4000, 9000, 0.0008, 0.0003);
    addReverb(s, kUnderDome, 0.2);
    finishEffect(s, rng.range(-13, -11));
    return s;
}

Signal boardKnock(Rng& rng, double peakDb) {
    Signal s(kEffectRate);
    addNote(s, wood(rng.range(1.0, 1.3)), 0, rng.range(260, 420), 0.15, 1);
    addGlide(s, {{1, 1, 0}}, 0, rng.range(130, 150), 100, 0.02, 0.08, 0.5, 0.025, 0.001);
    addNoise(s, rng, 0, 0.003, 0.15, 600, 3000, 0.001, 0.0003);
    finishEffect(s, peakDb);
    return s;
}

Signal launchPop(Rng& rng) {
    Signal s(kEffectRate);
    addGlide(s, {{1, 1, 0}, {2, 0.35, 0}, {3, 0.1, 0}}, 0, rng.range(480, 560), rng.range(160, 185), 0.025, 0.2, 1,
             0.06, 0.0015);
    addNote(s, glass(2.0), 0.005, rng.range(1100, 1500), 0.4, 0.3);  // the dome rings on
    addNoise(s, rng, 0, 0.003, 0.2, 2000, 6000, 0.001, 0.0003);
    addReverb(s, kUnderDome, 0.3);
    finishEffect(s, rng.range(-7, -5));
    return s;
}

Signal hardHit(Rng& rng) {
    Signal s(kEffectRate);
    addNote(s, glass(2.0), 0, rng.range(1500, 2200), 0.4, 0.8);
    addNote(s, wood(1.5), 0, rng.range(200, 300), 0.2, 0.9);
    addGlide(s, {{1, 1, 0}}, 0, 160, 90, 0.03, 0.15, 0.8, 0.05, 0.001);
    addNoise(s, rng, 0, 0.008, 0.4, 1500, 7000, 0.004, 0.0004);
    addReverb(s, kUnderDome, 0.3);
    finishEffect(s, rng.range(-5, -3.5));
    return s;
}

Signal cancelThunk(Rng& rng) {
    Signal s(kEffectRate);
    addGlide(s, {{1, 1, 0}, {2.1, 0.2, 0}}, 0, rng.range(120, 140), 90, 0.03, 0.22, 1, 0.06, 0.002);
    addNoise(s, rng, 0, 0.015, 0.4, 100, 450, 0.008, 0.001);
    finishEffect(s, rng.range(-10, -8));
    return s;
}

}  // namespace

std::vector<Sound> makeDomeBank() {
    std::vector<Sound> out;
    for (int id = 0; id < 45; ++id) {
        Rng rng(5000 + static_cast<uint32_t>(id));
        Signal s = id <= 8                ? glassTap(rng)
                   : id >= 14 && id <= 22 ? launchPop(rng)
                   : id >= 24 && id <= 31 ? boardKnock(rng, rng.range(-13, -11))
                   : id >= 32 && id <= 40 ? hardHit(rng)
                   : id >= 42             ? cancelThunk(rng)
                                          : boardKnock(rng, -16);
        char name[32];
        std::snprintf(name, sizeof name, "zuppdrum_%02d", id);
        out.push_back({name, std::move(s)});
    }
    return out;
}

}  // namespace soundgen
