// The game's sounds ship as Ogg Vorbis made by the sound generator: each
// decodes to exactly the length and rate it was synthesised at (a music loop
// a sample longer or shorter would no longer join seamlessly).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "audio_measure.h"
#include "platform/audio_clips.h"

namespace {

namespace fs = std::filesystem;

struct Made {
    std::string name;
    size_t samples = 0;
    int rate = 0;
};

/// What the generator wrote down as it made each sound.
std::vector<Made> madeSounds() {
    std::vector<Made> out;
    std::ifstream in(fs::path(zk::soundFolder()) / "lengths.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Made m;
        if (words >> m.name >> m.samples >> m.rate) out.push_back(m);
    }
    return out;
}

TEST(OggSounds, EverySoundDecodesToTheLengthAndRateItWasMadeAt) {
    const std::vector<Made> made = madeSounds();
    ASSERT_GE(made.size(), 71u) << "lengths.txt in " << zk::soundFolder();
    for (const Made& m : made) {
        const fs::path file = fs::path(zk::soundFolder()) / (m.name + ".ogg");
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_FALSE(fs::exists(fs::path(zk::soundFolder()) / (m.name + ".wav"))) << "a stale WAV would be read first";
        std::string why;
        auto clip = zk::loadSoundFile(file.string(), &why);
        ASSERT_TRUE(clip) << m.name << ": " << why;
        EXPECT_EQ(clip->channels, 1) << m.name;
        EXPECT_EQ(clip->sampleRate, m.rate) << m.name;
        EXPECT_EQ(clip->samples.size(), m.samples) << m.name;
        EXPECT_GT(audio_test::peak(audio_test::floats(*clip)), 0.01f) << m.name << " is not silent";
    }
}

}  // namespace
