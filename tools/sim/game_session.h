#pragma once
// One game headless in the real scene: the engine, the driver, the trace of
// events, the rolls counted, the board invariant checked every frame.
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <optional>

#include "game/friends_teams.h"
#include "game/game_events.h"
#include "game_driver.h"
#include "platform/headless/headless_engine.h"

namespace sim {

struct SessionOptions {
    uint32_t seed = 1;
    std::string dataDir;  ///< empty: a fresh temporary store
    bool trace = false;
    std::FILE* out = stdout;
    /// The scene the run opens on: "zarnok", or "menu" to start as a player does.
    std::string scene = "zarnok";
    /// Real time of each frame (a slow device: 1/8 s).
    float frameSeconds = 1.f / 60;
};

class GameSession : public zarnok::GameEvents {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession() override;

    /// Opens the run's first scene as the store leaves it.
    void start();
    /// Runs one frame and checks the board.
    void frame();

    zk::HeadlessEngine& engine() { return *engine_; }
    driver::GameDriver& drive() { return *driver_; }
    zarnok::gameEngine* game() const { return driver_->game(); }

    /// A game with friends: every turn must be played by the seat set up for its team.
    void expectSeating(const zarnok::FriendsTeams& seating) { seating_ = seating; }

    /// The state as one JSON line: scene, clocks, the controller, every pawn and space, the store.
    std::string dump() const;

    // What the game told so far.
    int winner = -1;
    int restarts = 0;  ///< new game scenes started after the first (a new game from the settings)
    long rollsCount = 0;
    std::array<long, 6> faces{};
    long violations = 0;
    std::string firstViolation;

    void onRoll(int team, int die, const std::vector<std::string>& options) override;
    void onMove(int team, const std::string& pawn, const std::string& target, const std::string& captured) override;
    void onTurn(int team) override;
    void onWin(int team) override;

private:
    void line(const std::string& json) const;
    void violation(const std::string& fault);
    SessionOptions options_;
    std::unique_ptr<zk::HeadlessEngine> engine_;
    std::unique_ptr<driver::GameDriver> driver_;
    zarnok::gameEngine* hooked_ = nullptr;
    std::optional<zarnok::FriendsTeams> seating_;
};

}  // namespace sim
