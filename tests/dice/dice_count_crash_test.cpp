// The dice counts survive a SIGKILL at any moment: every throw the game had
// counted is still in the store, whole, and none is counted twice.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "dice/diceTally.h"
#include "game/game_fixture.h"
#include "support/killed_player.h"

namespace {

using zarnok::tally::Thrower;

int storedThrows(const zk::Prefs& p) {
    int n = 0;
    for (Thrower who : {Thrower::Player, Thrower::Computer, Thrower::Guaranteed})
        n += zarnok::tally::readCounts(p, who).total();
    return n;
}

/// Counts the rolls the game reads; the game counts each throw before it tells of it.
struct RollCounter : zarnok::GameEvents {
    int rolls = 0;
    void onRoll(int, int, const std::vector<std::string>&) override { ++rolls; }
};

/// In the child: plays on at the highest speed and reports every roll it has seen counted.
[[noreturn]] void playAndReport(const std::string& dir, int fd, uint32_t seed) {
    {
        zk::HeadlessEngine engine{zk::HeadlessOptions{1.f / 60.f, seed, dir, false}};
        driver::GameDriver drive(engine);
        engine.prefs().setInt("tutorialStart", 0);
        engine.prefs().setInt("s_speed", 2);
        zarnok::registerZarnokScene(engine.scenes());
        engine.start("zarnok");
        RollCounter counter;
        int reported = 0;
        for (;;) {
            if (!drive.answerSetup({"easy", "Green", 3})) drive.pilot(driver::Policy::Random);
            if (zarnok::gameEngine* g = drive.game(); g && !g->events) g->events = &counter;
            engine.step();
            if (counter.rolls != reported) {
                reported = counter.rolls;
                const std::string line = std::to_string(reported) + "\n";
                if (write(fd, line.data(), line.size()) < 0) _exit(3);
            }
        }
    }
}

bool wellFormed(const zk::Prefs& p, Thrower who) {
    if (!p.hasKey(zarnok::tally::keyOf(who))) return true;
    const std::string text = p.getString(zarnok::tally::keyOf(who), "");
    int commas = 0;
    for (char c : text) {
        if (c == ',') ++commas;
        else if (c < '0' || c > '9') return false;
    }
    return commas == 5;
}

}  // namespace

TEST(DiceCountCrash, AKilledGameKeepsEveryThrowItCountedAndNoMore) {
    std::mt19937 rng(20261225);
    const char* rounds = std::getenv("ZK_CRASH_ROUNDS");
    const int kRounds = rounds ? std::max(1, std::atoi(rounds) / 4) : 12;
    int withThrows = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto dir = zk::test::killedStoreFolder() /
                   ("zarnok-dicecrash-" + std::to_string(getpid()) + "-" + std::to_string(round));
        std::filesystem::remove_all(dir);
        zk::test::KilledPlayer player;
        ASSERT_TRUE(player.start([&](int fd) { playAndReport(dir.string(), fd, 300 + static_cast<uint32_t>(round)); }));
        // Kill at a random moment after the first counted throw, so a slow machine (or a
        // sanitizer build) still kills mid-game rather than before the first roll.
        player.awaitFirstLine();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1200)(rng)));
        const std::string reports = player.killAndCollect();
        int lastSeen = 0;
        for (size_t at = 0, nl; (nl = reports.find('\n', at)) != std::string::npos; at = nl + 1)
            lastSeen = std::atoi(reports.substr(at, nl - at).c_str());

        if (!std::filesystem::exists(dir / "prefs.sqlite3")) continue;
        {
            zk::HeadlessEngine engine{zk::HeadlessOptions{1.f / 60.f, 1, dir.string(), false}};
            for (Thrower who : {Thrower::Player, Thrower::Computer, Thrower::Guaranteed})
                EXPECT_TRUE(wellFormed(engine.prefs(), who)) << "round " << round << ": " << zarnok::tally::keyOf(who);
            const int stored = storedThrows(engine.prefs());
            // The last throw may have been committed just before the kill, before it was told.
            EXPECT_GE(stored, lastSeen) << "round " << round << ": a counted throw was lost";
            EXPECT_LE(stored, lastSeen + 1) << "round " << round << ": a throw counted twice";
            withThrows += stored > 0;
        }
        std::filesystem::remove_all(dir);
    }
    EXPECT_GT(withThrows, kRounds / 2) << "most kills land in a game with throws";
}
