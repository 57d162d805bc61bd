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
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio_source.h"

namespace zk {

/// Sound files by name, each loaded once and shared, kept encoded: the sound
/// device decodes an effect into its own buffer (so the samples are held once,
/// and not at all without a sound card) and streams the long music loops.
///
/// Reading the files takes a few milliseconds, so the app has them read
/// ahead on a worker thread from its first moment (prefetch); a clip asked
/// for before the worker got to it is read at once on the asking thread, one
/// the worker is reading is waited for. (Decoding the effects takes 60-90 ms:
/// the desktop game has its sound device do that on the thread that opens it.)
class ClipLibrary {
public:
    explicit ClipLibrary(std::string folder);
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    /// The clip called `name`, or null when there is no readable file for it:
    /// then one log line per name, however often it is asked for.
    std::shared_ptr<const AudioClip> get(std::string_view name);

    /// Starts reading these clips, in order, on a worker thread.
    void prefetch(std::vector<std::string> names);
    /// The names of the folder's list (sounds.txt, one a line, written by the build).
    std::vector<std::string> listedNames() const;
    /// How many clips the worker read (tests and measurements).
    int readAhead() const;
    /// The samples and encoded files of every clip read so far, in bytes.
    size_t bytes() const;

    const std::string& folder() const { return folder_; }
    /// Looks in another folder from now on; forgets every clip loaded so far.
    void setFolder(std::string folder);

private:
    /// Reads a clip; what went wrong goes to `problem` (logged by the game's thread).
    std::shared_ptr<AudioClip> read(const std::string& name, std::string& problem) const;
    void work(std::stop_token stop, std::vector<std::string> names);

    std::string folder_;
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache_;  // null: missing, logged
    std::unordered_set<std::string> reading_;  // being read by someone now
    std::unordered_map<std::string, std::string> unsaid_;  // the worker's log lines, not told yet
    int readAhead_ = 0;
    std::jthread worker_;  // last: joined before the rest goes
};

/// The game's clip library, over `soundFolder()`; made on first use, lives for the run.
ClipLibrary& clips();

/// The game's assets root: `$ZARNOK_ASSETS`, or `assets` next to the executable or one folder up.
std::string assetFolder();
/// `assetFolder()/sounds`.
std::string soundFolder();

/// Reads a sound file by its extension (.wav or .ogg). Null with `error` set
/// when it cannot. With `keepEncoded` an Ogg file is kept as it is, to be
/// decoded where it plays (`AudioClip::isEncoded()`), and a music loop (marked
/// LOOPSTART) of 5 s or more streams; otherwise it is decoded whole.
std::shared_ptr<AudioClip> loadSoundFile(const std::string& path, std::string* error = nullptr,
                                         bool keepEncoded = false);
/// A clip's samples decoded whole: a copy of one in memory, the decoded file
/// of an encoded one (exactly what `loadSoundFile` would have decoded). Null
/// when the encoded file does not decode.
std::shared_ptr<AudioClip> decodeWhole(const AudioClip& clip);

}  // namespace zk
