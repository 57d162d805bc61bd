// The game's sound through OpenAL Soft, recorded headless on a loopback
// device: what the sources say is what is heard.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "audio_loopback.h"
#include "audio_measure.h"
#include "platform/audio_clips.h"
#include "platform/audio_recorder.h"
#include "platform/game_object.h"
#include "platform/headless/headless_engine.h"
#include "platform/log.h"
#include "platform/openal_output.h"
#include "platform/scene.h"
#include "platform/wav_file.h"

using namespace audio_test;

namespace {

// Plays sources through the OpenAL output into a loopback recording and measures the rendered
// samples, since a source's own state can't show what is heard. Most tests set a clip, call play,
// and let listen render a stretch of time; each listen goes on where the last one ended, so the
// order of the calls is the timeline. Peak, rms, frequency or step size of the returned stereo
// samples then decides. The last three tests build a plain headless engine instead and cover no
// output, a device that fails to open, and the null driver.
constexpr float kSilence = 1e-4f;  // -80 dBFS

}  // namespace

TEST_F(AudioLoopback, APlayingSourceIsHeardAndNeverBeyondFullScale) {
    speaker->setClip(toneClip(1, 440, 0.99));
    speaker->play();
    // The recorder counts everything rendered since it began, so its length matches this one
    // listen only while nothing else has been rendered before it.
    std::vector<float> heard = listen(0.5f);
    EXPECT_NEAR(rec->seconds(), 0.5, 0.001);
    EXPECT_GT(peak(heard), 0.3f);
    EXPECT_LE(peak(heard), 1.f);
    // What is heard is the clip's tone.
    EXPECT_NEAR(frequencyOf(channel(slice(heard, kRate, 0.1, 0.5), 2, 0), kRate), 440, 5);
}

// These are the game's real clips, so the test depends on the shipped sound files. The upper bound
// is strict, unlike the one for the test tone: a single sample at full scale fails.
TEST_F(AudioLoopback, EveryGameSoundAloneIsHeardUnderFullScale) {
    for (const char* name : {"music0", "music1", "music2", "sound_fanfare", "sound_pum3", "sound_pawn_eaten",
                             "zuppdrum_33", "zuppdrum_16", "sound_button_up"}) {
        auto clip = zk::clips().get(name);
        ASSERT_TRUE(clip) << name;
        speaker->setClip(clip);
        speaker->play();
        // Music is cut off after two seconds to keep the test short; a shorter effect is heard to
        // its end.
        std::vector<float> heard = listen(std::min(2.f, clip->lengthSeconds()));
        EXPECT_GT(peak(heard), 0.02f) << name;
        EXPECT_LT(peak(heard), 1.f) << name;
        speaker->stop();
    }
}

// Each case silences a looping tone in its own way. Because the clip loops, silence can't simply
// come from the clip having ended.
TEST_F(AudioLoopback, SilentSourcesRenderSilence) {
    const struct {
        const char* what;
        std::function<void(zk::AudioSource*)> make;
        // True when the callback has destroyed the object itself; the loop must then not touch the
        // source pointer again.
        bool destroysIt = false;
    } cases[] = {
        {"never played", [](zk::AudioSource*) {}},
        {"stopped", [this](zk::AudioSource* s) { s->play(); listen(0.1f); s->stop(); }},
        {"volume 0", [](zk::AudioSource* s) { s->setVolume(0); s->play(); }},
        {"volume 0 while playing", [this](zk::AudioSource* s) { s->play(); listen(0.1f); s->setVolume(0); }},
        {"listener volume 0", [](zk::AudioSource* s) { zk::audio().setListenerVolume(0); s->play(); }},
        {"object made inactive", [this](zk::AudioSource* s) { s->play(); listen(0.1f); s->gameObject()->setActive(false); }},
        {"object destroyed", [this](zk::AudioSource* s) { s->play(); listen(0.1f); zk::destroy(s->gameObject()); }, true},
    };
    for (const auto& c : cases) {
        auto* s = scene->createObject(c.what)->addComponent<zk::AudioSource>();
        s->setClip(toneClip(2, 440));
        s->setLoop(true);
        c.make(s);
        listen(0.05f);  // gains glide to their new value over a few milliseconds
        EXPECT_LT(peak(listen(0.3f)), kSilence) << c.what;
        // The listener volume is shared by all cases. Left at 0 by its own case, it would make the
        // later ones pass whatever their sources did.
        zk::audio().setListenerVolume(1);
        // The inactive object is destroyed here too. The short listen that follows lets the
        // removal take effect before the next case starts.
        if (!c.destroysIt) zk::destroy(s->gameObject());
        listen(0.05f);
    }
}

TEST_F(AudioLoopback, SourceAndListenerVolumesScaleTheMix) {
    speaker->setClip(toneClip(2, 440));
    speaker->setLoop(true);
    speaker->play();
    listen(0.05f);
    // Loudness with both volumes at 1 is the reference, and the cases are judged as ratios to it.
    // The check that follows keeps a silent reference from making those ratios meaningless.
    const double full = rms(listen(0.3f));
    ASSERT_GT(full, 0.05);
    const struct {
        float source, listener;
    } cases[] = {{0.5f, 1}, {1, 0.5f}, {0.5f, 0.5f}, {0.9f, 0.45f}};
    // The two volumes multiply: 0.9 at the source and 0.45 at the listener must give 0.405 of the
    // full level, within 0.01. The short listen after each change is thrown away so that the gain
    // glide isn't measured.
    for (const auto& c : cases) {
        speaker->setVolume(c.source);
        zk::audio().setListenerVolume(c.listener);
        listen(0.05f);
        EXPECT_NEAR(rms(listen(0.3f)) / full, c.source * c.listener, 0.01) << c.source << " x " << c.listener;
    }
}

// A pitch of 1.35 turns 441 Hz into 595.35 Hz, with 2 percent or about 12 Hz allowed. The source
// is still playing from the second round on, and the first tenth of a second is left out of each
// measurement.
TEST_F(AudioLoopback, PitchScalesTheFrequency) {
    speaker->setClip(toneClip(2, 441));
    speaker->setLoop(true);
    for (float pitch : {1.f, 1.35f, 1.7f, 0.9f}) {
        speaker->setPitch(pitch);
        speaker->play();
        std::vector<float> left = channel(slice(listen(0.4f), kRate, 0.1, 0.4), 2, 0);
        EXPECT_NEAR(frequencyOf(left, kRate), 441 * pitch, 441 * pitch * 0.02) << pitch;
    }
}

TEST_F(AudioLoopback, PlayStartsAtThePlaybackPosition) {
    // Half a second of silence, then a tone.
    speaker->setClip(toneClip(1, 440, 0.5, 0.5));
    // Skips exactly the silent half second, so the tone must be there at once.
    speaker->setTime(0.5f);
    speaker->play();
    EXPECT_GT(peak(listen(0.1f)), 0.1f);
    speaker->stop();
    speaker->play();  // stop went back to the start
    // After the stop, 0.4 s stays within the leading silence; the next 0.2 s crosses the
    // half-second mark, where the tone begins.
    EXPECT_LT(peak(listen(0.4f)), kSilence);
    EXPECT_GT(peak(listen(0.2f)), 0.1f);
}

TEST_F(AudioLoopback, PlayingAPlayingSourceStartsItAgain) {
    // A short tone, then silence.
    speaker->setClip(toneClip(1, 440, 0.5, 0, 0.2));
    speaker->play();
    // The tone lasts 0.2 s, so the window from 0.5 to 0.7 s is silent although the one-second clip
    // is still playing.
    listen(0.5f);
    EXPECT_LT(peak(listen(0.2f)), kSilence);
    ASSERT_TRUE(speaker->isPlaying());
    // Calling play on a playing source keeps its position, so without this the sound would go on
    // in the silent part of the clip.
    speaker->setTime(0);
    speaker->play();
    EXPECT_GT(peak(listen(0.1f)), 0.1f);
}

TEST_F(AudioLoopback, APositionSetWhilePlayingIsFollowed) {
    speaker->setClip(toneClip(2, 440, 0.5, 1.0));  // silent for the first second
    speaker->play();
    EXPECT_LT(peak(listen(0.3f)), kSilence);
    // No second play follows: the jump from 0.3 s to 1.2 s has to reach the voice that is already
    // sounding.
    speaker->setTime(1.2f);
    EXPECT_GT(peak(listen(0.1f)), 0.1f);
}

TEST_F(AudioLoopback, AClipEndsUnlessItLoops) {
    for (bool loop : {false, true}) {
        speaker->setClip(toneClip(0.3, 440));
        speaker->setLoop(loop);
        speaker->play();
        std::vector<float> heard = listen(1.f);
        EXPECT_GT(peak(slice(heard, kRate, 0, 0.25)), 0.1f) << loop;
        // The clip is 0.3 s long, so the first window lies inside it and this one well after its
        // end. Sound here means that it has looped.
        EXPECT_EQ(peak(slice(heard, kRate, 0.5, 1)) > 0.1f, loop) << loop;
        EXPECT_EQ(speaker->isPlaying(), loop);
        speaker->stop();
    }
}

TEST_F(AudioLoopback, MusicLoopsOnWithoutAClickAtTheSeam) {
    for (const char* name : {"music0", "music1", "music2"}) {
        auto clip = zk::clips().get(name);
        ASSERT_TRUE(clip) << name;
        speaker->setClip(clip);
        speaker->setLoop(true);
        // Starting 0.25 s before the end puts the seam in the middle of the half second that is
        // recorded.
        speaker->setTime(clip->lengthSeconds() - 0.25f);
        speaker->play();
        std::vector<float> left = channel(listen(0.5f), 2, 0);
        // Around the seam (0.25 s in) no step is bigger than elsewhere in the half second.
        const size_t seam = size_t(0.25 * kRate), near = size_t(0.01 * kRate);
        // Compares the 10 ms on either side of the seam with the rest. If the largest step
        // elsewhere is 0.05, a step of up to 0.06 passes here.
        float around = largestStep(left, seam - near, seam + near);
        float elsewhere = std::max(largestStep(left, 0, seam - near), largestStep(left, seam + near, left.size()));
        EXPECT_LE(around, 1.2f * elsewhere) << name;
        // Silence after the seam would also be free of clicks, so the level of the remainder
        // proves that the music continued.
        std::vector<float> after(left.begin() + std::ptrdiff_t(seam + near), left.end());
        EXPECT_GT(rms(after), 0.005) << name;  // and it went on
        speaker->stop();
    }
}

// Voices are taken on play and given back when the object goes, so many idle sources cost nothing.
// Two voices playing the same clip need one buffer between them.
TEST_F(AudioLoopback, OnlySourcesThatPlayTakeAnOpenAlSourceAndClipsShareBuffers) {
    auto clip = toneClip(0.5, 440);
    std::vector<zk::AudioSource*> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(scene->createObject("idle")->addComponent<zk::AudioSource>());
        idle.back()->setClip(clip);
        idle.back()->setVolume(0.5f);
    }
    listen(0.1f);
    EXPECT_EQ(output().voiceCount(), 0);
    idle[3]->play();
    idle[7]->play();
    listen(0.1f);
    EXPECT_EQ(output().voiceCount(), 2);
    EXPECT_EQ(output().bufferCount(), 1);
    zk::destroy(idle[3]->gameObject());
    listen(0.1f);
    EXPECT_EQ(output().voiceCount(), 1);
}

TEST_F(AudioLoopback, SourcesPlayingBeforeTheOutputCameAreHeard) {
    // Takes the output away, so the source starts and runs for six steps with nothing rendering
    // it. Attaching the recorder again must pick the source up in mid-play.
    zk::audio().setOutput(nullptr);
    speaker->setClip(toneClip(2, 440));
    speaker->play();
    engine.step(6);
    ASSERT_EQ(zk::recordAudio(kRate), rec);  // the same recorder goes on
    std::vector<float> heard = listen(0.2f);
    // The samples are interleaved stereo, hence the division by 2 before the rate. The steps
    // without an output must not add to this stretch.
    EXPECT_NEAR(double(heard.size()) / 2 / kRate, 0.2, 0.001);
    EXPECT_GT(peak(heard), 0.1f);
}

TEST_F(AudioLoopback, TheRecordingIsWrittenAsAStereoWav) {
    speaker->setClip(toneClip(1, 440));
    speaker->play();
    listen(0.5f);
    std::string path = (std::filesystem::path(engine.dataDir()) / "mix.wav").string();
    ASSERT_TRUE(rec->writeWav(path));
    auto back = zk::readWav(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->sampleRate, kRate);
    // Both sizes count single values across the two channels, so nothing was lost or added in
    // writing.
    EXPECT_EQ(back->samples.size(), rec->samples().size());
}

TEST(AudioDevice, TheHeadlessEngineIsSilentUntilAskedForSound) {
    zk::HeadlessEngine engine;
    EXPECT_EQ(zk::audio().output(), nullptr);
}

TEST(AudioDevice, WithoutASoundDeviceTheGameGoesOnSilentlyAfterOneLogLine) {
    zk::HeadlessEngine engine;
    zk::AudioSource* src = nullptr;
    engine.scenes().registerScene("room", [&](zk::Scene& s) {
        src = s.createObject("speaker")->addComponent<zk::AudioSource>();
    });
    engine.start("room");
    // From here on the log must hold exactly one line, so whatever the start wrote is cleared
    // first.
    zk::Log::clear();
    EXPECT_FALSE(zk::useSoundDevice("zarnok: no such sound device"));
    EXPECT_EQ(zk::audio().output(), nullptr);
    // The sources keep their own time: the game can still ask what plays.
    src->setClip(toneClip(1, 440));
    // Playing again doesn't rewind: three rounds of 0.25 s add up to 0.75 s, still short of the
    // clip's one second. The repeated plays must not log anything further.
    for (int i = 0; i < 3; ++i) {
        src->play();
        engine.runRealSeconds(0.25f);
    }
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.75f, 0.02f);
    EXPECT_EQ(zk::Log::lines(), std::vector<std::string>{"No sound device: playing silently"});
}

// A sound device mixes on its own thread. A frame's changes reach it together
// at the frame's end, the volume first: a sound started before the volume of
// the same frame was set (the menu plays its music, then applies the stored
// volume) is never heard for a moment at the old volume.
TEST(AudioDevice, AFramesChangesReachTheDeviceAtItsEndTheVolumeFirst) {
    // Has to be set before OpenAL opens a device, as the driver choice is read from the
    // environment.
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
    // One whole frame first, so that nothing from the start is still waiting when the changes
    // below are made.
    engine.step();

    speaker->setClip(toneClip(2, 440, 0.5));
    speaker->setLoop(true);
    speaker->play();
    zk::audio().setListenerVolume(0);
    EXPECT_EQ(device->voiceCount(), 0) << "the sound reached the device before the frame's end";
    // A value no gain can have, so a query that fails can't pass for the expected 1.
    ALfloat gain = -1;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(gain, 1.f) << "the volume reached the device before the frame's end";

    engine.step();  // the frame's end
    ASSERT_EQ(device->voiceCount(), 1);
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.f);
    // Later tests in the same process share this volume.
    zk::audio().setListenerVolume(1);
}
