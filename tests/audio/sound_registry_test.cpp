// The named sound registry and the dome sound bank.
#include <gtest/gtest.h>

#include "audio/soundHandler.h"
#include "audio/soundPlayerZuppdrum.h"
#include "platform/headless/headless_engine.h"
#include "platform/log.h"

using namespace zk;
using zarnok::soundHandler;
using zarnok::soundPlayerZuppdrum;

namespace {

// Checks how sounds are looked up by name in the registry, or by number in the dome bank, and then
// started, changed and restarted. The clips are silent and run at 1000 samples a second, so 2
// seconds are 2000 zeros; only the state of the sources is read, not sound. The registry tests
// call static functions and then look at the children by position to see which source was
// affected. A second scene brings a rival registry to show which of the two stays.
std::shared_ptr<AudioClip> clipOf(float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = 1000;
    c->samples.assign(static_cast<size_t>(seconds * 1000), 0);
    return c;
}

// The registry component is added last, when all the children already have their sources and
// clips.
GameObject* addRegistry(Scene& s, const std::vector<std::string>& names) {
    GameObject* reg = s.createObject("soundHandler");
    for (auto& n : names) s.createObject(n, reg)->addComponent<AudioSource>()->setClip(clipOf(2));
    reg->addComponent<soundHandler>();
    return reg;
}

// The menu's children keep the order of the list: music0 is 0, the firework sound 1, the pawn
// sound 2, and the two equal names 3 and 4. The name "other" exists only in the second scene, so
// finding it would mean the later registry had taken over.
struct RegistryTest : ::testing::Test {
    HeadlessEngine engine;
    GameObject* reg = nullptr;
    void SetUp() override {
        engine.scenes().registerScene("menu", [this](Scene& s) {
            reg = addRegistry(s, {"music0", "sound_pum1", "sound_pawn_eaten", "dup", "dup"});
        });
        engine.scenes().registerScene("zarnok", [](Scene& s) { addRegistry(s, {"music0", "other"}); });
        engine.start("menu");
    }
    AudioSource* child(int i) const { return reg->child(i)->getComponent<AudioSource>(); }
};

}  // namespace

TEST_F(RegistryTest, DuplicateNamesActOnTheLaterChild) {
    soundHandler::playSound("dup", 0);
    soundHandler::setVolume("dup", 0.25f);
    EXPECT_FALSE(child(3)->isPlaying());
    EXPECT_TRUE(child(4)->isPlaying());
    EXPECT_EQ(child(4)->volume(), 0.25f);
    EXPECT_EQ(child(3)->volume(), 1.0f);
}

TEST_F(RegistryTest, NamesAreCaseSensitiveAndAMissingNameOnlyLogs) {
    for (auto op : {0, 1, 2, 3}) {
        // Cleared for each operation, so the one message counted belongs to that call alone.
        Log::clear();
        switch (op) {
            case 0: soundHandler::playSound("Music0", 0); break;
            case 1: soundHandler::stopSound("Music0"); break;
            case 2: soundHandler::setVolume("Music0", 0); break;
            case 3: soundHandler::setPitch("Music0", 2); break;
        }
        EXPECT_EQ(Log::count("No sound found with: Music0"), 1) << op;
    }
    EXPECT_FALSE(child(0)->isPlaying());
    EXPECT_EQ(child(0)->pitch(), 1.0f);
}

TEST_F(RegistryTest, FireworkNamesGetARandomPitchOthersKeepTheirs) {
    child(2)->setPitch(1.5f);
    // Both start outside the expected range on the far side, so the first play replaces them.
    float lo = 2, hi = 0;
    for (int i = 0; i < 500; ++i) {
        soundHandler::playSound("sound_pum1", 0);
        lo = std::min(lo, child(1)->pitch());
        hi = std::max(hi, child(1)->pitch());
        soundHandler::playSound("sound_pawn_eaten", 0);
    }
    // The outer bounds hold for each play. The inner two show that the pitch really spreads: with
    // an even draw over 0.9 to 1.3, 500 plays practically can't miss the lowest or highest 0.05.
    EXPECT_GE(lo, 0.9f);
    EXPECT_LE(hi, 1.3f);
    EXPECT_LT(lo, 0.95f);
    EXPECT_GT(hi, 1.25f);
    EXPECT_EQ(child(2)->pitch(), 1.5f);
}

TEST_F(RegistryTest, PlayingAPlayingSoundStartsItAgainFromTheGivenPoint) {
    soundHandler::playSound("music0", 0);
    engine.runRealSeconds(1);
    EXPECT_GT(child(0)->time(), 0.9f);
    soundHandler::playSound("music0", 0);
    EXPECT_TRUE(child(0)->isPlaying());
    // Read before any time passes, so the position is exactly the given start.
    EXPECT_EQ(child(0)->time(), 0);
    EXPECT_EQ(child(0)->playCount(), 2);
}

TEST_F(RegistryTest, SoundsPlayOnRealTimeEvenWhenGameTimeStops) {
    time().timeScale = 0;
    soundHandler::playSound("music0", 0);
    engine.runRealSeconds(2.5f);
    EXPECT_FALSE(child(0)->isPlaying());  // a 2 s clip, not looping, has ended
}

TEST_F(RegistryTest, TheFirstRegistryOutlivesSceneChangesAndALaterOneRemovesItself) {
    GameObject* first = soundHandler::instance;
    ASSERT_EQ(first, reg);
    engine.scenes().loadScene("zarnok");
    engine.step(2);
    EXPECT_EQ(soundHandler::instance, first);
    EXPECT_EQ(find("soundHandler"), first);  // the newcomer is gone
    // A second registry left behind would add itself and its two children and make this 9.
    EXPECT_EQ(findWithTag("Untagged").size(), 6u);  // the registry and its five children only
    EXPECT_NE(soundHandler::getSound("music0"), nullptr);
    EXPECT_EQ(soundHandler::getSound("other"), nullptr);
    soundHandler::playSound("music0", 0);
    EXPECT_TRUE(child(0)->isPlaying());
}

// Ids are given parent first, then each child with its own children: bank 0, a 1, a1 2, b 3. The
// inactive object gets no number, so b is 3 and not 4.
TEST(DomeSoundBank, IdsFollowDepthFirstOrderOfActiveSourcesAndRestart) {
    HeadlessEngine engine;
    std::vector<AudioSource*> made;
    engine.scenes().registerScene("zarnok", [&](Scene& s) {
        GameObject* bank = s.createObject("bank");
        made.push_back(bank->addComponent<AudioSource>());
        GameObject* a = s.createObject("a", bank);
        made.push_back(a->addComponent<AudioSource>());
        made.push_back(s.createObject("a1", a)->addComponent<AudioSource>());
        GameObject* off = s.createObject("off", bank);
        off->addComponent<AudioSource>();
        off->setActive(false);
        made.push_back(s.createObject("b", bank)->addComponent<AudioSource>());
        for (auto* m : made) m->setClip(clipOf(1));
        bank->addComponent<soundPlayerZuppdrum>();
    });
    engine.start("zarnok");
    ASSERT_EQ(soundPlayerZuppdrum::m_audios, made);
    soundPlayerZuppdrum::play(3);
    engine.runRealSeconds(0.5f);
    soundPlayerZuppdrum::play(3);
    EXPECT_EQ(made[3]->time(), 0);
    EXPECT_EQ(made[3]->playCount(), 2);
    Log::clear();
    // An id beyond the list starts nothing and is only logged.
    soundPlayerZuppdrum::play(99);
    EXPECT_TRUE(Log::contains("No dome sound with id 99"));
}
