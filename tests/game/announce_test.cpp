// What the notices say is announced whole, for a screen reader: whose turn,
// the rolled number and a roll without a move.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "game/noticeBoard.h"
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
