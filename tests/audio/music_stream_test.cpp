// The music streams: it is held as its Ogg Vorbis file and decoded a few
// buffers ahead of where it plays. What is heard is what the whole decoded
// sound looped by OpenAL gives: across the loop's seam, after a jump, after
// a stop, and after the frames stalled for longer than the stream had queued.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "audio_loopback.h"
#include "audio_measure.h"
#include "platform/audio_clips.h"
#include "platform/ogg_decoder.h"
#include "platform/openal_stream.h"

using namespace audio_test;

namespace {

const char* const kMusic[] = {"music0", "music1", "music2"};

/// The first index where the two differ, or -1.
long firstDifference(const std::vector<int16_t>& got, const std::vector<int16_t>& whole, size_t wholeFrom) {
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != whole[(wholeFrom + i) % whole.size()]) return long(i);
    return -1;
}

/// The largest difference of two mixes past their first `skip` frames, and
/// whether they are as long.
float largestDifference(const std::vector<float>& a, const std::vector<float>& b, size_t skipFrames) {
    float most = a.size() == b.size() ? 0.f : 1e9f;
    for (size_t i = skipFrames * 2; i < std::min(a.size(), b.size()); ++i) most = std::max(most, std::fabs(a[i] - b[i]));
    return most;
}

/// A place exactly on one of the clip's samples, so a stream and OpenAL's own seek start on the same one.
float onASample(const zk::AudioClip& clip, double seconds) {
    return float(std::floor(seconds * clip.sampleRate) / clip.sampleRate);
}

class MusicLoopback : public AudioLoopback {
protected:
    /// What the speaker plays of `clip`, looped, for `seconds` from `from` seconds in.
    std::vector<float> playFrom(const std::shared_ptr<const zk::AudioClip>& clip, float from, float seconds) {
        speaker->setClip(clip);
        speaker->setLoop(true);
        speaker->setTime(from);
        speaker->play();
        std::vector<float> heard = listen(seconds);
        speaker->stop();
        listen(0.05f);
        return heard;
    }
};

// OpenAL fades a source in over its first milliseconds, not always alike: left out.
constexpr size_t kStartEdge = kRate / 20;

}  // namespace

TEST(MusicStream, EverySoundIsKeptEncodedAndTheMusicStreams) {
    for (const char* name : kMusic) {
        auto clip = zk::clips().get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_TRUE(clip->streams()) << name;
        EXPECT_TRUE(clip->samples.empty()) << name;
        auto whole = zk::decodeWhole(*clip);
        ASSERT_TRUE(whole) << name;
        EXPECT_EQ(whole->frames(), clip->frames()) << name;
        EXPECT_EQ(whole->lengthSeconds(), clip->lengthSeconds()) << name;
        // A tenth or less of what it decodes to.
        EXPECT_LT(clip->encoded->size() * 10, whole->samples.size() * sizeof(int16_t)) << name;
    }
    for (const std::string& name : zk::clips().listedNames()) {
        auto clip = zk::clips().get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_TRUE(clip->isEncoded()) << name;
        EXPECT_EQ(clip->streams(), name.rfind("music", 0) == 0) << name;
        // Its length known without decoding it.
        EXPECT_EQ(zk::decodeWhole(*clip)->frames(), clip->frames()) << name;
    }
}

TEST_F(MusicLoopback, AnEncodedEffectSoundsAsItsDecodedSamples) {
    for (const char* name : {"sound_fanfare", "sound_pum3", "zuppdrum_16", "sound_pawn_eaten"}) {
        auto clip = zk::clips().get(name);
        ASSERT_TRUE(clip && clip->isEncoded() && !clip->streams()) << name;
        auto decoded = zk::decodeWhole(*clip);
        auto play = [&](const std::shared_ptr<const zk::AudioClip>& c) {
            speaker->setClip(c);
            speaker->setLoop(false);
            speaker->play();
            std::vector<float> heard = listen(clip->lengthSeconds() + 0.1f);
            speaker->stop();
            listen(0.05f);
            return heard;
        };
        std::vector<float> fromEncoded = play(clip);
        EXPECT_GT(peak(fromEncoded), 0.02f) << name;
        EXPECT_LT(largestDifference(fromEncoded, play(decoded), kStartEdge), 1e-4f) << name;
    }
}

TEST_F(MusicLoopback, PreloadedEffectsTakeNoNewBufferWhenPlayed) {
    std::vector<std::shared_ptr<const zk::AudioClip>> effects;
    for (const char* name : {"sound_fanfare", "sound_pum3", "music1", "zuppdrum_16"}) effects.push_back(zk::clips().get(name));
    output().preload(effects);
    EXPECT_EQ(output().bufferCount(), 3) << "one each, and none for the streamed music";
    speaker->setClip(effects[1]);
    speaker->play();
    EXPECT_GT(peak(listen(0.3f)), 0.02f);
    EXPECT_EQ(output().bufferCount(), 3);
}

TEST(MusicStream, PiecesDecodedRoundTheLoopAreTheWholeSoundAgainAndAgain) {
    for (const char* name : kMusic) {
        auto clip = zk::clips().get(name);
        ASSERT_TRUE(clip && clip->streams()) << name;
        const std::vector<int16_t> whole = zk::decodeWhole(*clip)->samples;
        auto decoder = zk::OggDecoder::open(clip->encoded);
        ASSERT_TRUE(decoder) << name;
        ASSERT_EQ(decoder->frames(), whole.size()) << name;
        // Pieces of an odd size, two and a half times round.
        std::vector<int16_t> got, piece(4999);
        while (got.size() < whole.size() * 5 / 2) {
            ASSERT_EQ(decoder->read(piece.data(), piece.size(), true), piece.size()) << name;
            got.insert(got.end(), piece.begin(), piece.end());
        }
        EXPECT_EQ(firstDifference(got, whole, 0), -1) << name;
        // From any place, up to the very last sample.
        for (size_t at : {size_t(1), size_t(12345), whole.size() / 2, whole.size() - 1}) {
            ASSERT_TRUE(decoder->seek(at)) << name << " at " << at;
            std::vector<int16_t> after(3000);
            ASSERT_EQ(decoder->read(after.data(), after.size(), true), after.size());
            EXPECT_EQ(firstDifference(after, whole, at), -1) << name << " from " << at;
        }
        // Without the loop it ends at the end.
        ASSERT_TRUE(decoder->seek(whole.size() - 100));
        EXPECT_EQ(decoder->read(piece.data(), piece.size(), false), 100u) << name;
        EXPECT_EQ(decoder->read(piece.data(), piece.size(), false), 0u) << name;
    }
}

TEST_F(MusicLoopback, TheStreamedMusicSoundsAsTheWholeLoopAcrossItsSeam) {
    for (const char* name : kMusic) {
        auto clip = zk::clips().get(name);
        ASSERT_TRUE(clip && clip->streams()) << name;
        auto whole = zk::decodeWhole(*clip);
        // Half a second before the seam, on for longer than the stream queues at once.
        const float from = onASample(*clip, clip->lengthSeconds() - 0.5);
        const float seconds = zk::OpenAlStream::kBuffers * zk::OpenAlStream::kBufferSeconds + 1;
        std::vector<float> streamed = playFrom(clip, from, seconds);
        std::vector<float> looped = playFrom(whole, from, seconds);
        EXPECT_GT(rms(slice(streamed, kRate, 0.5, seconds)), 0.01) << name << " goes on past the seam";
        EXPECT_LT(largestDifference(streamed, looped, kStartEdge), 1e-4f) << name;
    }
}

TEST_F(MusicLoopback, AStreamFollowsAPlaceSetWhilePlayingAndStartsAgainAfterAStop) {
    auto clip = zk::clips().get("music1");
    ASSERT_TRUE(clip && clip->streams());
    auto whole = zk::decodeWhole(*clip);
    const float there = onASample(*clip, 10);
    std::vector<float> jumped = [&] {
        speaker->setClip(clip);
        speaker->setLoop(true);
        speaker->play();
        listen(0.5f);
        speaker->setTime(there);
        std::vector<float> heard = listen(1);
        speaker->stop();
        listen(0.05f);
        return heard;
    }();
    EXPECT_LT(largestDifference(jumped, playFrom(whole, there, 1), kStartEdge), 1e-4f);
    // After a stop, play starts at the beginning.
    std::vector<float> again = playFrom(clip, 0, 1);
    EXPECT_GT(rms(again), 0.01);
    EXPECT_LT(largestDifference(again, playFrom(whole, 0, 1), kStartEdge), 1e-4f);
}

TEST_F(MusicLoopback, MutedMusicStreamsOnAndIsHeardAgainWhereItHasGot) {
    auto clip = zk::clips().get("music0");
    ASSERT_TRUE(clip && clip->streams());
    auto whole = zk::decodeWhole(*clip);
    speaker->setClip(clip);
    speaker->setLoop(true);
    speaker->play();
    listen(0.5f);
    speaker->setVolume(0);
    listen(0.05f);
    EXPECT_LT(peak(listen(4)), 1e-4f);  // longer than the stream queues at once
    speaker->setVolume(1);
    listen(0.05f);
    const float at = speaker->time();
    std::vector<float> heard = listen(1);
    speaker->stop();
    listen(0.05f);
    EXPECT_GT(rms(heard), 0.01);
    EXPECT_LT(largestDifference(heard, playFrom(whole, onASample(*clip, at), 1), kStartEdge), 1e-3f)
        << "the music went on while muted";
}

// A sound device mixes on its own clock: when no frame comes for longer than
// a stream has queued (the machine stalled), the music stops for a moment and
// goes on from where its source has got to.
TEST(AudioDevice, AStreamThatRanDryGoesOnFromItsSourcesPlace) {
    setenv("ALSOFT_DRIVERS", "null", 1);  // a device that plays into nothing, on any machine
    zk::HeadlessEngine engine;
    zk::AudioSource* speaker = nullptr;
    engine.scenes().registerScene("room", [&](zk::Scene& s) {
        speaker = s.createObject("speaker")->addComponent<zk::AudioSource>();
    });
    engine.start("room");
    if (!zk::useSoundDevice()) GTEST_SKIP() << "no sound device, not even OpenAL Soft's null driver";
    auto* device = dynamic_cast<zk::OpenAlOutput*>(zk::audio().output());
    ASSERT_NE(device, nullptr);
    speaker->setClip(zk::clips().get("music1"));
    speaker->setLoop(true);
    speaker->play();
    engine.step();
    ASSERT_EQ(device->voiceCount(), 1);
    engine.runRealSeconds(0.5f);
    EXPECT_EQ(device->streamRestarts(), 0);
    const auto queued = std::chrono::duration<float>(zk::OpenAlStream::kBuffers * zk::OpenAlStream::kBufferSeconds);
    std::this_thread::sleep_for(queued + std::chrono::milliseconds(700));
    engine.step();
    EXPECT_EQ(device->streamRestarts(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    engine.runRealSeconds(0.5f);
    EXPECT_EQ(device->streamRestarts(), 1) << "it plays on";
}
