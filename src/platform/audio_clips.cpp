#include "platform/audio_clips.h"

#include <cstdlib>
#include <filesystem>

#include "platform/log.h"
#include "platform/wav_file.h"

// The decoder lives in the system's compiled libstb; this include only declares it.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace zk {

namespace fs = std::filesystem;

namespace {

std::shared_ptr<AudioClip> readOgg(const std::string& path, std::string* error) {
    int channels = 0;
    int rate = 0;
    short* decoded = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &decoded);
    if (frames < 0 || !decoded) {
        if (error) *error = "not a readable Ogg Vorbis file";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->channels = channels;
    clip->sampleRate = rate;
    clip->samples.assign(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(decoded);
    if (channels != 1 && channels != 2) {
        if (error) *error = "not mono or stereo";
        return nullptr;
    }
    return clip;
}

fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path findSoundFile(const std::string& folder, const std::string& name) {
    std::error_code ec;
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path file = fs::path(folder) / (name + ext);
        if (fs::is_regular_file(file, ec)) return file;
    }
    return {};
}

}  // namespace

std::shared_ptr<AudioClip> loadSoundFile(const std::string& path, std::string* error) {
    std::string ext = fs::path(path).extension().string();
    if (ext == ".ogg") return readOgg(path, error);
    return readWav(path, error);
}

ClipLibrary::ClipLibrary(std::string folder) : folder_(std::move(folder)) {}

void ClipLibrary::setFolder(std::string folder) {
    folder_ = std::move(folder);
    cache_.clear();
}

std::shared_ptr<const AudioClip> ClipLibrary::get(std::string_view name) {
    std::string key(name);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    std::shared_ptr<AudioClip> clip;
    fs::path file = findSoundFile(folder_, key);
    if (file.empty()) {
        log("No sound file for: " + key + " (in " + folder_ + ")");
    } else {
        std::string why;
        clip = loadSoundFile(file.string(), &why);
        if (clip)
            clip->name = key;
        else
            log("Cannot read sound file " + file.string() + ": " + why);
    }
    cache_.emplace(key, clip);
    return clip;
}

std::string assetFolder() {
    if (const char* env = std::getenv("ZARNOK_ASSETS"); env && *env) return env;
    fs::path here = executableFolder();
    std::error_code ec;
    for (const fs::path& candidate : {here / "assets", here.parent_path() / "assets"})
        if (fs::is_directory(candidate, ec)) return candidate.string();
    return (here / "assets").string();
}

std::string soundFolder() { return (fs::path(assetFolder()) / "sounds").string(); }

ClipLibrary& clips() {
    static ClipLibrary library(soundFolder());
    return library;
}

}  // namespace zk
