#pragma once
// The teams of a game with friends: for each colour, a person, the computer
// or nobody. The first person in team order is the game's player (the one
// "player_Color" names); the others are the friends.
#include <array>
#include <string>
#include <vector>

namespace zarnok {

enum class Seat { Empty, Person, Computer };

struct FriendsTeams {
    std::array<Seat, 4> seats{Seat::Person, Seat::Person, Seat::Empty, Seat::Empty};
    /// The computer teams' level, as its difficulty text ("easy", "strategic", "hard", "expert").
    std::string difficulty = "easy";

    int inPlay() const;
    int people() const;
    bool anyComputer() const;
    /// Two to four colours, at least one of them a person.
    bool valid() const;
    /// The first person in team order; -1 with none.
    int firstPerson() const;
    bool isPerson(int team) const;
    bool isComputer(int team) const;
};

/// The colour names of the given teams in team order ("Green,Red"), or "" for none.
std::string colourList(const std::array<bool, 4>& teams);
/// The teams a colour list names; false when a name is not a colour, comes
/// twice or the list is empty text with separators.
bool readColourList(const std::string& text, std::array<bool, 4>& teams);

}  // namespace zarnok
