// A game killed with SIGKILL at any moment restores whole: the store is
// intact, the board holds, and it is the board of a completed turn change.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "game/stored_game.h"
#include "game_fixture.h"
#include "support/killed_player.h"
#include "game/board/scene_board.h"

namespace {

/// In the child: plays on and reports every stored game it has committed.
[[noreturn]] void playAndReport(const std::string& dir, int fd, uint32_t seed) {
    {
        zk::HeadlessEngine engine{zk::HeadlessOptions{1.f / 60.f, seed, dir, false}};
        driver::GameDriver drive(engine);
        engine.prefs().setInt("tutorialStart", 0);
        engine.prefs().setInt("s_speed", 2);
        zarnok::registerZarnokScene(engine.scenes());
        engine.start("zarnok");
        std::string last;
        for (;;) {
            if (!drive.answerSetup({"easy", "Red", 3})) drive.pilot(driver::Policy::Random);
            std::string now = zk::test::storedGameLine(engine.prefs());
            if (now != last) {
                last = now + "\n";
                if (write(fd, last.data(), last.size()) < 0) _exit(3);
                last = now;
            }
        }
    }
}

/// Opened for writing, as the game's next start opens it: a commit the kill
/// cut short is first rolled back from its journal (a reader alone may not).
bool integrityOk(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    std::string result;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** v, char**) {
            *static_cast<std::string*>(out) = v[0] ? v[0] : "";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result == "ok";
}

}  // namespace

TEST(CrashRestore, AGameKilledAtAnyMomentRestoresACompletedTurn) {
    std::mt19937 rng(20261223);
    // ZK_CRASH_ROUNDS sets the rounds: a longer soak outside the suite, fewer under the sanitizers.
    const char* rounds = std::getenv("ZK_CRASH_ROUNDS");
    const int kRounds = rounds ? std::max(1, std::atoi(rounds)) : 50;
    int restoredGames = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto dir = zk::test::killedStoreFolder() / ("zarnok-crash-" + std::to_string(getpid()) + "-" + std::to_string(round));
        std::filesystem::remove_all(dir);
        zk::test::KilledPlayer player;
        ASSERT_TRUE(player.start([&](int fd) { playAndReport(dir.string(), fd, 100 + static_cast<uint32_t>(round)); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 1500)(rng)));
        const std::string reports = player.killAndCollect();

        const std::string store = (dir / "prefs.sqlite3").string();
        if (!std::filesystem::exists(store)) continue;  // killed before it wrote anything
        ASSERT_TRUE(integrityOk(store)) << "round " << round;
        {
            zk::HeadlessEngine engine{zk::HeadlessOptions{1.f / 60.f, 1, dir.string(), false}};
            std::string got = zk::test::storedGameLine(engine.prefs());
            std::vector<std::string> seen;
            for (size_t at = 0, nl; (nl = reports.find('\n', at)) != std::string::npos; at = nl + 1)
                seen.push_back(reports.substr(at, nl - at));
            bool stored = engine.prefs().getString("player_Color", "none") != "none";
            if (stored) {
                EXPECT_EQ(zarnok::storedGameFault(engine.prefs()), std::nullopt) << "round " << round << ": " << got;
            }
            // The store holds the last state the game reported, or a newer one it
            // committed just before it died; never an older one. (A state may come
            // round again, turns without moves: its latest showing counts.)
            auto latest = std::find(seen.rbegin(), seen.rend(), got);
            if (latest != seen.rend()) {
                EXPECT_EQ(latest, seen.rbegin()) << "round " << round << " went back to an older turn";
            }
            zarnok::registerZarnokScene(engine.scenes());
            engine.start("zarnok");
            engine.runGameSeconds(4);  // the restore's 2.5 s, then the turn is handed over
            auto* g = zk::findObjectOfType<zarnok::gameEngine>();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(zarnok::sceneInvariantFault(*g), "") << "round " << round;
            EXPECT_FALSE(zk::Log::contains("Stored game discarded")) << "round " << round;
            restoredGames += stored;
        }
        std::filesystem::remove_all(dir);
    }
    EXPECT_GT(restoredGames, kRounds / 3);  // most kills land in a running game
}
