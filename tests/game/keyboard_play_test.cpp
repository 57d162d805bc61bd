// The game played by keys alone, the keys coming as SDL's keyboard events
// through the real window: the set-up's buttons, the dome, the pawn that may
// move and its move, and the settings panel.
#include <SDL2/SDL_events.h>

#include <cstdlib>
#include <memory>

#include "audio/settingsHandler.h"
#include "flow_fixture.h"
#include "game/keyFocus.h"
#include "platform/ui.h"
#include "game/scene_names.h"
#include "platform/sdl/window.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;

namespace {

class KeyboardPlay : public FlowFixture {
protected:
    static void SetUpTestSuite() {
        if (window_ || !whyNot_.empty()) return;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto w = std::make_unique<zk::Window>();
        zk::WindowOptions o;
        o.width = o.height = 64;
        o.hidden = true;
        o.resizable = false;
        o.vsync = false;
        if (w->open(o)) window_ = std::move(w);
        else whyNot_ = w->error();
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no window can be made here: " << whyNot_;
        while (window_->pumpEvents() && SDL_PollEvent(nullptr)) {}
    }

    /// One keyboard event from SDL, read by the window as the game's frame begins.
    void sdlKey(SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(window_->pumpEvents());
        frames(1);
    }
    void tap(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        sdlKey(sym, true, mod);
        sdlKey(sym, false, mod);
    }
    bool waitFor(const std::function<bool()>& done, float seconds = 20) { return drive.runUntil(done, seconds); }
    static std::string focusedName() {
        auto* f = zk::findObjectOfType<zarnok::keyFocus>();
        return f && f->focused() ? f->focused()->gameObject()->name() : "";
    }
    /// Tab until the glow is on the button, then Enter on it, as a player looking at the screen does.
    void chooseByKeys(const std::string& button) {
        for (int i = 0; i < 12 && focusedName() != button; ++i) tap(SDLK_TAB);
        ASSERT_EQ(focusedName(), button);
        ASSERT_TRUE(shown(zk::find("focusGlow")));
        tap(SDLK_RETURN);
    }

    static inline std::unique_ptr<zk::Window> window_;
    static inline std::string whyNot_;
};

}  // namespace

TEST_F(KeyboardPlay, TheSetUpIsAnsweredByTabAndEnter) {
    begin();
    ASSERT_TRUE(waitFor([&] { return shown(g->m_difficultySelectionObj) && !zarnok::keyFocus::reachableButtons().empty(); }));
    chooseByKeys("button_easy");
    ASSERT_TRUE(waitFor([&] { return shown(g->m_colorSelectionObj); }));
    // The first key puts the focus on the panel's middle choice; Shift+Tab then goes back along the row.
    tap(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(focusedName(), "button_green");
    tap(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(focusedName(), "button_blue");
    chooseByKeys("button_red");
    ASSERT_TRUE(waitFor([&] { return shown(g->m_opponentSelectionObj); }));
    chooseByKeys("button_opp2");
    ASSERT_TRUE(waitFor([] { return zk::Log::contains("Selected opponent Amount."); }));
    EXPECT_EQ(zk::prefs().getString("player_Color", ""), "Red");
    EXPECT_EQ(g->m_playerTeamNumber, rules::kRed);
}

TEST_F(KeyboardPlay, AWholeTurnBySpaceTabAndEnter) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node22");  // whatever the roll, this pawn has a move
    g->m_currentTeamNumber = kBlue;
    g->turnHandOver();
    ASSERT_TRUE(waitFor([&] { return dome->canPress; }));

    // Space held sinks the dome; letting go throws the die.
    sdlKey(SDLK_SPACE, true);
    EXPECT_TRUE(dome->moveBottomDown);
    EXPECT_FALSE(g->receivedDiceResultForTests());
    sdlKey(SDLK_SPACE, false);
    EXPECT_FALSE(dome->canPress);
    ASSERT_TRUE(waitFor([&] { return g->isChoosingMove(); }));

    // Tab lifts the first pawn that may move and rings its target.
    EXPECT_EQ(g->m_currentPawn, nullptr);
    tap(SDLK_TAB);
    ASSERT_NE(g->m_currentPawn, nullptr);
    zarnok::pawnHandler& chosen = *g->m_currentPawn->getComponent<zarnok::pawnHandler>();
    EXPECT_TRUE(chosen.isSelected());
    zk::GameObject* target = targeting->targetSpaceOf(g->m_currentPawn);
    ASSERT_NE(target, nullptr);
    const std::string pawnName = g->m_currentPawn->name();

    tap(SDLK_RETURN);
    EXPECT_FALSE(g->isChoosingMove());
    ASSERT_TRUE(waitFor([&] { return !told.moves.empty(); }));
    EXPECT_EQ(told.moves.front().pawn, pawnName);
    EXPECT_EQ(told.moves.front().target, target->name());
    // The turn goes on by itself: to Green, or to Blue again after a six.
    const size_t turnsBefore = told.turns.size();
    ASSERT_TRUE(waitFor([&] { return told.turns.size() > turnsBefore; }));
    EXPECT_EQ(told.turns.back().team, g->diceResult == 6 ? kBlue : kGreen);
}

TEST_F(KeyboardPlay, ArrowsGoRoundThePawnsThatMayMoveAndNoOther) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node22");
    put(kBlue, 1, "node10");
    put(kBlue, 2, "node25");
    playerRolls(2);  // node24, node12 and node27; the pit pawn has no move
    ASSERT_TRUE(g->isChoosingMove());
    zk::GameObject* p0 = pawnObj(kBlue, 0);
    zk::GameObject* p1 = pawnObj(kBlue, 1);
    zk::GameObject* p2 = pawnObj(kBlue, 2);
    const struct {
        SDL_Keycode key;
        Uint16 mod;
        zk::GameObject* selected;
    } steps[] = {{SDLK_RIGHT, KMOD_NONE, p0}, {SDLK_RIGHT, KMOD_NONE, p1}, {SDLK_DOWN, KMOD_NONE, p2},
                 {SDLK_TAB, KMOD_NONE, p0},   {SDLK_LEFT, KMOD_NONE, p2},  {SDLK_UP, KMOD_NONE, p1},
                 {SDLK_TAB, KMOD_SHIFT, p0},  {SDLK_TAB, KMOD_SHIFT, p2}};
    for (const auto& step : steps) {
        tap(step.key, step.mod);
        EXPECT_EQ(g->m_currentPawn, step.selected) << "after key " << step.key;
        int selectedCount = 0;
        for (int i = 0; i < 4; ++i) selectedCount += pawn(kBlue, i).isSelected() ? 1 : 0;
        EXPECT_EQ(selectedCount, 1);
    }
    EXPECT_TRUE(told.moves.empty());
}

TEST_F(KeyboardPlay, EscapeOpensAndClosesTheSettingsWhereTheButtonCould) {
    startQuiet();
    playAs(kBlue, {kGreen});
    g->m_currentTeamNumber = kBlue;
    g->turnHandOver();
    auto* settings = zk::findObjectOfType<zarnok::settingsHandler>();
    ASSERT_TRUE(waitFor([&] { return dome->canPress && shown(settings->m_settingsButton); }));
    const float speed = zk::time().timeScale;
    tap(SDLK_ESCAPE);
    ASSERT_TRUE(shown(settings->m_settingsBG));
    EXPECT_EQ(zk::time().timeScale, 0.f);
    // Meanwhile Space is the panel's, not the dome's.
    tap(SDLK_SPACE);
    EXPECT_TRUE(dome->canPress);
    EXPECT_FALSE(dome->moveBottomDown);
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(shown(settings->m_settingsBG));
    EXPECT_EQ(zk::time().timeScale, speed);
    // With the settings button hidden (as during the set-up), Escape opens nothing.
    settings->m_settingsButton->setActive(false);
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(shown(settings->m_settingsBG));
}

TEST_F(KeyboardPlay, TheVolumeSliderTakesTheFocusAndTheArrowsMoveIt) {
    startQuiet();
    playAs(kBlue, {kGreen});
    g->m_currentTeamNumber = kBlue;
    g->turnHandOver();
    auto* settings = zk::findObjectOfType<zarnok::settingsHandler>();
    ASSERT_TRUE(waitFor([&] { return dome->canPress && shown(settings->m_settingsButton); }));
    tap(SDLK_ESCAPE);
    ASSERT_TRUE(shown(settings->m_settingsBG));
    auto* focus = zk::findObjectOfType<zarnok::keyFocus>();
    auto* slider = zk::find(zarnok::names::kVolumeSlider)->getComponent<zk::Slider>();
    for (int i = 0; i < 16 && focus->focusedControl() != slider; ++i) tap(SDLK_TAB);
    ASSERT_EQ(focus->focusedControl(), slider) << "Tab never reached the volume";
    ASSERT_TRUE(shown(zk::find("focusGlow")));
    const float before = slider->value();
    tap(SDLK_LEFT);
    tap(SDLK_LEFT);
    EXPECT_NEAR(slider->value(), std::max(0.f, before - 0.2f), 1e-4f);
    EXPECT_NEAR(settings->m_vol, slider->value(), 1e-6f) << "the game's volume follows the slider";
    EXPECT_EQ(focus->focusedControl(), slider) << "the arrows slide rather than move on";
    tap(SDLK_RIGHT);
    EXPECT_NEAR(slider->value(), std::max(0.f, before - 0.2f) + 0.1f, 1e-4f);
    tap(SDLK_RETURN);
    EXPECT_TRUE(shown(settings->m_settingsBG)) << "Enter on the slider presses nothing";
    tap(SDLK_TAB);
    EXPECT_NE(focus->focusedControl(), slider);
}

TEST_F(KeyboardPlay, AGameControllerPlaysAsTheKeys) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node22");
    put(kBlue, 1, "node10");
    playerRolls(2);
    auto button = [&](Uint8 b) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.button = b;
            e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            ASSERT_TRUE(window_->pumpEvents());
            frames(1);
        }
    };
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(g->m_currentPawn, pawnObj(kBlue, 0));
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(g->m_currentPawn, pawnObj(kBlue, 1));
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(g->m_currentPawn, pawnObj(kBlue, 0));
    button(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(waitFor([&] { return !told.moves.empty(); }));
    EXPECT_EQ(told.moves.front().target, "node24");
}

// The pawn moved last turn stays the game's current pawn, put down: Tab lifts it again.
TEST_F(KeyboardPlay, TabLiftsThePawnThatMovedLastTurnAgain) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node22");
    g->m_currentPawn = pawnObj(kBlue, 0);  // as its last move left it
    playerRolls(3);
    ASSERT_TRUE(g->isChoosingMove());
    ASSERT_FALSE(pawn(kBlue, 0).isSelected());
    tap(SDLK_TAB);
    EXPECT_TRUE(pawn(kBlue, 0).isSelected());
    tap(SDLK_RETURN);
    ASSERT_TRUE(waitFor([&] { return !told.moves.empty(); }));
    EXPECT_EQ(told.moves.back().target, "node25");
}
