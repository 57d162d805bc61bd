#pragma once
// A game with friends as people reach it: the menu's Play with friends, the
// set-up's buttons, then turns played by the autopilot for every person and
// by the computer for its teams. Every frame is checked against the board's
// rules, and the game's turns and notices are recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/friendsSetup.h"
#include "game/game_events.h"
#include "game/gameEngine.h"
#include "game/noticeBoard.h"
#include "game_driver.h"
#include "game/board/scene_board.h"
#include "platform/headless/headless_engine.h"
#include "platform/log.h"
#include "scenes/menu_scene.h"
#include "scenes/zarnok_scene.h"

namespace friends_test {

using zarnok::FriendsTeams;
using zarnok::Seat;

inline FriendsTeams seats(Seat blue, Seat green, Seat red, Seat yellow, const char* level = "easy") {
    FriendsTeams t;
    t.seats = {blue, green, red, yellow};
    t.difficulty = level;
    return t;
}

/// The turns and the notices of a game, as the players met them.
struct Watch : zarnok::GameEvents {
    struct Turn {
        int team;
        bool person;     // the game played it as a person's turn
        bool domeFree;   // the dome was free for a person's press during the turn
    };
    std::vector<Turn> turns;
    std::vector<int> wins;
    std::vector<std::string> notices;  // each text as it came up
    std::vector<std::string> cues;     // each colour the pass cue named as it came up
    zarnok::gameEngine* g = nullptr;
    void onTurn(int team) override;
    void onWin(int team) override { wins.push_back(team); }
};

class FriendsFixture : public ::testing::Test {
protected:
    explicit FriendsFixture(uint32_t seed = 7, std::string dataDir = "")
        : engine(zk::HeadlessOptions{1.f / 60.f, seed, std::move(dataDir), false}), drive(engine) {
        zarnok::registerMenuScene(engine.scenes());
        zarnok::registerZarnokScene(engine.scenes());
    }

    zk::HeadlessEngine engine;
    driver::GameDriver drive;
    Watch watch;
    zarnok::gameEngine* g = nullptr;
    std::string fault;  // the first frame whose board broke a rule

    /// The menu, then its Play with friends, until the set-up shows.
    zarnok::friendsSetup& openSetup();
    /// Presses the set-up's buttons to these teams and Start; the game's first turn is handed over.
    zarnok::gameEngine& startWith(const FriendsTeams& teams);
    /// One frame: the people's autopilot, the rules' check, the notices seen.
    void frame(driver::Policy policy = driver::Policy::Easy);
    /// Notes the notice and the pass cue drawn now, each as it comes up.
    void readNotices();
    /// Plays until a team has won (false when none has within the game time).
    bool playToWinner(float gameSeconds = 9000);

private:
    std::string lastNotice_, lastCue_;
};

}  // namespace friends_test
