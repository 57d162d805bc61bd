// "Skip tutorial", pressed at any step and mid-demonstration, leaves the
// store and the board as the tutorial's own end leaves them: Blue's first
// game against Green, Blue to throw. And the last step's empty text takes
// its box and hourglass with it.
#include <gtest/gtest.h>

#include <map>

#include "dice/forcer.h"
#include "game/board/pawnHandler.h"
#include "game/gameEngine.h"
#include "tutorial/tutorial_fixture.h"

namespace {

struct TutorialSkip : TutorialFixture {
    using Store = std::map<std::string, zk::Prefs::Value>;
    /// The store, with the game's throw counts left out (the tutorial throws no real die).
    static Store store() {
        Store out;
        for (const auto& [key, value] : zk::prefs().all())
            if (key.rfind("dice", 0) != 0) out[key] = value;
        return out;
    }
    /// Each pawn of the board: active, status, steps, space number, the space it stands on.
    static std::vector<std::string> board(zarnok::gameEngine& g) {
        std::vector<std::string> out;
        for (int t = 0; t < 4; ++t)
            for (zk::GameObject* p : g.pawnsOf(t)) {
                auto* h = p->getComponent<zarnok::pawnHandler>();
                std::string at = h->m_currentNode ? h->m_currentNode->name() : "-";
                const zk::Vec3 rest = h->m_currentNode ? h->m_currentNode->position() : zk::Vec3(0);
                const bool over = glm::length(zk::Vec2(p->position().x - rest.x, p->position().z - rest.z)) < 1e-3f;
                out.push_back(p->name() + (p->activeSelf() ? " in " : " out ") + std::to_string(h->m_status) + "," +
                              std::to_string(h->m_stepsToFinishLine) + "," + std::to_string(h->m_currentNodeNumber) +
                              " " + at + (over ? " over it" : " away"));
            }
        return out;
    }
    /// A first start again on the same store.
    void restart() {
        zk::prefs().setInt("tutorialStart", 1);
        startTutorial();
    }
};

}  // namespace

TEST_F(TutorialSkip, SkippingAtAnyStepLeavesWhatTheTutorialsOwnEndLeaves) {
    startTutorial();
    playThrough();
    engine.step(2);
    const Store ended = store();
    zarnok::gameEngine* g = drive.game();
    const std::vector<std::string> endBoard = board(*g);
    const float endScale = zk::time().timeScale;
    struct Moment {
        int step;
        float afterReal;  // real seconds into the step
    };
    for (Moment m : {Moment{0, 0.5f}, Moment{2, 1.5f}, Moment{5, 2.5f}, Moment{6, 3.f}}) {
        SCOPED_TRACE("step " + std::to_string(m.step) + ", " + std::to_string(m.afterReal) + " s in");
        restart();
        advanceTo(m.step);
        engine.runRealSeconds(m.afterReal);
        ASSERT_TRUE(running());
        ASSERT_TRUE(drive.ui("button_tutorialSkip"));
        EXPECT_FALSE(running()) << "the tutorial has closed";
        engine.step(2);
        EXPECT_EQ(store(), ended);
        g = drive.game();
        EXPECT_EQ(board(*g), endBoard);
        EXPECT_EQ(zk::time().timeScale, endScale);
        EXPECT_TRUE(g->isPlayersTurn());
        EXPECT_TRUE(zk::findObjectOfType<zarnok::forcer>()->canPress) << "Blue's throw";
        // Nothing the demonstrations were doing goes on after the skip.
        engine.runRealSeconds(4);
        EXPECT_EQ(board(*g), endBoard);
    }
}

TEST_F(TutorialSkip, TheLastStepsEmptyTextTakesItsBoxAndHourglassWithIt) {
    startTutorial();
    advanceTo(9);
    const double started = realNow();
    zk::GameObject* content = tut()->m_UItutorialContent;
    ASSERT_TRUE(engine.runUntil([&] { return !content->activeInHierarchy(); }, 5));
    EXPECT_LT(realNow() - started, 1.2) << "the box goes as its text fades out";
    EXPECT_TRUE(running()) << "the close comes at its own time";
    ASSERT_TRUE(waitForClose());
}
