// Every sound the game plays is in the build's sound folder, clean and fit
// to ship, and the dome bank's ids hold the right kinds of sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/sound_clips.h"
#include "audio_measure.h"
#include "platform/audio_clips.h"
#include "platform/game_object.h"
#include "platform/headless/headless_engine.h"
#include "platform/log.h"
#include "scenes/dome_fragment.h"
#include "scenes/zarnok_parts.h"

using namespace audio_test;

namespace {

/// The names the game plays through its sound registry.
const char* const kRegistryNames[] = {
    "music0",           "music1",           "music2",           "sound_button_down",  "sound_button_up",
    "sound_pawn_select", "sound_pawn_select2", "sound_pawn_deselect", "sound_pawn_deselect2", "sound_pawn_move1",
    "sound_pawn_move2", "sound_pawn_move3", "sound_pawn_move4", "sound_pawn_move5",   "sound_pawn_move6",
    "sound_pawn_eaten", "sound_reroll",     "sound_fanfare",    "sound_unlock",       "sound_random1",
    "sound_random2",    "sound_pum1",       "sound_pum2",       "sound_pum3",         "sound_pum4",
    "sound_pum5",
};

std::string bankName(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "zuppdrum_%02d", id);
    return name;
}

std::vector<std::string> everyGameSound() {
    std::vector<std::string> names(std::begin(kRegistryNames), std::end(kRegistryNames));
    for (int id = 0; id < zarnok::kDomeSoundCount; ++id) names.push_back(bankName(id));
    return names;
}

bool isMusic(const std::string& name) { return name.rfind("music", 0) == 0; }

std::vector<float> samplesOf(const std::string& name) {
    auto clip = zk::clips().get(name);
    return clip ? floats(*clip) : std::vector<float>{};
}

/// How bright a hit sounds: zero crossings a second over its first 60 ms.
double brightness(const std::string& name) {
    std::vector<float> s = samplesOf(name);
    s.resize(std::min(s.size(), size_t(0.06 * 44100)));
    return frequencyOf(s, 44100);
}

int countSources(const zk::GameObject* o) {
    int n = int(o->getComponents<zk::AudioSource>().size());
    for (const zk::GameObject* c : o->children()) n += countSources(c);
    return n;
}

const float kMinus1dB = std::pow(10.f, -1.f / 20);

}  // namespace

TEST(AudioGameSounds, EverySoundTheGamePlaysHasAClip) {
    for (const std::string& name : everyGameSound()) {
        auto clip = zk::clips().get(name);
        ASSERT_TRUE(clip) << name << " in " << zk::clips().folder();
        EXPECT_GT(clip->lengthSeconds(), 0.05f) << name;
    }
}

TEST(AudioGameSounds, EveryClipIsAudibleUnderMinusOneDbAndFreeOfDc) {
    for (const std::string& name : everyGameSound()) {
        std::vector<float> s = samplesOf(name);
        ASSERT_FALSE(s.empty()) << name;
        double mean = 0;
        for (float x : s) mean += x;
        mean /= double(s.size());
        EXPECT_LT(peak(s), kMinus1dB) << name;
        EXPECT_GT(peak(s), 0.05f) << name;  // above -26 dBFS: nothing is lost under the music
        EXPECT_LT(std::fabs(mean), 0.002) << name;
    }
}

TEST(AudioGameSounds, EffectsAreShortAndStartAndEndAtRest) {
    for (const std::string& name : everyGameSound()) {
        if (isMusic(name)) continue;
        auto clip = zk::clips().get(name);
        ASSERT_TRUE(clip) << name;
        std::vector<float> s = floats(*clip);
        EXPECT_LT(clip->lengthSeconds(), 4.f) << name;
        // A sound that starts or stops away from zero clicks.
        EXPECT_LT(std::fabs(s.front()), 0.002f) << name;
        EXPECT_LT(std::fabs(s.back()), 0.002f) << name;
    }
}

TEST(AudioGameSounds, MusicLoopsRepeatWithoutAJumpOrADipAtTheSeam) {
    for (const char* name : {"music0", "music1", "music2"}) {
        auto clip = zk::clips().get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GE(clip->lengthSeconds(), 20.f) << name;
        EXPECT_LE(clip->lengthSeconds(), 40.f) << name;
        std::vector<float> s = floats(*clip);
        const size_t n = s.size();
        // Across the seam the wave goes on as it does everywhere else: its step
        // and its bend are no bigger than anywhere inside the loop.
        float seamStep = std::fabs(s[0] - s[n - 1]);
        float seamBend = std::fabs(s[0] - 2 * s[n - 1] + s[n - 2]);
        float innerBend = 0;
        for (size_t i = 2; i < n; ++i) innerBend = std::max(innerBend, std::fabs(s[i] - 2 * s[i - 1] + s[i - 2]));
        EXPECT_LE(seamStep, largestStep(s, 1, n)) << name;
        EXPECT_LE(seamBend, innerBend) << name;
        // No fade at either end: the last and first 50 ms play as loud as the loop does.
        const size_t fifty = size_t(clip->sampleRate / 20);
        const double whole = rms(s);
        EXPECT_GT(rms({s.end() - std::ptrdiff_t(fifty), s.end()}), 0.2 * whole) << name;
        EXPECT_GT(rms({s.begin(), s.begin() + std::ptrdiff_t(fifty)}), 0.2 * whole) << name;
    }
}

TEST(AudioGameSounds, TheDomeBankHoldsEachKindAtItsIds) {
    auto ids = [](int from, int to) {
        std::vector<std::string> out;
        for (int id = from; id <= to; ++id) out.push_back(bankName(id));
        return out;
    };
    const auto glassTaps = ids(0, 8), launches = ids(14, 22), boardKnocks = ids(24, 31), hardHits = ids(32, 40),
               cancels = ids(42, 44);
    // The die on the glass rings higher than the die on the board, and a
    // cancelled press is a low thunk under both.
    for (const auto& glass : glassTaps)
        for (const auto& board : boardKnocks) EXPECT_GT(brightness(glass), 2 * brightness(board)) << glass << board;
    for (const auto& thunk : cancels)
        for (const auto& board : boardKnocks) EXPECT_LT(brightness(thunk), brightness(board)) << thunk << board;
    // Hard hits are louder than every soft knock; launches are louder than soft knocks too.
    std::vector<std::string> soft = glassTaps;
    soft.insert(soft.end(), boardKnocks.begin(), boardKnocks.end());
    for (const auto& loudGroup : {hardHits, launches})
        for (const auto& loud : loudGroup)
            for (const auto& quiet : soft) EXPECT_GT(peak(samplesOf(loud)), 1.5f * peak(samplesOf(quiet))) << loud << quiet;
    // Variants of one kind differ, so repeated hits never sound the same.
    for (size_t i = 1; i < glassTaps.size(); ++i) EXPECT_NE(samplesOf(glassTaps[i]), samplesOf(glassTaps[i - 1]));
}

TEST(AudioGameSounds, TheScenesRegistryAndDomeBankFindEveryClipByTheirNames) {
    zk::HeadlessEngine engine;
    zarnok::DomeFragment dome;
    engine.scenes().registerScene("sounds", [&](zk::Scene& s) {
        zarnok::buildSoundRegistry(s);
        dome = zarnok::addDomeFragment(s, {0, 0, 0});
    });
    engine.start("sounds");
    zk::GameObject* registry = zk::find("soundHandler");
    ASSERT_TRUE(registry);
    ASSERT_TRUE(dome.soundBank);
    zk::Log::clear();
    EXPECT_EQ(zarnok::attachClipsByName(registry), countSources(registry));
    EXPECT_EQ(zarnok::attachClipsByName(dome.soundBank), zarnok::kDomeSoundCount);
    EXPECT_FALSE(zk::Log::contains("No sound file"));
}
