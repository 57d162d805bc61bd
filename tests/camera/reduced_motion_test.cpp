// Reduced motion, switched on in the store or wished for by the system: the
// camera rests on its spot without sway, its moves are short, the fireworks
// come less often and the board does not turn under the winner; the turns
// keep their timing and the game its course.
#include <gtest/gtest.h>

#include "audio/settingsHandler.h"
#include "effects/startPumpum.h"
#include "game/flow_fixture.h"
#include "game/accessSettings.h"
#include "game/store_keys.h"
#include "platform/system_preferences.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;

namespace {

enum class Wish { Off, Switch, System, SwitchOffOverSystem };

struct MotionCase {
    const char* name;
    Wish wish;
    bool reduced;
};

class ReducedMotion : public FlowFixture, public ::testing::WithParamInterface<MotionCase> {
protected:
    void SetUp() override {
        zk::systemPreferences().reducedMotion = GetParam().wish == Wish::System || GetParam().wish == Wish::SwitchOffOverSystem;
        if (GetParam().wish == Wish::Switch) engine.prefs().setInt(zarnok::settings_keys::kReducedMotion, 1);
        if (GetParam().wish == Wish::SwitchOffOverSystem) engine.prefs().setInt(zarnok::settings_keys::kReducedMotion, 0);
        startQuiet();
    }
    void TearDown() override { zk::systemPreferences().reducedMotion = false; }
    bool reduced() const { return GetParam().reduced; }
};

// Two spaces' walk in game seconds, as full motion walks them.
constexpr double kWalkOfTwoSpaces = 1.35;

const MotionCase kCases[] = {
    {"Off", Wish::Off, false},
    {"Switched", Wish::Switch, true},
    {"SystemWish", Wish::System, true},
    {"SwitchedOffOverTheSystemWish", Wish::SwitchOffOverSystem, false},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Wishes, ReducedMotion, ::testing::ValuesIn(kCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_P(ReducedMotion, TheCameraSwaysOnlyWithFullMotion) {
    EXPECT_EQ(zarnok::reducedMotion(), reduced());
    director->alignCamera(6, {0, 0, 0}, 0.5f);
    auto* sway = director->m_camPosTarget->getComponent<zarnok::MovingDecal>();
    const zk::Vec3 spot = director->m_camSpot[6]->position();
    float farthest = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        frames(1);
        farthest = std::max(farthest, glm::length(director->m_camPosTarget->position() - spot));
    }
    if (reduced()) {
        EXPECT_LT(farthest, 1e-4f);
        EXPECT_EQ(sway->target, spot);
    } else {
        EXPECT_GT(farthest, 0.05f);
    }
}

TEST_P(ReducedMotion, ACameraMoveEndsWithinASecondOnlyWithReducedMotion) {
    const zk::Vec3 look{1.5f, 0, -2};
    director->alignCamera(3, look, 2.f);
    engine.runGameSeconds(1.f);
    const float left = glm::length(director->m_targetFollower->position() - look);
    if (reduced()) EXPECT_LT(left, 1e-4f);
    else EXPECT_GT(left, 0.1f);
}

TEST_P(ReducedMotion, FewerFireworksAndNoTurningBoardForTheWinner) {
    zk::GameObject* win = g->winContent;
    auto* launcher = win->getComponent<zarnok::startPumpum>();
    launcher->toggleFireworks(true);
    int bursts = 0;
    const double end = zk::time().time + 60;
    while (zk::time().time < end) {
        const size_t before = win->children().size();
        frames(1);
        if (win->children().size() > before) ++bursts;
    }
    // A whole celebration fits in the minute either way; reduced motion's is the shorter.
    EXPECT_EQ(bursts, reduced() ? zarnok::startPumpum::kCalmBursts : zarnok::startPumpum::kBursts);
    zk::startRoutine(director, director->winnerCam());
    engine.runGameSeconds(2.f);
    EXPECT_EQ(director->winRotation, !reduced());
}

TEST_P(ReducedMotion, AMoveAndTheTurnChangeKeepTheirTiming) {
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node22");
    playerRolls(2);
    ASSERT_TRUE(click("pBlue1"));
    const double clicked = zk::time().time;
    ASSERT_TRUE(click("node24"));
    zarnok::pawnHandler& walker = pawn(kBlue, 0);
    ASSERT_TRUE(drive.runUntil([&] { return walker.m_currentNode == spaceObj("node24"); }, 10));
    const double arrived = zk::time().time;
    ASSERT_TRUE(drive.runUntil([&] { return !told.turns.empty() && told.turns.back().team == kGreen; }, 10));
    const double frame = 2.0 / 60;  // a frame at the default speed
    EXPECT_NEAR(arrived - clicked, kWalkOfTwoSpaces, frame);
    EXPECT_NEAR(told.turns.back().at - arrived, 2.5, frame);
}

namespace {
struct AccessSwitches : GameFixture {};
}  // namespace

// The settings panel's two switches: a store that never had them keeps
// without them; a press stores the switch at once and its label says it.
TEST_F(AccessSwitches, EachPressStoresTheSwitchAndItsLabelSaysIt) {
    startGame();
    engine.runGameSeconds(4);
    zk::Prefs& prefs = engine.prefs();
    EXPECT_FALSE(prefs.hasKey(zarnok::settings_keys::kReducedMotion));
    EXPECT_FALSE(prefs.hasKey(zarnok::settings_keys::kLargerText));
    auto* settings = zk::findObjectOfType<zarnok::settingsHandler>();
    settings->openSettings();
    engine.step();
    auto label = [](const char* button) {
        return zk::find(button)->child(0)->getComponent<zk::Text>()->text;
    };
    const struct {
        const char* button;
        const char* key;
        const char* on;
        const char* off;
    } switches[] = {{"button_reducedMotion", zarnok::settings_keys::kReducedMotion, "Reduced motion: on", "Reduced motion: off"},
                    {"button_largerText", zarnok::settings_keys::kLargerText, "Larger text: on", "Larger text: off"}};
    for (const auto& sw : switches) {
        EXPECT_EQ(label(sw.button), sw.off);
        ASSERT_TRUE(drive.ui(sw.button));
        EXPECT_EQ(prefs.getInt(sw.key, -1), 1);
        EXPECT_EQ(label(sw.button), sw.on);
        ASSERT_TRUE(drive.ui(sw.button));
        EXPECT_EQ(prefs.getInt(sw.key, -1), 0);
        EXPECT_EQ(label(sw.button), sw.off);
    }
    // Larger text reaches every UI text at once.
    ASSERT_TRUE(drive.ui("button_largerText"));
    EXPECT_FLOAT_EQ(zk::uiTextScale(), zarnok::kLargerTextScale);
    ASSERT_TRUE(drive.ui("button_largerText"));
    EXPECT_FLOAT_EQ(zk::uiTextScale(), 1.f);
    // The system's wish shows on the switch until the player sets it.
    prefs.deleteKey(zarnok::settings_keys::kReducedMotion);
    zk::systemPreferences().reducedMotion = true;
    ASSERT_TRUE(drive.ui("button_reducedMotion"));
    EXPECT_EQ(prefs.getInt(zarnok::settings_keys::kReducedMotion, -1), 0);
    zk::systemPreferences().reducedMotion = false;
}
