// The tutorial's pieces in the game scene: hidden in a game without it, and
// its corner of the screen readable and pressable on tall and wide screens.
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "tutorial/tutorial_fixture.h"

using TutorialScene = TutorialFixture;

TEST_F(TutorialScene, AGameWithoutTheTutorialShowsNoneOfItsPieces) {
    startGame(true);
    engine.step();
    zarnok::tutorialTime* t = tut();
    EXPECT_FALSE(t->gameObject()->activeInHierarchy());
    EXPECT_FALSE(t->m_UItutorialContent->activeInHierarchy());
    for (zk::GameObject* piece : {t->m_tutDice, t->m_tutArrowLong, t->m_tutArrow, t->m_tutDenied, t->m_tutAccepted})
        EXPECT_FALSE(piece->activeInHierarchy()) << piece->name();
    for (zk::GameObject* pawn : t->m_tutPawns) EXPECT_FALSE(pawn->activeInHierarchy()) << pawn->name();
    EXPECT_EQ(zk::find("button_tutorialContinue"), nullptr);
}

TEST_F(TutorialScene, TheTextAndTheContinueButtonShareTheScreenOnTallAndWideScreens) {
    startTutorial();
    const std::pair<int, int> screens[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
    for (auto [w, h] : screens) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        zk::screen().setSize(w, h);
        auto bar = zk::EventSystem::screenRectOf(zk::find("tutorialTextBar"));
        auto button = zk::EventSystem::screenRectOf(zk::find("button_tutorialContinue"));
        ASSERT_TRUE(bar && button);
        const float unitsPerPixel = 540.f / static_cast<float>(h);
        EXPECT_GE(button->size().y * unitsPerPixel, 44.f);  // a touch target
        EXPECT_GE(bar->size().x * unitsPerPixel, 400.f);    // room for a line of text
        for (const zk::Rect& r : {*bar, *button}) {
            // Clear of rounded corners and the screen's edges.
            EXPECT_GE(r.min.x, 16);
            EXPECT_GE(r.min.y, 16);
            EXPECT_LE(r.max.x, static_cast<float>(w) - 16);
        }
        EXPECT_LT(bar->max.x, button->min.x);  // side by side, neither covering the other
    }
}
