#pragma once
// Drives the game as a player does, for tools and tests: presses UI buttons
// through the event system, clicks scene objects at their screen points
// through the camera that shows the board (the top view's while it is on),
// answers the set-up panels and plays the player's turns by an autopilot.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/friends_teams.h"
#include "rules/ai_choice.h"
#include "platform/headless/headless_engine.h"

namespace zarnok {
class gameEngine;
}

namespace driver {

/// How the autopilot picks among the marked moves.
/// How the autopilot picks among the marked moves: as a computer level
/// would, or at random.
enum class Policy { Easy, Strategic, Random, Hard, Expert };
std::optional<Policy> policyFromText(std::string_view text);
/// The computer level a policy plays as (random: none; strategic returned).
rules::Level levelOf(Policy policy);

/// The pixel where an object shows: UI elements by their rectangle, scene
/// objects through the camera that shows the board. None when it is not on screen.
std::optional<zk::Vec2> screenPointOf(const zk::GameObject* obj);
/// A pixel where a press reaches the object itself (nothing in front of it); none if hidden.
std::optional<zk::Vec2> visiblePointOf(const zk::GameObject* obj);

/// The seats of a game with friends as the tools name them: the people's
/// colours ("Blue,Red") and how many computer teams sit at the free colours,
/// in team order. None, with the reason in `why`, when they make no game.
std::optional<zarnok::FriendsTeams> friendsSeating(const std::string& people, int computers,
                                                   const std::string& level, std::string* why = nullptr);

class GameDriver {
public:
    explicit GameDriver(zk::HeadlessEngine& engine) : step_([&engine] { engine.step(); }) {}
    /// Drives any engine: `step` runs one frame of it (the desktop game's, for pictures).
    explicit GameDriver(std::function<void()> step) : step_(std::move(step)) {}

    /// Presses a named button through the event system (press and release at its centre).
    bool ui(const std::string& name);
    /// Presses and releases the pointer at a named object's screen point.
    bool click(const std::string& name);
    bool clickObject(const zk::GameObject* obj);
    /// Press and release at a pixel, a frame apart.
    void tap(zk::Vec2 pixel);

    /// Runs frames until `done` holds (false after maxGameSeconds of game time).
    bool runUntil(const std::function<bool()>& done, float maxGameSeconds);

    /// The set-up answers the panels press.
    struct Setup {
        std::string difficulty = "easy";  ///< "easy", "strategic", "hard" or "expert"
        std::string colour = "Blue";
        int opponents = 3;
    };
    /// Presses whichever set-up panel is showing; true when one was pressed.
    bool answerSetup(const Setup& setup);
    /// Presses the set-up of a game with friends toward these teams, one
    /// press a call, then Start; true when something was pressed.
    bool answerFriendsSetup(const zarnok::FriendsTeams& teams);

    /// One step of the autopilot of the people's turns (the player's, and
    /// the friends' in a game with friends): rolls when the dome is free,
    /// then picks a marked pawn and its target. Call once per frame.
    void pilot(Policy policy);

    zarnok::gameEngine* game() const;

private:
    enum class PilotStage { Idle, PawnClicked };
    std::function<void()> step_;
    PilotStage stage_ = PilotStage::Idle;
    std::string pickedTarget_;
    int waitFrames_ = 0;
    int hiddenFrames_ = 0;
    /// Frames a picked target may stay hidden while the camera settles.
    static constexpr int kHiddenFrames = 600;
    bool topView_ = false;  // the autopilot turned the top view on for a hidden target
    /// Opens the settings, presses the camera button, closes them; false when it could not.
    bool toggleTopView();
};

}  // namespace driver
