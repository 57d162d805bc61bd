// The clip library and the WAV files behind it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "audio_measure.h"
#include "platform/audio_clips.h"
#include "platform/log.h"
#include "platform/wav_file.h"

namespace fs = std::filesystem;
using audio_test::toneClip;

namespace {

/// A fresh folder of sound files, removed afterwards.
class SoundFolder : public ::testing::Test {
protected:
    // Each test has its own folder, so file names such as x.wav can be reused between tests.
    fs::path dir;
    void SetUp() override {
        // The process id and test name together keep tests that run side by side out of each
        // other's files.
        dir = fs::temp_directory_path() / ("zarnok-clips-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // Tests below count log lines, so lines left by an earlier test must be cleared before the
        // body runs.
        zk::Log::setCapture(true);
        zk::Log::clear();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    void writeBytes(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a test reads it.
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
};

/// A WAV header and data as raw bytes, for files the writer would never make.
std::string rawWav(int format, int channels, int bits, const std::string& extraChunk, const std::string& data) {
    // Writes the low n bytes of v, lowest first, as WAV needs: le(44100, 4) gives 44 ac 00 00 in
    // hex.
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
        return s;
    };
    // The fields add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, the size written before them below.
    // Mono 16-bit gives 88200 bytes a second and 2 a frame.
    std::string fmt = le(uint32_t(format), 2) + le(uint32_t(channels), 2) + le(44100, 4) +
                      le(uint32_t(44100 * channels * bits / 8), 4) + le(uint32_t(channels * bits / 8), 2) +
                      le(uint32_t(bits), 2);
    // The extra chunk goes in as it is, so the caller supplies its header, size and pad byte.
    std::string body = "WAVEfmt " + le(16, 4) + fmt + extraChunk + "data" + le(uint32_t(data.size()), 4) + data;
    // The RIFF size leaves out its own 8 bytes: with no extra chunk and no data the body is 36 and
    // the file 44.
    return "RIFF" + le(uint32_t(body.size()), 4) + body;
}

}  // namespace

using AudioWavFile = SoundFolder;

TEST_F(AudioWavFile, WhatIsWrittenReadsBackTheSameMonoOrStereo) {
    for (int channels : {1, 2}) {
        // The tone has 8820 samples and two more are pushed below, so the 8822 samples make 4411
        // whole frames in stereo.
        zk::AudioClip clip = *toneClip(0.2, 440, 0.9);  // whole stereo frames
        clip.channels = channels;
        // Unlike the tone's own 44100, so a rate that was not carried through the file would show.
        clip.sampleRate = 22050;
        clip.samples.push_back(-32768);  // full scale both ways survives
        clip.samples.push_back(32767);
        ASSERT_TRUE(zk::writeWav(file("x.wav"), clip));
        auto back = zk::readWav(file("x.wav"));
        ASSERT_TRUE(back) << channels;
        EXPECT_EQ(back->channels, channels);
        EXPECT_EQ(back->sampleRate, 22050);
        EXPECT_EQ(back->samples, clip.samples);
    }
}

TEST_F(AudioWavFile, OtherChunksAreSkippedEvenAtOddSizes) {
    // A LIST chunk of 3 bytes is padded to 4: the data chunk follows the pad.
    std::string list = std::string("LIST") + char(3) + '\0' + '\0' + '\0' + "abc" + '\0';
    // The explicit length keeps the zero byte, which would otherwise end the literal. Low byte
    // first, 01 00 is 1 and ff 7f is 32767.
    writeBytes("list.wav", rawWav(1, 1, 16, list, std::string("\x01\x00\xff\x7f", 4)));
    auto clip = zk::readWav(file("list.wav"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{1, 32767}));
}

TEST_F(AudioWavFile, FilesOfAnotherKindAreRefusedWithAReason) {
    // Each WAV row departs in one respect from the mono 16-bit format 1 accepted above. The last
    // is cut at byte 36, right after the format fields, so its data chunk is gone altogether.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not RIFF", "hello, this is not a sound file at all"},
        {"8-bit", rawWav(1, 1, 8, "", "\x80\x80")},
        {"three channels", rawWav(1, 3, 16, "", std::string(6, '\0'))},
        {"floating point", rawWav(3, 1, 16, "", std::string(4, '\0'))},
        {"no data", rawWav(1, 1, 16, "", "").substr(0, 36)},
    };
    for (const auto& c : cases) {
        writeBytes("bad.wav", c.bytes);
        // Fresh for each case, so a reason left by the one before cannot pass for this one's.
        std::string why;
        EXPECT_FALSE(zk::readWav(file("bad.wav"), &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    std::string why;
    EXPECT_FALSE(zk::readWav(file("absent.wav"), &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(AudioWavFile, FloatsBecomeRoundedSamplesClampedAtFullScale) {
    zk::AudioClip clip = zk::clipFromFloats({0.f, 0.5f, -0.5f, 1.f, -1.f, 3.f, -3.f}, 8000, 1);
    // On a scale of 32767, 0.5 comes to 16383.5 and rounds away from zero to 16384. Full scale is
    // symmetric here: -1 and -3 both give -32767, not -32768.
    EXPECT_EQ(clip.samples, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
}

using AudioClips = SoundFolder;

TEST_F(AudioClips, AClipIsLoadedByNameOnceAndShared) {
    ASSERT_TRUE(zk::writeWav(file("sound_pawn_move3.wav"), *toneClip(0.1, 440)));
    zk::ClipLibrary lib(dir.string());
    auto first = lib.get("sound_pawn_move3");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "sound_pawn_move3");
    EXPECT_EQ(first->samples.size(), 4410u);
    fs::remove(file("sound_pawn_move3.wav"));  // loaded already: no second read
    // Compares the pointers, so an equal clip loaded afresh would not pass.
    EXPECT_EQ(lib.get("sound_pawn_move3"), first);
    EXPECT_TRUE(zk::Log::lines().empty());
}

TEST_F(AudioClips, AMissingNameIsLoggedOncePerName) {
    zk::ClipLibrary lib(dir.string());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(lib.get("sound_nothing"));
        EXPECT_FALSE(lib.get("Sound_Nothing"));  // names are exact
    }
    EXPECT_EQ(zk::Log::count("No sound file for: sound_nothing (in " + dir.string() + ")"), 1);
    EXPECT_EQ(zk::Log::count("No sound file for: Sound_Nothing (in " + dir.string() + ")"), 1);
    // Six lookups leave two lines, one for each spelling.
    EXPECT_EQ(zk::Log::lines().size(), 2u);
}

TEST_F(AudioClips, AnUnreadableFileIsLoggedOnceAndGivesNoClip) {
    // The RIFF and WAVE marks are in place but no usable chunk follows, so the file is found and
    // then fails to read.
    writeBytes("broken.wav", "RIFF....WAVEjunk");
    zk::ClipLibrary lib(dir.string());
    EXPECT_FALSE(lib.get("broken"));
    EXPECT_FALSE(lib.get("broken"));
    // Must be an ASSERT, because the next line takes the first element.
    ASSERT_EQ(zk::Log::lines().size(), 1u);
    EXPECT_NE(zk::Log::lines()[0].find("Cannot read sound file"), std::string::npos);
}

TEST_F(AudioClips, AnotherFolderForgetsTheClipsOfTheFirst) {
    fs::create_directories(dir / "b");
    ASSERT_TRUE(zk::writeWav(file("tick.wav"), *toneClip(0.1, 440)));
    ASSERT_TRUE(zk::writeWav((dir / "b" / "tick.wav").string(), *toneClip(0.2, 440)));
    zk::ClipLibrary lib(dir.string());
    // The two files share a name and differ in length, so the sample count tells which folder a
    // clip came from: 4410 here, 8820 after the switch.
    EXPECT_EQ(lib.get("tick")->samples.size(), 4410u);
    lib.setFolder((dir / "b").string());
    EXPECT_EQ(lib.get("tick")->samples.size(), 8820u);
}

TEST_F(AudioClips, TheAssetsFolderFollowsZarnokAssets) {
    const char* before = std::getenv("ZARNOK_ASSETS");
    // Copied before the variable is changed, since the pointer from getenv may not stay valid;
    // afterwards it only tells whether there was a value.
    std::string saved = before ? before : "";
    ::setenv("ZARNOK_ASSETS", dir.c_str(), 1);
    EXPECT_EQ(zk::soundFolder(), (dir / "sounds").string());
    ::unsetenv("ZARNOK_ASSETS");
    // Without it: the build's assets folder, found from the test program.
    EXPECT_TRUE(fs::exists(fs::path(zk::soundFolder()) / "music1.ogg")) << zk::soundFolder();
    // The checks above are EXPECTs, so this is reached even when they fail and later tests see the
    // old setting.
    if (before) ::setenv("ZARNOK_ASSETS", saved.c_str(), 1);
}

TEST_F(AudioClips, AnOggVorbisFileIsReadWhenThereIsNoWav) {
    // tests/audio/data/tone440.ogg: a quarter second of 440 Hz at half scale (made with sox).
    fs::copy_file(fs::path(__FILE__).parent_path() / "data" / "tone440.ogg", dir / "sound_reroll.ogg");
    zk::ClipLibrary lib(dir.string());
    auto clip = lib.get("sound_reroll");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_NEAR(clip->lengthSeconds(), 0.25, 0.01);
    std::vector<float> s = audio_test::floats(*clip);
    EXPECT_NEAR(audio_test::peak(s), 0.5, 0.05);
    // Samples 2205 to 8820 are 0.05 to 0.2 s. In that 0.15 s a 440 Hz sine crosses zero about 132
    // times, and one stray crossing shifts the result by 3.3 Hz, within the tolerance of 5.
    std::vector<float> middle(s.begin() + 2205, s.begin() + 8820);  // past the fades, where vorbis noise crosses zero
    EXPECT_NEAR(audio_test::frequencyOf(middle, 44100), 440, 5);
}

TEST_F(AudioClips, ClipsReadAheadOnAWorkerAreTheSameAsReadOnDemandAndTheirProblemsAreToldOnce) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("tone" + std::to_string(i));
        // Every tone has its own length, so a clip handed out under the wrong name shows in its
        // size.
        ASSERT_TRUE(zk::writeWav(file(names.back() + ".wav"), *toneClip(0.05 + 0.01 * i, 440)));
    }
    names.push_back("sound_nothing");
    // The blank line at the end must not come back as an empty name.
    std::ofstream(file("sounds.txt")) << "tone0\ntone1\n\n";
    zk::ClipLibrary lib(dir.string());
    EXPECT_EQ(lib.listedNames(), (std::vector<std::string>{"tone0", "tone1"}));
    lib.prefetch(names);
    // Asked for while the worker runs: each is read once, by whoever comes first.
    for (int round = 0; round < 2; ++round)
        for (int i = 11; i >= 0; --i) {
            auto clip = lib.get(names[static_cast<size_t>(i)]);
            ASSERT_TRUE(clip) << i;
            // The product is meant to be 2205 + 441 * i, from 2205 to 7056; adding 0.5 keeps a
            // floating-point result just under it from being cut to one less.
            EXPECT_EQ(clip->samples.size(), static_cast<size_t>(44100 * (0.05 + 0.01 * i) + 0.5)) << i;
            EXPECT_EQ(clip, lib.get(names[static_cast<size_t>(i)]));
        }
    EXPECT_TRUE(zk::Log::lines().empty()) << "the worker's problems wait for the game's thread";
    EXPECT_FALSE(lib.get("sound_nothing"));
    EXPECT_FALSE(lib.get("sound_nothing"));
    EXPECT_EQ(zk::Log::count("No sound file for: sound_nothing (in " + dir.string() + ")"), 1);
    // Timing decides how many the worker gets to first, so only the upper bound is fixed: the 12
    // tones and the missing name.
    EXPECT_LE(lib.readAhead(), 13);
}
