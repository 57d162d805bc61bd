// Cross-fades of UI text: game time against real time, colour against
// alpha, and a fade that takes over from one still running.
#include <gtest/gtest.h>

#include "ui_test_scene.h"

using namespace zk;
using zk::test::UiScene;

namespace {

struct UiTextFade : ::testing::Test {
    UiScene ui;
    Text* label = nullptr;
    void SetUp() override {
        label = ui.element("tutText", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 60})->addComponent<Text>();
        label->text = "Welcome to Zarnok!";
        label->color = {1, 0.5f, 0.25f, 0.8f};
    }
};

struct ScaleCase {
    bool ignoreTimeScale;
    float expectedAlphaAfterASecond;
};

class UiTextFadeTimeScaleZero : public UiTextFade, public ::testing::WithParamInterface<ScaleCase> {};

}  // namespace

TEST_P(UiTextFadeTimeScaleZero, GameTimeFadesStandStillRealTimeOnesGoOn) {
    const auto [real, expected] = GetParam();
    time().timeScale = 0;
    label->crossFadeAlpha(0, 1, real);
    ui.engine.runRealSeconds(1.1f);
    EXPECT_EQ(label->fadeMultiplier().a, expected);
    EXPECT_EQ(label->isFading(), !real);
}

INSTANTIATE_TEST_SUITE_P(UiTimeScale, UiTextFadeTimeScaleZero,
                         ::testing::Values(ScaleCase{false, 1.f}, ScaleCase{true, 0.f}));

TEST_F(UiTextFade, GameTimeFadeRunsFasterAtAHigherTimeScale) {
    time().timeScale = 1.5f;
    label->crossFadeAlpha(0, 1, false);
    ui.engine.runRealSeconds(0.5f);  // 0.75 s of game time
    EXPECT_NEAR(label->fadeMultiplier().a, 0.25f, 0.03f);
    ui.engine.runRealSeconds(0.2f);  // past 1 s of game time: exactly at the end
    EXPECT_EQ(label->fadeMultiplier().a, 0.f);
    EXPECT_FALSE(label->isFading());
}

TEST_F(UiTextFade, DisplayedColourIsTheColourTimesTheFade) {
    label->crossFadeColor({1, 0.5f, 0.5f, 0.1f}, 0.5f, true, false);  // the speed label: alpha left alone
    ui.engine.runRealSeconds(0.6f);
    const Color shown = label->displayedColor();
    EXPECT_EQ(label->color, (Color{1, 0.5f, 0.25f, 0.8f}));  // the game's colour is untouched
    EXPECT_FLOAT_EQ(shown.r, 1);
    EXPECT_FLOAT_EQ(shown.g, 0.25f);
    EXPECT_FLOAT_EQ(shown.b, 0.125f);
    EXPECT_FLOAT_EQ(shown.a, 0.8f);

    label->crossFadeAlpha(0.5f, 0, false);  // no time: at once, colour part kept
    EXPECT_FLOAT_EQ(label->displayedColor().a, 0.4f);
    EXPECT_FLOAT_EQ(label->displayedColor().g, 0.25f);
}

TEST_F(UiTextFade, ANewFadeTakesOverFromWhereTheLastOneGot) {
    label->crossFadeAlpha(0, 1, false);
    ui.engine.runGameSeconds(0.5f);
    const float reached = label->fadeMultiplier().a;
    ASSERT_GT(reached, 0.4f);
    ASSERT_LT(reached, 0.6f);
    label->crossFadeAlpha(1, 1, false);  // fade back in: no jump
    ui.engine.step();
    EXPECT_NEAR(label->fadeMultiplier().a, reached, 0.02f);
    EXPECT_GT(label->fadeMultiplier().a, reached);
    ui.engine.runGameSeconds(1.1f);
    EXPECT_EQ(label->fadeMultiplier().a, 1.f);
}
