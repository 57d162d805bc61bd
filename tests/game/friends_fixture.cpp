/*
 * Takes a test from the menu through the set-up into a running game, then plays it a frame at a
 * time. The set-up is opened on demand, and the watch is attached before its buttons are answered,
 * so that the first turn is recorded too. From then on the game reports turns and wins to the
 * watch, while each frame adds the notices and keeps the first rule fault it meets. Playing to a
 * winner needs a started game, because wins arrive only through the watch.
 */
#include "friends_fixture.h"

#include "dice/forcer.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace friends_test {

// The dome counts as not free until a later frame sees it so; frame() then marks the newest entry.
void Watch::onTurn(int team) { turns.push_back({team, g && g->isPlayerTeam(team), false}); }

zarnok::friendsSetup& FriendsFixture::openSetup() {
    // The fastest speed: whole games in few frames.
    engine.prefs().setInt("s_speed", 2);
    engine.prefs().setFloat("s_volume", 0.9f);
    engine.start("menu");
    engine.runRealSeconds(1);
    EXPECT_TRUE(drive.ui("button_menuFriends"));
    zarnok::friendsSetup* setup = nullptr;
    EXPECT_TRUE(drive.runUntil(
        [&] {
            setup = zk::findObjectOfType<zarnok::friendsSetup>();
            return setup && setup->m_panel->activeInHierarchy();
        },
        8));
    g = drive.game();
    return *setup;
}

zarnok::gameEngine& FriendsFixture::startWith(const FriendsTeams& teams) {
    if (!g) openSetup();
    g->events = &watch;
    watch.g = g;
    // The condition also does the work: each call answers the set-up, and the wait ends once
    // nothing is left to answer and the game has taken its seats.
    EXPECT_TRUE(drive.runUntil([&] { return !drive.answerFriendsSetup(teams) && g->m_withFriends; }, 10));
    return *g;
}

void FriendsFixture::frame(driver::Policy policy) {
    auto* dome = zk::findObjectOfType<zarnok::forcer>();
    if (dome && dome->canPress && !watch.turns.empty()) watch.turns.back().domeFree = true;
    // Read before the autopilot acts too: its press takes the pass cue down at once.
    readNotices();
    if (drive.game())
        drive.pilot(policy);
    else
        engine.step();
    if (zarnok::gameEngine* now = drive.game(); now && fault.empty()) fault = zarnok::sceneInvariantFault(*now);
    readNotices();
}

void FriendsFixture::readNotices() {
    if (auto* notices = zk::findObjectOfType<zarnok::noticeBoard>()) {
        const std::string text = notices->shownText(), cue = notices->shownPassCue();
        // The last text is updated even when empty, so a notice that goes away and comes back
        // counts twice, while one that stays up counts once.
        if (!text.empty() && text != lastNotice_) watch.notices.push_back(text);
        if (!cue.empty() && cue != lastCue_) watch.cues.push_back(cue);
        lastNotice_ = text;
        lastCue_ = cue;
    }
}

bool FriendsFixture::playToWinner(float gameSeconds) {
    // The limit is in game time, not real time.
    const double end = zk::time().time + gameSeconds;
    while (watch.wins.empty() && zk::time().time < end) frame();
    return !watch.wins.empty();
}

}  // namespace friends_test
