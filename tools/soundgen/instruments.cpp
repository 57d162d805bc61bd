/*
 * Describes each instrument as plain data: a partial gives a frequency ratio, an amplitude and a
 * decay time in seconds, and addNote turns them into sound at the pitch it is given. Each call
 * builds a fresh Timbre, so a caller may change the one it receives, as the music does with a
 * pad's attack and release.
 */
#include "instruments.h"

namespace soundgen {

Timbre mallet() {
    Timbre t;
    t.partials = {{1, 1, 0.45}, {3.93, 0.22, 0.07}, {9.2, 0.04, 0.02}};
    t.attack = 0.002;
    t.release = 0.08;
    return t;
}

Timbre bell() {
    Timbre t;
    t.partials = {{1, 1, 0.9}, {2.0, 0.32, 0.45}, {3.0, 0.12, 0.25}, {4.16, 0.1, 0.12}, {5.43, 0.05, 0.07}};
    t.attack = 0.0015;
    t.release = 0.12;
    return t;
}

Timbre softKeys() {
    Timbre t;
    t.partials = {{1, 1, 1.3}, {2, 0.35, 0.5}, {3, 0.1, 0.25}, {4, 0.05, 0.15}};
    t.attack = 0.005;
    t.release = 0.18;
    return t;
}

Timbre bass() {
    Timbre t;
    t.partials = {{1, 1, 1.6}, {2, 0.28, 0.7}, {3, 0.07, 0.35}};
    t.attack = 0.015;
    t.release = 0.15;
    return t;
}

Timbre horn() {
    Timbre t;
    // Higher harmonics are weaker and die sooner: n = 2 gets 1 / 3.4, about 0.29, and 1.5 s.
    for (int n = 1; n <= 7; ++n) t.partials.push_back({double(n), 1.0 / (n * n * 0.8 + 0.2), 3.0 / n});
    t.attack = 0.035;
    t.release = 0.15;
    t.detuneCents = 3;
    return t;
}

Timbre pad(double detuneCents) {
    Timbre t;
    t.partials = {{1, 1, kForever}, {2, 0.22, kForever}, {3, 0.06, kForever}};
    t.attack = 1.5;
    t.release = 2.5;
    t.detuneCents = detuneCents;
    return t;
}

Timbre glass(double ring) {
    Timbre t;
    // `ring` scales the decay times alone; pitch, balance and release stay the same.
    t.partials = {{1, 1, 0.09 * ring}, {2.32, 0.55, 0.06 * ring}, {4.25, 0.3, 0.04 * ring}, {6.63, 0.14, 0.025 * ring}};
    t.attack = 0.0008;
    t.release = 0.03;
    return t;
}

Timbre wood(double ring) {
    Timbre t;
    t.partials = {{1, 1, 0.035 * ring}, {2.43, 0.45, 0.018 * ring}, {4.1, 0.2, 0.01 * ring}};
    t.attack = 0.0008;
    t.release = 0.02;
    return t;
}

}  // namespace soundgen
