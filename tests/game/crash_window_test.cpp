// A game killed in the narrow moments of a turn change restores the turn that
// was due: in the pause over an empty seat, the team after it (never the team
// that has just moved, rolling again without a six); after a six, the same
// team again. The child plays until the moment comes, reports the store and
// the team due, and waits there for its SIGKILL.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/gameEngine.h"
#include "game/game_events.h"
#include "game/stored_game.h"
#include "game/board/scene_board.h"
#include "game_driver.h"
#include "platform/headless/headless_engine.h"
#include "platform/log.h"
#include "scenes/zarnok_scene.h"
#include "support/killed_player.h"

namespace {

/// The last roll read, and how many commits the store had made by then.
struct LastRoll : zarnok::GameEvents {
    int team = -1;
    int die = 0;
    long commitsThen = 0;
    void onRoll(int t, int d, const std::vector<std::string>&) override {
        team = t;
        die = d;
        commitsThen = zk::prefs().commits();
    }
};

/// The moment to kill in, as the child sees it after a frame: the team whose
/// turn a restore must give, or -1 while the moment has not come.
using Moment = std::function<int(const zarnok::gameEngine&, const LastRoll&)>;

int emptySeatPause(const zarnok::gameEngine& g, const LastRoll& roll) {
    // The turn change steps over a seat nobody plays, one second each.
    if (roll.team < 0 || g.isTeamInPlay(g.m_currentTeamNumber)) return -1;
    for (int k = 1; k <= 4; ++k)
        if (g.isTeamInPlay((roll.team + k) % 4)) return (roll.team + k) % 4;
    return -1;
}

int changeAfterASix(const zarnok::gameEngine& g, const LastRoll& roll) {
    // The change after the six's move (or its lack of one) has been committed
    // and the same team waits for its next roll.
    const bool changed = zk::prefs().commits() > roll.commitsThen && !g.receivedDiceResultForTests();
    return roll.die == 6 && changed ? roll.team : -1;
}

/// In the child: one opponent (two empty seats), plays until the moment,
/// reports "team|store" and waits to be killed.
[[noreturn]] void playToTheMoment(const std::string& dir, int fd, uint32_t seed, const Moment& moment) {
    zk::HeadlessEngine engine{zk::HeadlessOptions{1.f / 60.f, seed, dir, false}};
    driver::GameDriver drive(engine);
    engine.prefs().setInt("tutorialStart", 0);
    engine.prefs().setInt("s_speed", 2);
    zarnok::registerZarnokScene(engine.scenes());
    engine.start("zarnok");
    LastRoll roll;
    for (long frame = 0; frame < 60L * 60 * 30; ++frame) {
        if (!drive.answerSetup({"easy", "Blue", 1})) drive.pilot(driver::Policy::Random);
        zarnok::gameEngine* g = drive.game();
        if (!g) continue;
        g->events = &roll;
        const int due = moment(*g, roll);
        if (due < 0) continue;
        const std::string line = std::to_string(due) + "|" + zk::test::storedGameLine(engine.prefs()) + "\n";
        if (write(fd, line.data(), line.size()) < 0) _exit(3);
        for (;;) pause();
    }
    _exit(4);  // the moment never came
}

struct WindowCase {
    const char* name;
    Moment moment;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class CrashWindow : public ::testing::TestWithParam<WindowCase> {};

}  // namespace

TEST_P(CrashWindow, AGameKilledThereRestoresTheTurnThatWasDue) {
    for (uint32_t seed : {3u, 8u, 21u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto dir = std::filesystem::temp_directory_path() /
                   ("zarnok-window-" + std::to_string(getpid()) + "-" + GetParam().name + std::to_string(seed));
        std::filesystem::remove_all(dir);
        zk::test::KilledPlayer player;
        ASSERT_TRUE(player.start([&](int fd) { playToTheMoment(dir.string(), fd, seed, GetParam().moment); }));
        player.awaitFirstLine();
        const std::string report = player.killAndCollect();
        const size_t bar = report.find('|');
        ASSERT_NE(bar, std::string::npos) << "the moment never came";
        const int due = std::stoi(report.substr(0, bar));
        const std::string dueColour(rules::teamName(due));
        {
            zk::HeadlessEngine engine{zk::HeadlessOptions{1.f / 60.f, 1, dir.string(), false}};
            EXPECT_EQ(zk::test::storedGameLine(engine.prefs()) + "\n", report.substr(bar + 1)) << "the store as the game left it";
            EXPECT_EQ(engine.prefs().getString("currentColor"), dueColour);
            EXPECT_EQ(zarnok::storedGameFault(engine.prefs()), std::nullopt);
            zarnok::registerZarnokScene(engine.scenes());
            engine.start("zarnok");
            engine.runGameSeconds(4);  // the restore's 2.5 s, then the turn is handed over
            auto* g = zk::findObjectOfType<zarnok::gameEngine>();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->m_currentTeamNumber, due);
            EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
        }
        std::filesystem::remove_all(dir);
    }
}

INSTANTIATE_TEST_SUITE_P(TurnChange, CrashWindow,
                         ::testing::Values(WindowCase{"EmptySeatPause", emptySeatPause},
                                           WindowCase{"ChangeAfterASix", changeAfterASix}),
                         [](const ::testing::TestParamInfo<WindowCase>& p) { return std::string(p.param.name); });
