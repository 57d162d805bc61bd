// Cost of reading the game's sounds: every Ogg Vorbis file of the build's
// sound folder decoded, the effects and the music loops apart (the music is
// most of the samples), and every file read as the game reads it (kept
// encoded: the sound device decodes the effects, the music streams).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio_clips.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> soundFiles(bool music) {
    std::vector<std::string> out;
    std::ifstream list(fs::path(zk::soundFolder()) / "sounds.txt");
    for (std::string name; std::getline(list, name);)
        if (!name.empty() && (name.rfind("music", 0) == 0) == music)
            out.push_back((fs::path(zk::soundFolder()) / (name + ".ogg")).string());
    return out;
}

void decodeAll(benchmark::State& state, bool music, bool keepEncoded) {
    const std::vector<std::string> files = soundFiles(music);
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& f : files)
            if (auto clip = zk::loadSoundFile(f, nullptr, keepEncoded))
                bytes += clip->samples.size() * 2 + (clip->encoded ? clip->encoded->size() : 0);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_DecodeEffects(benchmark::State& state) { decodeAll(state, false, false); }
void BM_DecodeMusic(benchmark::State& state) { decodeAll(state, true, false); }
void BM_ReadEffectsEncoded(benchmark::State& state) { decodeAll(state, false, true); }
void BM_ReadMusicToStream(benchmark::State& state) { decodeAll(state, true, true); }
BENCHMARK(BM_DecodeEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEffectsEncoded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMusicToStream)->Unit(benchmark::kMillisecond);

}  // namespace
