// A game with friends killed with SIGKILL at any moment restores whole: the
// store passes its check, every team comes back in its seat, and the board is
// that of a completed turn change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "game/friendsSetup.h"
#include "game/gameEngine.h"
#include "game/stored_game.h"
#include "game_driver.h"
#include "game/board/scene_board.h"
#include "menu/menuHandler.h"
#include "platform/headless/headless_engine.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "scenes/menu_scene.h"
#include "scenes/zarnok_scene.h"
#include "support/killed_player.h"

namespace {

using zarnok::Seat;

// A change to any of these values makes a new report. The computer slots and the difficulty are
// not among them, so a change to those alone goes unreported.
const char* kGameKeys[] = {"pawns_Blue", "pawns_Green", "pawns_Red", "pawns_Yellow",
                           "currentColor", "player_Color", "friends_Colors"};

// Puts "|" after each value and "-" for a missing key, so a missing key and an empty value stay
// apart. The result must hold no line break, because the parent splits the reports at line breaks.
std::string snapshot(const zk::Prefs& p) {
    std::string s;
    for (const char* k : kGameKeys) s += p.getString(k, "-") + "|";
    return s;
}

/// Two people (Green and Yellow) and the computer at Blue; Red is left out.
zarnok::FriendsTeams seating() {
    zarnok::FriendsTeams t;
    // The index is the team number: 0 Blue, 1 Green, 2 Red, 3 Yellow. The checks after the restore
    // ask the same seats by that number.
    t.seats = {Seat::Computer, Seat::Person, Seat::Empty, Seat::Person};
    return t;
}

/// In the child: from the menu's Play with friends on, plays and reports every stored game it has committed.
[[noreturn]] void playAndReport(const std::string& dir, int fd, uint32_t seed) {
    {
        zk::HeadlessEngine engine{zk::HeadlessOptions{1.f / 60.f, seed, dir, false}};
        driver::GameDriver drive(engine);
        engine.prefs().setInt("s_speed", 2);
        engine.prefs().setFloat("s_volume", 0.9f);
        zarnok::registerMenuScene(engine.scenes());
        zarnok::registerZarnokScene(engine.scenes());
        engine.start("menu");
        std::string last;
        // Leaves only through the kill or _exit, which is what lets the function be [[noreturn]].
        for (;;) {
            if (!drive.game()) {
                // The press is tried again on each frame until the game exists. The step below
                // runs either way, since without it the clock would never pass the first second.
                if (zk::EventSystem::current() && engine.time().unscaledTime > 1) drive.ui("button_menuFriends");
                engine.step();
            } else if (!drive.answerFriendsSetup(seating())) {
                drive.pilot(driver::Policy::Random);
            }
            std::string now = snapshot(engine.prefs());
            if (now != last) {
                last = now + "\n";
                // An unbuffered write: once it returns, the bytes are out of this process and a
                // SIGKILL cannot lose them. Text waiting in a stream's buffer would die with the
                // child.
                if (write(fd, last.data(), last.size()) < 0) _exit(3);
                // Drops the line break again, or the next comparison would always differ and each
                // frame would send a report.
                last = now;
            }
        }
    }
}

}  // namespace

TEST(FriendsCrashRestore, AGameWithFriendsKilledAtAnyMomentRestoresItsTeamsAndACompletedTurn) {
    // The fixed seed repeats the same delays on each run, though the point a kill hits still
    // depends on the machine's speed.
    std::mt19937 rng(20261225);
    const char* rounds = std::getenv("ZK_CRASH_ROUNDS");
    // A third of the variable, but at least one round: "50" gives 16, while "2" and text that is
    // no number give 1.
    const int kRounds = rounds ? std::max(1, std::atoi(rounds) / 3) : 16;
    int restoredGames = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto dir = zk::test::killedStoreFolder() /
                   ("zarnok-friends-crash-" + std::to_string(getpid()) + "-" + std::to_string(round));
        std::filesystem::remove_all(dir);
        zk::test::KilledPlayer player;
        ASSERT_TRUE(player.start([&](int fd) { playAndReport(dir.string(), fd, 300 + static_cast<uint32_t>(round)); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 2500)(rng)));
        const std::string reports = player.killAndCollect();
        if (!std::filesystem::exists(dir / "prefs.sqlite3")) continue;  // killed before it wrote anything
        {
            zk::HeadlessEngine engine{zk::HeadlessOptions{1.f / 60.f, 1, dir.string(), false}};
            const std::string got = snapshot(engine.prefs());
            std::vector<std::string> seen;
            // Keeps only lines closed by a line break, so a report cut short by the kill is
            // dropped: "a\nb\nc" gives a and b.
            for (size_t at = 0, nl; (nl = reports.find('\n', at)) != std::string::npos; at = nl + 1)
                seen.push_back(reports.substr(at, nl - at));
            // Searches from the newest report back. With reports A, B, C, a store holding C passes
            // and one holding B fails as a step back. A store holding D passes unchecked here,
            // since the kill can fall between a commit and its report.
            auto latest = std::find(seen.rbegin(), seen.rend(), got);
            if (latest != seen.rend()) {
                EXPECT_EQ(latest, seen.rbegin()) << "went back to an older turn";
            }
            const bool stored = engine.prefs().getString("player_Color", "none") != "none";
            if (!stored) {
                std::filesystem::remove_all(dir);
                continue;  // killed before the game began
            }
            EXPECT_EQ(zarnok::storedGameFault(engine.prefs()), std::nullopt) << got;
            EXPECT_EQ(engine.prefs().getString("player_Color"), "Green") << "the first person";
            EXPECT_EQ(engine.prefs().getString("friends_Colors"), "Yellow");
            zarnok::registerZarnokScene(engine.scenes());
            engine.start("zarnok");
            engine.runGameSeconds(4);  // the restore's 2.5 s, then the turn is handed over
            auto* g = zk::findObjectOfType<zarnok::gameEngine>();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
            EXPECT_FALSE(zk::Log::contains("Stored game discarded"));
            EXPECT_TRUE(g->m_withFriends);
            for (int t = 0; t < 4; ++t) {
                // Red, team 2, must come back as neither a person nor a computer, which this check
                // and the next prove together.
                EXPECT_EQ(g->isPlayerTeam(t), seating().isPerson(t)) << "team " << t;
                EXPECT_EQ(g->m_inGameOpponentsArray[static_cast<size_t>(t)], seating().isComputer(t)) << "team " << t;
            }
            restoredGames += 1;
        }
        std::filesystem::remove_all(dir);
    }
    // Rounds that end early count for nothing, so this keeps the test from passing with hardly any
    // restore checked: 16 rounds need at least 6.
    EXPECT_GT(restoredGames, kRounds / 3);  // most kills land in a running game
}
