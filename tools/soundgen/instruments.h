#pragma once
// The generator's instruments: additive timbres shared by the effects, the
// dome bank and the music.
#include "synth.h"

namespace soundgen {

/// A soft wooden bar (marimba-like): round, short.
Timbre mallet();
/// A small bell, a music box's tine.
Timbre bell();
/// A warm electric-piano pluck.
Timbre softKeys();
/// A round bass.
Timbre bass();
/// A mellow horn for the fanfare.
Timbre horn();
/// A slow, breathing pad; `detuneCents` gives it movement.
Timbre pad(double detuneCents = 6);
/// Glass struck lightly (the dome): inharmonic, bright, quick.
Timbre glass(double ring = 1);
/// A knock on wood (the board): dull, very quick.
Timbre wood(double ring = 1);

}  // namespace soundgen
