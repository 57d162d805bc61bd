// What the notices say is announced whole, for a screen reader: whose turn,
// the rolled number, a roll without a move, a capture and the winner; and the
// page's own buttons name and press the game's.
#include <gtest/gtest.h>

#include <map>

#include "flow_fixture.h"
#include "game/noticeBoard.h"
#include "game/pageControls.h"
#include "audio/settingsHandler.h"
#include "platform/announcer.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;

namespace {

class Announce : public FlowFixture {
protected:
    std::vector<std::string> said;
    void SetUp() override {
        zk::setAnnouncer([this](const std::string& t) { said.push_back(t); });
        startQuiet();
        playAs(kBlue, {kGreen});
    }
    void TearDown() override { zk::setAnnouncer(nullptr); }
    bool heard(const std::string& text) const { return std::find(said.begin(), said.end(), text) != said.end(); }
};

}  // namespace

TEST_F(Announce, TheTurnTheRollAndNoMoveAreSaidAsShown) {
    auto* notices = zk::findObjectOfType<zarnok::noticeBoard>();
    g->m_currentTeamNumber = kBlue;
    g->turnHandOver();
    ASSERT_TRUE(drive.runUntil([&] { return !notices->shownText().empty(); }, 10));
    const std::string turn = notices->shownText();
    EXPECT_TRUE(heard(turn)) << turn;
    // All four in the pit: a 4 has no move.
    playerRolls(4);
    ASSERT_TRUE(drive.runUntil([&] { return heard("4") && notices->shownText() == "No move"; }, 10));
    EXPECT_EQ(said.back().rfind("No move", 0), 0u) << said.back();
    EXPECT_EQ(zk::lastAnnouncement(), said.back());
}

TEST_F(Announce, ACaptureAndTheWinnerAreSaid) {
    // Blue's pawn two spaces behind Green's: a 2 knocks it home.
    put(kBlue, 0, "node22");
    put(kGreen, 0, "node24");
    playerRolls(2);
    ASSERT_TRUE(click("pBlue1"));
    ASSERT_TRUE(click("node24"));
    ASSERT_TRUE(drive.runUntil([&] { return heard("Green pawn captured"); }, 10));
    EXPECT_FALSE(heard("Blue pawn captured"));
    // Blue's four home in its goal: the winner screen, and its words.
    for (int i = 0; i < 4; ++i) put(kBlue, i, "goalB" + std::to_string(i + 1));
    turnEnded(kBlue, 3);
    g->changeTurn();
    ASSERT_TRUE(drive.runUntil([&] { return heard("Winner!\nYou"); }, 10)) << zk::lastAnnouncement();
}

TEST_F(Announce, ThePagesButtonsNameAndPressTheSettings) {
    auto labels = [] {
        std::map<std::string, std::string> out;
        for (const zarnok::PageControl& c : zarnok::pageControls()) out[c.name] = c.label;
        return out;
    };
    ASSERT_TRUE(zarnok::pressPageControl("button_settings"));
    engine.runRealSeconds(0.5f);
    auto shown = labels();
    EXPECT_EQ(shown.count("button_settings"), 0u) << "the panel covers the corner's button";
    EXPECT_EQ(shown["button_settingsClose"], "Close the settings");
    EXPECT_EQ(shown["button_music"], "Music");
    EXPECT_EQ(shown["button_reducedMotion"], "Reduced motion: off");
    EXPECT_EQ(shown["button_newGame"], "New game");
    EXPECT_EQ(shown["button_speed"].rfind("Speed 1", 0), 0u) << shown["button_speed"];
    // The page's press works the game's own button: the music goes off, and says so.
    ASSERT_TRUE(zarnok::pressPageControl("button_music"));
    engine.runRealSeconds(0.2f);
    EXPECT_EQ(labels()["button_music"], "Music: off");
    EXPECT_EQ(zk::prefs().getInt("mutedMusic", 0), 1);
    ASSERT_TRUE(zarnok::pressPageControl("button_settingsClose"));
    engine.runRealSeconds(0.5f);
    EXPECT_FALSE(zarnok::pressPageControl("button_music")) << "a closed panel's buttons cannot be pressed";
    EXPECT_EQ(labels().count("button_settings"), 1u);
}
