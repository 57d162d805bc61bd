// No text a player must read is smaller than 12 CSS pixels on a small phone
// (360 CSS pixels across, held upright), in each moment of a game: the board
// with its notices, the settings, the Dice page, the new-game question, the
// winner, and the tutorial.
#include <gtest/gtest.h>

#include <sstream>

#include "flow_fixture.h"
#include "platform/screen.h"
#include "platform/ui_event_system.h"

using namespace flow_test;

namespace {

struct Phone {
    int w, h;
};

class TextSize : public FlowFixture, public ::testing::WithParamInterface<Phone> {
protected:
    void SetUp() override { zk::screen().setSize(GetParam().w, GetParam().h); }
    static void gather(zk::GameObject* o, std::vector<zk::Text*>& out) {
        if (!o || !o->activeInHierarchy()) return;
        for (zk::Text* t : o->getComponents<zk::Text>()) out.push_back(t);
        for (zk::GameObject* c : o->children()) gather(c, out);
    }
    /// Every drawn text smaller than 12 CSS pixels, in words.
    std::string tooSmall() const {
        const float cssPerPixel = 360.f / static_cast<float>(GetParam().w);
        std::ostringstream out;
        std::vector<zk::Text*> texts;
        gather(zk::find("Canvas"), texts);
        for (zk::Text* t : texts) {
            if (!t->isActiveAndEnabled() || t->text.empty() || t->color.a * t->fadeMultiplier().a < 0.5f) continue;
            auto* rt = t->gameObject()->getComponent<zk::RectTransform>();
            auto box = zk::EventSystem::screenRectOf(t->gameObject());
            if (!rt || !box || rt->size().y <= 0 || box->size().y < 1) continue;  // not drawn: shrunk to nothing
            const float pxPerUnit = box->size().y / rt->size().y;
            const float css = static_cast<float>(t->fontSize) * pxPerUnit * cssPerPixel;
            if (css < 12.f - 0.05f) out << "\"" << t->text.substr(0, 40) << "\" " << css << " CSS px; ";
        }
        return out.str();
    }
};

}  // namespace

TEST_P(TextSize, NoTextIsSmallerThanTwelveCssPixels) {
    // The tutorial's first step, its text up.
    begin(false);
    engine.runRealSeconds(3);
    EXPECT_EQ(tooSmall(), "") << "the tutorial";
    ASSERT_TRUE(drive.ui("button_tutorialSkip"));
    engine.step(2);
    // The board with a turn's notice, the player's icon and its caption.
    playAs(rules::kBlue, {rules::kGreen});
    put(rules::kBlue, 0, "node05");
    g->m_currentTeamNumber = rules::kGreen;
    g->turnHandOver();
    frames(2);
    EXPECT_EQ(tooSmall(), "") << "the board";
    ASSERT_TRUE(drive.ui("button_settings"));
    frames(2);
    EXPECT_EQ(tooSmall(), "") << "the settings";
    ASSERT_TRUE(drive.ui("button_dice"));
    frames(2);
    EXPECT_EQ(tooSmall(), "") << "the Dice page";
    ASSERT_TRUE(drive.ui("button_diceClose"));
    ASSERT_TRUE(drive.ui("button_newGame"));
    frames(2);
    EXPECT_EQ(tooSmall(), "") << "the new-game question";
    ASSERT_TRUE(drive.ui("button_confirmCancel"));
    ASSERT_TRUE(drive.ui("button_settingsClose"));
    // The computer's win.
    for (int i = 0; i < 4; ++i) put(rules::kGreen, i, std::string("goalG") + std::to_string(i + 1));
    turnEnded(rules::kGreen, 3);
    g->changeTurn();
    engine.runRealSeconds(5);
    EXPECT_EQ(tooSmall(), "") << "the winner";
}

INSTANTIATE_TEST_SUITE_P(SmallPhones, TextSize, ::testing::Values(Phone{720, 1480}, Phone{1080, 2340}, Phone{540, 1170}),
                         [](const ::testing::TestParamInfo<Phone>& p) {
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });
