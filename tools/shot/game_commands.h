#pragma once
// The commands of a picture script that know the game: they answer the
// set-up, let an autopilot play the player's turns, and wait for the moments
// worth a picture.
//   setup DIFFICULTY COLOUR OPPONENTS   press the set-up panels (easy Blue 3)
//   friends PEOPLE COMPUTERS LEVEL      press the set-up of a game with friends
//                                       (Blue,Red 1 easy: the computer takes Green)
//   autopilot POLICY                    easy, strategic, random, or off
//   roll                                press the dome
//   select                              tap the first marked pawn (its target shows)
//   until MOMENT SECONDS                run (piloted) frames until the moment, at most
//                                       this much game time: roll, flying, resting,
//                                       choosing, selected, capture, winner,
//                                       nomove (the notice of a roll without a move),
//                                       passcue (the cue to pass the device)
#include <functional>
#include <optional>
#include <string>

#include "game/game_events.h"
#include "game_driver.h"
#include "shot_script.h"

namespace shot {

class GameCommands : public zarnok::GameEvents {
public:
    explicit GameCommands(std::function<void()> frame);
    GameCommands(const GameCommands&) = delete;
    GameCommands& operator=(const GameCommands&) = delete;
    ~GameCommands() override;

    /// How many arguments a game command takes; none if it is not one.
    static std::optional<size_t> arity(const std::string& command);
    /// Why a game command's arguments do not read (checked before the script runs); empty when they do.
    static std::string argumentProblem(const ScriptLine& line);
    /// Runs a game command; an empty text when it was done, else why not.
    std::string run(const ScriptLine& line);
    /// One frame of play: the autopilot's when it is on.
    void frame();

    void onMove(int team, const std::string& pawn, const std::string& target, const std::string& captured) override;
    void onWin(int team) override;

private:
    std::string setup(const ScriptLine& line);
    std::string friends(const ScriptLine& line);
    std::string until(const std::string& moment, double seconds);
    std::string select();
    void listen();

    std::function<void()> frame_;
    driver::GameDriver driver_;
    std::optional<driver::Policy> pilot_;
    bool captured_ = false;
    bool won_ = false;
};

}  // namespace shot
