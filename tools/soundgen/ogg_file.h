#pragma once
// Ogg Vorbis files from the generator's float samples (libvorbis). The same
// samples give the same bytes: the stream's serial number is fixed.
#include <string>
#include <vector>

namespace soundgen {

/// Encodes mono samples (full scale 1) at `rate` with Vorbis quality
/// `quality` (-0.1 .. 1; 0.3 is about 56 kbit/s for 44.1 kHz mono). A loop
/// is marked with the comments LOOPSTART=0 and LOOPLENGTH (its samples), so
/// the game's reader leaves its seam exactly as decoded. False when the file
/// cannot be written or the encoder refuses the settings.
bool writeOgg(const std::string& path, const std::vector<float>& samples, int rate, float quality, bool loop);

}  // namespace soundgen
