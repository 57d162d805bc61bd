// The menu buttons click through the sound registry: down when their
// animator enters its "pressed" state, up when it leaves it, once each.
#include <gtest/gtest.h>

#include "audio/AnimatorPlaySound.h"
#include "audio/soundHandler.h"
#include "menu_fixture.h"
#include "platform/audio_source.h"
#include "platform/input.h"

using MenuButtonSounds = menu_test::MenuTest;
using zarnok::soundHandler;

namespace {
int played(const char* name) { return soundHandler::getSound(name)->playCount(); }
}  // namespace

TEST_F(MenuButtonSounds, AHeldButtonClicksDownOnceAndUpOnceOnRelease) {
    app.storeGame();  // New game then only asks: the menu stays
    app.open();
    app.engine.runRealSeconds(1);
    const zk::Vec2 at = *zk::EventSystem::screenPointOf(zk::find("button_menuNewGame"));
    zk::pointer().press(at.x, at.y);
    app.engine.step(40);
    EXPECT_EQ(played("sound_button_down"), 1);
    EXPECT_EQ(played("sound_button_up"), 0);
    zk::pointer().release(at.x, at.y);
    app.engine.step(5);
    EXPECT_EQ(played("sound_button_down"), 1);
    EXPECT_EQ(played("sound_button_up"), 1);
    EXPECT_TRUE(app.confirmShown());
}

TEST_F(MenuButtonSounds, OnlyAStateTaggedPressedMakesASound) {
    app.open();
    zk::GameObject* o = app.scene("menu")->createObject("soundProbe");
    auto* a = o->addComponent<zk::Animator>();
    for (const char* tag : {"", "hover", "pressed"}) {
        std::string name = std::string("state_") + tag;
        a->addState(name, tag).addBehaviour<zarnok::AnimatorPlaySound>();
        a->addAnyStateTransition(name).when(name);
    }
    a->advance(0.1f);  // the untagged default state
    for (const char* next : {"state_hover", "state_", "state_pressed", "state_hover", "state_pressed", "state_"}) {
        a->setTrigger(next);
        a->advance(0.1f);
    }
    EXPECT_EQ(played("sound_button_down"), 2);
    EXPECT_EQ(played("sound_button_up"), 2);
}
