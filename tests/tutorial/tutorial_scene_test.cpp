// The tutorial's pieces in the game scene: hidden in a game without it, and
// its corner of the screen readable and pressable on tall and wide screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/ui_test_scene.h"
#include "tutorial/tutorial_fixture.h"

using TutorialScene = TutorialFixture;

namespace {
/// A text's glyph height on screen, in pixels.
float glyphPixels(const zk::Text& t) {
    return zk::test::drawnGlyphSize(t) * zk::rootCanvasOf(t.gameObject())->scaleFactor();
}
}  // namespace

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
    // Desktop, wide phone, 4:3 tablet, upright phone, upright tablet.
    const std::pair<int, int> screens[] = {{1280, 720}, {2400, 1080}, {1024, 768}, {1080, 2340}, {1536, 2048}};
    for (auto [w, h] : screens) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        zk::screen().setSize(w, h);
        engine.step();  // the layout follows the turned screen
        auto bar = zk::EventSystem::screenRectOf(zk::find("tutorialTextBar"));
        auto button = zk::EventSystem::screenRectOf(zk::find("button_tutorialContinue"));
        ASSERT_TRUE(bar && button);
        const float shorterSide = static_cast<float>(std::min(w, h));
        // A touch target: an eighth of the screen's shorter side (about 8 mm on a phone).
        EXPECT_GE(std::min(button->size().x, button->size().y), shorterSide / 8);
        // Room for a line of text: some 18 letters' heights across, in letters not too small to read.
        const float letter = glyphPixels(*zk::find("tutorialText")->getComponent<zk::Text>());
        EXPECT_GE(letter, shorterSide / 40);
        EXPECT_GE(bar->size().x, 18 * letter);
        for (const zk::Rect& r : {*bar, *button}) {
            // Clear of rounded corners and the screen's edges.
            EXPECT_GE(r.min.x, 16);
            EXPECT_GE(r.min.y, 16);
            EXPECT_LE(r.max.x, static_cast<float>(w) - 16);
        }
        EXPECT_LT(bar->max.x, button->min.x);  // side by side, neither covering the other
    }
}
