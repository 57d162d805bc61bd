// What the player is told along the way, read off the real scene: whose turn
// it is at every hand-over, a six's extra roll, a roll without a move, and
// the rolled number large, each on real time, at every game speed.
#include <gtest/gtest.h>

#include "dice/zuppDice.h"
#include "flow_fixture.h"
#include "game/noticeBoard.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;
using rules::kRed;
using rules::kYellow;

namespace {

class Notices : public FlowFixture {
protected:
    zarnok::noticeBoard* notices = nullptr;

    /// A quiet new game at a speed level (0: 1.5x, 2: 4x).
    void beginAt(int speed) {
        zk::prefs().setInt("s_speed", speed);
        zk::prefs().setFloat("s_volume", 0.5f);
        startQuiet();
        notices = zk::findObjectOfType<zarnok::noticeBoard>();
        ASSERT_NE(notices, nullptr);
    }
    /// Runs frames for this much real time.
    void runReal(double seconds) {
        const double end = zk::time().unscaledTime + seconds - 1e-6;
        while (zk::time().unscaledTime < end) frames(1);
    }
    /// The notice's bar is drawn: active, and its picture not faded out.
    bool barDrawn() const {
        zk::GameObject* bar = notices->m_notice;
        return shown(bar) && bar->getComponent<zk::Image>()->color.a > 0.5f;
    }
};

}  // namespace

TEST_F(Notices, EveryHandOverSaysWhoseTurnItIs) {
    struct Case {
        int team;
        const char* text;
    };
    for (const Case& c : {Case{kGreen, "Your turn"}, Case{kBlue, "Blue's turn"}, Case{kRed, "Red's turn"},
                          Case{kYellow, "Yellow's turn"}}) {
        SCOPED_TRACE(c.text);
        beginAt(0);
        playAs(kGreen, {kBlue, kRed, kYellow});
        g->m_currentTeamNumber = c.team;
        g->turnHandOver();
        frames(1);
        EXPECT_EQ(notices->shownText(), c.text);
        runReal(0.3);
        EXPECT_TRUE(barDrawn());
        if (c.team != kGreen) continue;
        // The player's turn waits for a press: the notice goes after its time.
        runReal(3.0);
        EXPECT_EQ(notices->shownText(), "");
        EXPECT_FALSE(shown(notices->m_notice));
    }
}

TEST_F(Notices, ATurnChangeAfterASixSaysRollAgainAndNamesTheTeam) {
    beginAt(0);
    playAs(kBlue, {kGreen});
    for (int team : {kBlue, kGreen}) {
        runReal(2.5);
        turnEnded(team, 6);
        g->changeTurn();
        frames(1);
        EXPECT_EQ(notices->shownText(), "Six! Roll again");
        EXPECT_EQ(notices->shownSub(), team == kBlue ? "You" : "Green");
        EXPECT_EQ(plays("sound_reroll"), 1) << "the six's own sound as before";
    }
}

// At 4x the turn after a roll without a move changes 1.75 s of game time
// later, under half a second of real time: the notice stays readable for
// longer, and the next turn's notice waits for it; the turn does not wait.
TEST_F(Notices, NoMoveStaysReadableWhileTheTurnMovesOnAtItsOwnTime) {
    for (int speed : {0, 2}) {
        SCOPED_TRACE("speed level " + std::to_string(speed));
        beginAt(speed);
        playAs(kBlue, {kGreen});
        playerRolls(3);  // every Blue pawn in its pit: nothing to move
        const double gameStart = zk::time().time;
        // The hand-over's "Your turn" gives way after its short time.
        ASSERT_TRUE(runUntilTrue([&] { return notices->shownText() == "No move"; }, 1.0 * (speed ? 4 : 1.5)));
        EXPECT_EQ(notices->shownSub(), "You rolled 3");
        const double shownAt = zk::time().unscaledTime;
        while (zk::time().unscaledTime - shownAt < zarnok::noticeBoard::kMinShown - 0.02) {
            ASSERT_EQ(notices->shownText(), "No move") << "at " << zk::time().unscaledTime - shownAt << " s";
            if (zk::time().unscaledTime - shownAt > 0.2) {
                ASSERT_TRUE(barDrawn());
            }
            frames(1);
        }
        auto greenAt = [&] {
            for (const Told::Turn& t : told.turns)
                if (t.team == kGreen && t.at > gameStart) return t.at;
            return -1.0;
        };
        ASSERT_TRUE(runUntilTrue([&] { return greenAt() > 0; }, 3));
        const double frame = zk::time().timeScale / 60.0;
        EXPECT_NEAR(greenAt() - gameStart, 1.75, frame + 1e-3) << "the turn changes at its own time";
        runReal(0.6);
        EXPECT_EQ(notices->shownText() + notices->waitingText() + "|", "Green's turn|")
            << "the hand-over's notice has come after it";
    }
}

TEST_F(Notices, TheRolledNumberShowsLargeForAtLeastOneAndAHalfRealSeconds) {
    struct Case {
        int speed;
        bool paused;  // the settings panel opened right after the roll
    };
    for (const Case& c : {Case{0, false}, Case{2, false}, Case{2, true}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + (c.paused ? ", paused" : ""));
        beginAt(c.speed);
        playAs(kBlue, {kGreen});
        put(kBlue, 0, "node05");
        playerRolls(4);
        if (c.paused) {
            ASSERT_TRUE(drive.ui("button_settings"));
        }
        const double realStart = zk::time().unscaledTime;
        EXPECT_EQ(notices->m_rollText->text, "4");
        while (zk::time().unscaledTime - realStart < 1.5) {
            ASSERT_EQ(notices->shownRoll(), 4) << "at " << zk::time().unscaledTime - realStart << " s";
            if (zk::time().unscaledTime - realStart > 0.2) {
                ASSERT_GT(notices->m_roll->getComponent<zk::Image>()->color.a, 0.9f);
            }
            frames(1);
        }
        runReal(1.5);
        EXPECT_EQ(notices->shownRoll(), 0) << "gone again";
        EXPECT_FALSE(shown(notices->m_roll));
    }
}

TEST_F(Notices, NeitherTheNoticeNorTheNumberCatchesAPress) {
    beginAt(0);
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node05");
    playerRolls(4);
    g->turnHandOver();  // a notice as well
    frames(2);
    ASSERT_TRUE(shown(notices->m_notice));
    for (zk::GameObject* o : {notices->m_notice, notices->m_roll}) {
        auto at = zk::EventSystem::screenPointOf(o);
        ASSERT_TRUE(at.has_value());
        zk::Graphic* under = zk::EventSystem::graphicAt(*at);
        EXPECT_TRUE(under == nullptr || !under->gameObject()->isChildOf(notices->gameObject())) << o->name();
    }
}

// The autopilot plays the real die: every roll read shows its own number at once.
TEST_F(Notices, EveryRollOfAPlayedGameShowsItsNumber) {
    zk::prefs().setInt("s_speed", 2);
    begin();
    notices = zk::findObjectOfType<zarnok::noticeBoard>();
    playSetup({"easy", "Red", 2});
    int rolls = 0;
    struct Rolls : zarnok::GameEvents {
        zarnok::noticeBoard* board = nullptr;
        int* count = nullptr;
        int mismatches = 0;
        void onRoll(int, int die, const std::vector<std::string>&) override {
            ++*count;
            mismatches += board->shownRoll() != die;
        }
    } watch;
    watch.board = notices;
    watch.count = &rolls;
    g->events = &watch;
    ASSERT_TRUE(drive.runUntil(
        [&] {
            drive.pilot(driver::Policy::Random);
            return rolls >= 12;
        },
        400));
    EXPECT_EQ(watch.mismatches, 0);
}

// What waits: in order, only the newest turn, and nothing that has gone stale.
TEST_F(Notices, WaitingNoticesKeepTheirOrderAndNeverLagFarBehind) {
    beginAt(2);
    std::vector<std::string> seen;
    auto watchFor = [&](double seconds) {
        const double end = zk::time().unscaledTime + seconds;
        while (zk::time().unscaledTime < end) {
            const std::string now = notices->shownText() + "/" + notices->shownSub();
            if (notices->shownText() != "" && (seen.empty() || seen.back() != now)) seen.push_back(now);
            frames(1);
        }
    };
    notices->noMoveNotice(kGreen, "Green", false, 2);
    notices->turnNotice(kRed, "Red", false);
    notices->turnNotice(kYellow, "Yellow", false);  // the newer turn takes the older one's place
    notices->sixNotice(kYellow, "Yellow", false);
    watchFor(6);
    EXPECT_EQ(seen, (std::vector<std::string>{"No move/Green rolled 2", "Yellow's turn/", "Six! Roll again/Yellow"}));

    seen.clear();
    runReal(3);
    notices->noMoveNotice(kGreen, "Green", false, 1);
    notices->noMoveNotice(kRed, "Red", false, 2);
    notices->noMoveNotice(kYellow, "Yellow", false, 4);  // would come 3 s late: dropped
    watchFor(6);
    EXPECT_EQ(seen, (std::vector<std::string>{"No move/Green rolled 1", "No move/Red rolled 2"}));
}
