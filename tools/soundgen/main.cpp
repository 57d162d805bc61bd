// zarnok-soundgen: synthesises every sound and music loop of the game into a
// folder as 16-bit mono WAV files, the same bytes on every run. The build runs
// it into build/<name>/assets/sounds.
//
//     zarnok-soundgen OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/wav_file.h"
#include "sounds.h"

namespace {

bool writeSound(const std::filesystem::path& folder, const soundgen::Sound& sound, size_t& bytes) {
    zk::AudioClip clip = zk::clipFromFloats(sound.signal.samples, sound.signal.rate, 1);
    clip.name = sound.name;
    bytes += clip.samples.size() * 2 + 44;
    return zk::writeWav((folder / (sound.name + ".wav")).string(), clip);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    std::vector<soundgen::Sound> sounds = soundgen::makeEffects();
    for (auto* more : {soundgen::makeDomeBank, soundgen::makeMusic})
        for (auto& s : more()) sounds.push_back(std::move(s));

    size_t bytes = 0;
    for (const auto& s : sounds) {
        if (!writeSound(folder, s, bytes)) {
            std::fprintf(stderr, "zarnok-soundgen: cannot write %s in %s\n", s.name.c_str(), folder.c_str());
            return 1;
        }
    }
    // The list comes last: the build takes it as the sign that every file is there.
    std::ofstream list(folder / "sounds.txt", std::ios::trunc);
    for (const auto& s : sounds) list << s.name << '\n';
    list.close();
    std::printf("zarnok-soundgen: %zu sounds, %.1f MB in %s\n", sounds.size(), bytes / 1e6, folder.c_str());
    return list ? 0 : 1;
}
