/*
 * Finds sound files, reads them into clips and keeps the results by name for the game and one
 * worker thread. mutex_ guards the cache, the names being read and the unsaid log lines, but files
 * are read without it so that the other thread is not held up. Whoever reads a name first puts it
 * in reading_, then stores the result and wakes the waiters. read uses folder_ without the lock,
 * so the worker must be joined before the folder changes.
 */
#include "platform/audio_clips.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/ogg_decoder.h"
#include "platform/wav_file.h"


namespace zk {

namespace fs = std::filesystem;

namespace {

/// Vorbis spreads a little noise over the first and last samples of a sound
/// that starts and ends at rest, enough to click; a ramp over a third of a
/// millisecond takes it away. A loop (marked LOOPSTART) keeps its seam as decoded.
void rampEdges(AudioClip& clip) {
    const size_t frames = clip.samples.size() / static_cast<size_t>(clip.channels);
    // At 44100 Hz this is 14 frames. Half the clip is the limit, so the two ramps cannot overlap,
    // and a clip of one frame or none is left as it is.
    const size_t ramp = std::min(static_cast<size_t>(std::max(clip.sampleRate / 3000, 1)), frames / 2);
    for (size_t f = 0; f < ramp; ++f) {
        const float g = static_cast<float>(f) / static_cast<float>(ramp);
        for (size_t c = 0; c < static_cast<size_t>(clip.channels); ++c) {
            int16_t& a = clip.samples[f * static_cast<size_t>(clip.channels) + c];
            // The mirrored frame gets the same gain, so the first and the last frame both become
            // 0.
            int16_t& b = clip.samples[(frames - 1 - f) * static_cast<size_t>(clip.channels) + c];
            a = static_cast<int16_t>(static_cast<float>(a) * g);
            b = static_cast<int16_t>(static_cast<float>(b) * g);
        }
    }
}

/// A music loop this long or longer is streamed as it plays.
constexpr size_t kStreamFromSeconds = 5;

std::shared_ptr<const std::vector<uint8_t>> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    // An empty file gives an empty vector; null means that the file did not open.
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
    return bytes;
}

std::shared_ptr<AudioClip> decodeAll(OggDecoder& d) {
    auto clip = std::make_shared<AudioClip>();
    clip->channels = d.channels();
    clip->sampleRate = d.sampleRate();
    const auto ch = static_cast<size_t>(d.channels());
    clip->samples.resize(d.frames() * ch);
    const size_t got = d.read(clip->samples.data(), d.frames(), false);
    // Trimmed to the frames really decoded, so a file that yields fewer than it announces gets no
    // silent tail.
    clip->samples.resize(got * ch);
    return clip;
}

std::shared_ptr<AudioClip> readOgg(const std::string& path, std::string* error, bool keepEncoded) {
    std::shared_ptr<const std::vector<uint8_t>> file = readBytes(path);
    std::unique_ptr<OggDecoder> d = OggDecoder::open(file);
    if (!d) {
        if (error) *error = "not a readable Ogg Vorbis file";
        return nullptr;
    }
    if (d->channels() != 1 && d->channels() != 2) {
        if (error) *error = "not mono or stereo";
        return nullptr;
    }
    const bool loop = d->marksLoop();
    if (keepEncoded) {
        auto clip = std::make_shared<AudioClip>();
        clip->channels = d->channels();
        clip->sampleRate = d->sampleRate();
        clip->encodedFrames = d->frames();
        clip->encoded = std::move(file);
        // At 44100 Hz a loop streams from 220500 frames on; a long sound without the loop mark
        // does not.
        clip->streamed = loop && d->frames() >= kStreamFromSeconds * static_cast<size_t>(d->sampleRate());
        return clip;
    }
    std::shared_ptr<AudioClip> clip = decodeAll(*d);
    if (!loop) rampEdges(*clip);
    return clip;
}

// The link exists on Linux; where it cannot be read, the working directory stands in.
fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path findSoundFile(const std::string& folder, const std::string& name) {
    std::error_code ec;
    // The order matters: where both files exist, the .wav is taken.
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path file = fs::path(folder) / (name + ext);
        if (fs::is_regular_file(file, ec)) return file;
    }
    return {};
}

}  // namespace

std::shared_ptr<AudioClip> loadSoundFile(const std::string& path, std::string* error, bool keepEncoded) {
    std::string ext = fs::path(path).extension().string();
    // Any other extension goes to the WAV reader, where keepEncoded has no effect. The comparison
    // is case-sensitive.
    if (ext == ".ogg") return readOgg(path, error, keepEncoded);
    return readWav(path, error);
}

std::shared_ptr<AudioClip> decodeWhole(const AudioClip& clip) {
    if (!clip.isEncoded()) return std::make_shared<AudioClip>(clip);
    std::unique_ptr<OggDecoder> d = OggDecoder::open(clip.encoded);
    if (!d) return nullptr;
    std::shared_ptr<AudioClip> whole = decodeAll(*d);
    // The same edge treatment as in readOgg; the two must change together for both ways of
    // decoding to give equal samples.
    if (!d->marksLoop()) rampEdges(*whole);
    whole->name = clip.name;
    return whole;
}

ClipLibrary::ClipLibrary(std::string folder) : folder_(std::move(folder)) {}

ClipLibrary::~ClipLibrary() {
    // The worker looks at the stop request between files, so this waits for one file at most.
    worker_.request_stop();
    if (worker_.joinable()) worker_.join();
}

void ClipLibrary::setFolder(std::string folder) {
    worker_.request_stop();
    // Joined before the lock is taken: the worker needs mutex_ to finish its file, and joining
    // while holding it would deadlock.
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
    cache_.clear();
    unsaid_.clear();
}

std::shared_ptr<AudioClip> ClipLibrary::read(const std::string& name, std::string& problem) const {
    std::shared_ptr<AudioClip> clip;
    fs::path file = findSoundFile(folder_, name);
    if (file.empty()) {
        problem = "No sound file for: " + name + " (in " + folder_ + ")";
        return clip;
    }
    std::string why;
    clip = loadSoundFile(file.string(), &why, true);
    if (clip)
        clip->name = name;
    else
        problem = "Cannot read sound file " + file.string() + ": " + why;
    return clip;
}

std::shared_ptr<const AudioClip> ClipLibrary::get(std::string_view name) {
    std::string key(name);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !reading_.count(key); });  // the worker is on it: it is nearly done
    if (auto it = cache_.find(key); it != cache_.end()) {
        // What the worker found wrong is told here, on the game's thread.
        if (auto u = unsaid_.find(key); u != unsaid_.end()) {
            log(u->second);
            unsaid_.erase(u);
        }
        return it->second;
    }
    // Claimed before the lock is released, so another thread asking for this name waits instead of
    // reading the file twice.
    reading_.insert(key);
    lock.unlock();
    std::string problem;
    std::shared_ptr<const AudioClip> clip = read(key, problem);
    if (!problem.empty()) log(problem);
    lock.lock();
    reading_.erase(key);
    // A null result is stored too, which keeps a missing file from being searched for and logged
    // again. It goes in under the same lock that ends the claim, so a waiter finds it.
    cache_.emplace(key, clip);
    // Waiters may be after different names, so they are all woken to check their own.
    changed_.notify_all();
    return clip;
}

void ClipLibrary::work(std::stop_token stop, std::vector<std::string> names) {
    for (const std::string& name : names) {
        if (stop.stop_requested()) return;
        {
            std::lock_guard lock(mutex_);
            // Skips what get has already read or is reading now.
            if (cache_.count(name) || reading_.count(name)) continue;
            reading_.insert(name);
        }
        std::string problem;
        std::shared_ptr<const AudioClip> clip = read(name, problem);
        std::lock_guard lock(mutex_);
        // Kept for get to log when the name is asked for.
        if (!problem.empty()) unsaid_.emplace(name, problem);
        reading_.erase(name);
        cache_.emplace(name, clip);
        ++readAhead_;
        changed_.notify_all();
    }
}

void ClipLibrary::prefetch(std::vector<std::string> names) {
    worker_.request_stop();
    // Assigning to worker_ would join the old thread too, but after the new one had started. Names
    // the old one had not reached are dropped; clips it read stay cached.
    if (worker_.joinable()) worker_.join();
    worker_ = std::jthread([this, names = std::move(names)](std::stop_token stop) { work(stop, names); });
}

std::vector<std::string> ClipLibrary::listedNames() const {
    std::vector<std::string> out;
    // A missing list reads as no lines and gives an empty result.
    std::ifstream list(fs::path(folder_) / "sounds.txt");
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

size_t ClipLibrary::bytes() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& [name, clip] : cache_)
        if (clip) n += clip->samples.size() * sizeof(int16_t) + (clip->encoded ? clip->encoded->size() : 0);
    return n;
}

int ClipLibrary::readAhead() const {
    // The count includes names without a readable file and carries on across setFolder.
    std::lock_guard lock(mutex_);
    return readAhead_;
}

std::string assetFolder() {
    // A variable that is set but empty counts as not set; a set one is used without checking that
    // the folder exists.
    if (const char* env = std::getenv("ZARNOK_ASSETS"); env && *env) return env;
    fs::path here = executableFolder();
    std::error_code ec;
    for (const fs::path& candidate : {here / "assets", here.parent_path() / "assets"})
        if (fs::is_directory(candidate, ec)) return candidate.string();
    // With neither folder present the first choice is still returned, so the log line for a
    // missing sound names a place to look.
    return (here / "assets").string();
}

std::string soundFolder() { return (fs::path(assetFolder()) / "sounds").string(); }

ClipLibrary& clips() {
    // The folder is settled at the first call; a later change of the variable has no effect on it.
    static ClipLibrary library(soundFolder());
    return library;
}

}  // namespace zk
