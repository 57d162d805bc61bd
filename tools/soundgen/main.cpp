// zarnok-soundgen: synthesises every sound and music loop of the game into a
// folder as mono Ogg Vorbis files, the same bytes on every run. The build
// runs it into build/<name>/assets/sounds.
//
//     zarnok-soundgen [--wav] OUTPUT_FOLDER
//
// --wav writes 16-bit WAV files instead (to listen to the synthesis itself).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ogg_file.h"
#include "platform/wav_file.h"
#include "sounds.h"

namespace {

namespace fs = std::filesystem;

// Vorbis quality: 0.3 keeps the mallets' and bells' attacks clean at a tenth of the WAV's size.
constexpr float kOggQuality = 0.3f;

bool writeSound(const fs::path& folder, const soundgen::Sound& sound, bool loop, bool wav, size_t& bytes) {
    std::vector<float> s = sound.signal.samples;
    for (float& v : s) v = std::clamp(v, -1.f, 1.f);
    const fs::path file = folder / (sound.name + (wav ? ".wav" : ".ogg"));
    // A file of the other kind left by an earlier build would be found first.
    std::error_code ec;
    fs::remove(folder / (sound.name + (wav ? ".ogg" : ".wav")), ec);
    bool ok = false;
    if (wav) {
        zk::AudioClip clip = zk::clipFromFloats(s, sound.signal.rate, 1);
        clip.name = sound.name;
        ok = zk::writeWav(file.string(), clip);
    } else {
        ok = soundgen::writeOgg(file.string(), s, sound.signal.rate, kOggQuality, loop);
    }
    bytes += ok ? static_cast<size_t>(fs::file_size(file, ec)) : 0;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const bool wav = argc == 3 && std::strcmp(argv[1], "--wav") == 0;
    if (argc != 2 && !wav) {
        std::fprintf(stderr, "usage: %s [--wav] OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[argc - 1];
    std::error_code ec;
    fs::create_directories(folder, ec);

    std::vector<soundgen::Sound> sounds = soundgen::makeEffects();
    for (auto& s : soundgen::makeDomeBank()) sounds.push_back(std::move(s));
    const size_t firstLoop = sounds.size();  // the music: every piece of it loops
    for (auto& s : soundgen::makeMusic()) sounds.push_back(std::move(s));

    size_t bytes = 0;
    for (size_t i = 0; i < sounds.size(); ++i) {
        const soundgen::Sound& s = sounds[i];
        if (!writeSound(folder, s, i >= firstLoop, wav, bytes)) {
            std::fprintf(stderr, "zarnok-soundgen: cannot write %s in %s\n", s.name.c_str(), folder.c_str());
            return 1;
        }
    }
    // Each sound's length in samples and its rate, for the tests to hold the
    // decoded files to.
    std::ofstream lengths(folder / "lengths.txt", std::ios::trunc);
    for (const auto& s : sounds) lengths << s.name << ' ' << s.signal.samples.size() << ' ' << s.signal.rate << '\n';
    lengths.close();
    // The list comes last: the build takes it as the sign that every file is there.
    std::ofstream list(folder / "sounds.txt", std::ios::trunc);
    for (const auto& s : sounds) list << s.name << '\n';
    list.close();
    std::printf("zarnok-soundgen: %zu sounds, %.2f MB in %s\n", sounds.size(), static_cast<double>(bytes) / 1e6,
                folder.c_str());
    return list && lengths ? 0 : 1;
}
