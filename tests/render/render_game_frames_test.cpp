// The real game in a window's renderer: while the player thinks about the
// roll, only the camera's sway moves and is drawn a few times a second; once the
// dome is pressed and the die flies, every frame is drawn.
#include "app/desktop_game.h"
#include "dice/forcer.h"
#include "game/gameEngine.h"
#include "game_driver.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "render_fixture.h"
#include "scenes/zarnok_scene.h"

using namespace render_test;

namespace {

class RenderGameFrames : public RenderTest {
protected:
    void SetUp() override {
        skipUnchanged_ = true;
        RenderTest::SetUp();
        if (IsSkipped()) return;
        zk::Log::setCapture(true);
        zarnok::connectArt(renderer());
        engine().prefs().setInt("tutorialStart", 0);
        zarnok::registerZarnokScene(engine().scenes());
        engine().start("zarnok");
    }
};

TEST_F(RenderGameFrames, WaitingForTheRollSkipsMostFramesAndAFlyingDieGetsEveryOne) {
    driver::GameDriver drive(engine());
    renderer().setDrawing(false);  // the way to the roll undrawn: quicker
    const driver::GameDriver::Setup setup{"easy", "Blue", 1};
    ASSERT_TRUE(drive.runUntil(
        [&] {
            drive.answerSetup(setup);
            return zk::Log::contains("Selected opponent Amount.");
        },
        30));
    auto* dome = zk::findObjectOfType<zarnok::forcer>();
    ASSERT_NE(dome, nullptr);
    ASSERT_TRUE(drive.runUntil(
        [&] {
            zarnok::gameEngine* g = drive.game();
            return g && g->m_currentTeamNumber == g->m_playerTeamNumber && dome->canPress;
        },
        120))
        << "the player's roll";
    engine().step(300);  // the camera settles on its spot; the sway goes on
    renderer().setDrawing(true);
    engine().step(10);

    const long drawn = renderer().framesDrawn(), skipped = renderer().framesSkipped();
    engine().step(120);  // two seconds of waiting
    // The sway is drawn in steps, a few a second: it still moves on screen.
    EXPECT_LE(renderer().framesDrawn() - drawn, 12) << "only the sway moves";
    EXPECT_GE(renderer().framesDrawn() - drawn, 2) << "the sway is still drawn";
    EXPECT_GE(renderer().framesSkipped() - skipped, 100);

    ASSERT_TRUE(drive.click("kupu_inside"));
    engine().step(5);  // the press's frames and the launch
    const long flying = renderer().framesDrawn();
    engine().step(30);
    EXPECT_EQ(renderer().framesDrawn() - flying, 30) << "the die in the air: every frame";
}

}  // namespace
