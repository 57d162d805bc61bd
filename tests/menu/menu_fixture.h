#pragma once
// The application as a player opens it: the menu scene first, the game scene
// registered for the hand-over, a driver that presses the buttons through
// the event system.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/gameEngine.h"
#include "game_driver.h"
#include "menu/menuHandler.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/headless/headless_engine.h"
#include "platform/ui.h"
#include "scenes/menu_scene.h"
#include "scenes/zarnok_scene.h"

namespace menu_test {

/// What the store holds before the menu opens: a missing key is nullopt.
struct Store {
    std::optional<std::string> playerColor;
    std::optional<int> tutorialStart;
};

/// One run of the application, from the menu on.
struct MenuApp {
    zk::HeadlessEngine engine{zk::HeadlessOptions{1.f / 60.f, 7, "", false}};
    driver::GameDriver drive{engine};
    zk::Prefs& prefs = engine.prefs();

    MenuApp() {
        zarnok::registerMenuScene(engine.scenes());
        zarnok::registerZarnokScene(engine.scenes());
    }

    void fill(const Store& s) {
        if (s.playerColor) prefs.setString("player_Color", *s.playerColor);
        if (s.tutorialStart) prefs.setInt("tutorialStart", *s.tutorialStart);
    }

    /// A sound stored game: Blue (the player) against Green and Yellow, Blue to move.
    void storeGame() {
        prefs.setInt("tutorialStart", 0);
        prefs.setString("player_Color", "Blue");
        prefs.setString("AI_1", "Green");
        prefs.setString("AI_2", "Yellow");
        prefs.setString("AI_3", "color");
        prefs.setString("AI_difficulty", "easy");
        prefs.setString("pawns_Blue", "1,21,28;1,24,25;0,00,00;2,0,94");
        prefs.setString("pawns_Green", "0,00,00;0,00,00;1,27,01;0,00,00");
        prefs.setString("pawns_Red", "none");
        prefs.setString("pawns_Yellow", "0,0,00;0,0,00;0,0,00;1,20,22");
        prefs.setString("currentColor", "Blue");
    }

    /// Opens the menu on the store as it is and runs its first frame.
    zarnok::menuHandler& open() {
        engine.start("menu");
        engine.step();
        return *menu();
    }

    zarnok::menuHandler* menu() const { return zk::findObjectOfType<zarnok::menuHandler>(); }
    zk::Scene* scene(const std::string& name) { return engine.scenes().scene(name); }
    bool gameLoaded() { return scene("zarnok") != nullptr; }
    /// Runs until the game scene has replaced the menu; false if it did not within `seconds` of game time.
    bool runHandOver(float seconds = 5) {
        return drive.runUntil([&] { return gameLoaded(); }, seconds);
    }

    /// The menu's event system takes presses.
    bool menuInputOn() {
        zk::GameObject* o = engine.scenes().findAny("EventSystem");
        return o && o->getComponent<zk::EventSystem>()->isActiveAndEnabled();
    }
    bool confirmShown() const { return menu()->m_confirmBox->activeInHierarchy(); }
    /// The holder's animator took its entry trigger (it runs and has left the state it waits in).
    static bool entered(const zk::GameObject* holder) {
        auto* a = holder->getComponent<zk::Animator>();
        return a->isActiveAndEnabled() && !a->currentState().empty() && a->currentState() != a->defaultState();
    }
    std::optional<int> tutorialFlag() const {
        if (!prefs.hasKey("tutorialStart")) return std::nullopt;
        return prefs.getInt("tutorialStart");
    }
};

struct MenuTest : ::testing::Test {
    MenuApp app;
};

}  // namespace menu_test
