#pragma once
/// The clip library: sound files loaded by name from the game's sound folder,
/// once each.
///
/// A clip named `n` is the file `n.wav` (16-bit PCM, mono or stereo) or
/// `n.ogg` (Ogg Vorbis) in the sound folder. The folder is
/// `$ZARNOK_ASSETS/sounds` when that variable is set, otherwise
/// `assets/sounds` next to the executable, or one folder up from it (the build
/// tree keeps `build/<name>/assets` beside `src/`, `tests/` and `tools/`).
/// The build's sound generator writes every sound of the game there.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio_source.h"

namespace zk {

/// Sound files by name, each loaded once and shared.
class ClipLibrary {
public:
    explicit ClipLibrary(std::string folder);

    /// The clip called `name`, or null when there is no readable file for it:
    /// then one log line per name, however often it is asked for.
    std::shared_ptr<const AudioClip> get(std::string_view name);

    const std::string& folder() const { return folder_; }
    /// Looks in another folder from now on; forgets every clip loaded so far.
    void setFolder(std::string folder);

private:
    std::string folder_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache_;  // null: missing, logged
};

/// The game's clip library, over `soundFolder()`; made on first use, lives for the run.
ClipLibrary& clips();

/// The game's assets root: `$ZARNOK_ASSETS`, or `assets` next to the executable or one folder up.
std::string assetFolder();
/// `assetFolder()/sounds`.
std::string soundFolder();

/// Reads a sound file by its extension (.wav or .ogg). Null with `error` set when it cannot.
std::shared_ptr<AudioClip> loadSoundFile(const std::string& path, std::string* error = nullptr);

}  // namespace zk
