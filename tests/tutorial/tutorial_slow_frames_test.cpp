// The tutorial's demonstrations on a slow device: with long frames the pawns
// they carry still end exactly on their spaces, and the first game starts
// from a board drawn as it is recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/gameEngine.h"
#include "rules/board.h"
#include "game_driver.h"
#include "platform/headless/headless_engine.h"
#include "game/board/scene_board.h"
#include "scenes/zarnok_scene.h"
#include "tutorial/tutorialTime.h"

namespace {

struct TutorialPace {
    const char* name;
    float frameSeconds;
    bool pressAtOnce;  // presses on as soon as offered (the demonstrations overlap), else lets each finish
};
void PrintTo(const TutorialPace& p, std::ostream* os) { *os << p.name; }

class TutorialSlowFrames : public ::testing::TestWithParam<TutorialPace> {};

/// The middle of every board space, seen from above.
std::vector<zk::Vec2> spaceMiddles() {
    std::vector<zk::Vec2> out;
    auto add = [&](const rules::Space& s) {
        if (zk::GameObject* o = zk::scenes().findAny(rules::spaceName(s))) out.push_back({o->position().x, o->position().z});
    };
    for (int n = 1; n <= rules::kTrackSpaces; ++n) add(rules::trackSpace(n));
    for (int t = 0; t < rules::kTeams; ++t)
        for (int k = 1; k <= 4; ++k) {
            add(rules::pitSpace(t, k));
            add(rules::goalSpace(t, k));
        }
    return out;
}

/// A demonstrated pawn goes up and down only over a space's middle; it is
/// carried from space to space at the carrying height alone.
std::string offTheSpaces(const zk::GameObject* pawn, const std::vector<zk::Vec2>& middles) {
    constexpr float kCarryY = -1.07f;
    const zk::Vec3 p = pawn->position();
    if (std::abs(p.y - kCarryY) < 1e-3f) return {};
    float nearest = 1e9f;
    for (const zk::Vec2& m : middles) nearest = std::min(nearest, glm::length(zk::Vec2(p.x, p.z) - m));
    if (nearest < 1e-4f) return {};
    return pawn->name() + " at height " + std::to_string(p.y) + " is " + std::to_string(nearest) +
           " from the nearest space's middle";
}

}  // namespace

TEST_P(TutorialSlowFrames, PawnsAreSetDownOnlyOverSpacesAndTheGameStartsFromTheirSpaces) {
    const TutorialPace& pace = GetParam();
    zk::HeadlessEngine engine{zk::HeadlessOptions{pace.frameSeconds, 3, "", false}};
    driver::GameDriver drive{engine};
    zarnok::registerZarnokScene(engine.scenes());
    engine.start("zarnok");
    engine.step();
    zarnok::gameEngine& g = *drive.game();
    auto* tut = zk::findObjectOfType<zarnok::tutorialTime>(true);
    ASSERT_TRUE(tut->gameObject()->activeInHierarchy());
    auto running = [&] { return tut->gameObject()->activeInHierarchy(); };
    const std::vector<zk::Vec2> middles = spaceMiddles();
    const std::vector<zk::GameObject*> carried{tut->m_bluePawns[0], tut->m_bluePawns[1], tut->m_greenPawns[0]};
    std::string firstFault;
    auto watch = [&] {
        for (zk::GameObject* p : carried)
            if (std::string f = offTheSpaces(p, middles); firstFault.empty() && !f.empty())
                firstFault = "step " + std::to_string(tut->currentStepForTests()) + ": " + f;
    };

    while (running() && tut->currentStepForTests() < 9) {
        ASSERT_TRUE(engine.runUntil(
            [&] {
                watch();
                return !tut->isPlayingStepForTests();
            },
            60))
            << tut->currentStepForTests();
        // Reading a while: the slowed demonstration plays on to its end.
        for (double end = zk::time().unscaledTime + (pace.pressAtOnce ? 0 : 8); zk::time().unscaledTime < end;) {
            engine.step();
            watch();
        }
        ASSERT_TRUE(drive.ui("button_tutorialContinue"));
    }
    ASSERT_TRUE(engine.runUntil(
        [&] {
            watch();
            return !running();
        },
        60));
    engine.runRealSeconds(1);
    EXPECT_EQ(firstFault, "");
    EXPECT_EQ(zarnok::pawnPlacementFault(g), "");
    EXPECT_EQ(zarnok::sceneInvariantFault(g), "");
}

INSTANTIATE_TEST_SUITE_P(Paces, TutorialSlowFrames,
                         ::testing::Values(TutorialPace{"SmoothPressingAtOnce", 1.f / 60, true},
                                           TutorialPace{"EighthSecondFramesPressingAtOnce", 1.f / 8, true},
                                           TutorialPace{"EighthSecondFramesReading", 1.f / 8, false},
                                           TutorialPace{"QuarterSecondFramesReading", 1.f / 4, false}),
                         [](const ::testing::TestParamInfo<TutorialPace>& p) { return std::string(p.param.name); });
