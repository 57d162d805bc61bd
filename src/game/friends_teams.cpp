/*
 * Answers questions about who sits at the four colours and turns sets of colours into text and
 * back. The counts are worked out from the seats at each call, so changing a seat needs no other
 * update.
 */
#include "game/friends_teams.h"

#include "game/stored_game.h"
#include "rules/board.h"

namespace zarnok {

int FriendsTeams::inPlay() const {
    int n = 0;
    for (Seat s : seats) n += s != Seat::Empty;
    return n;
}

int FriendsTeams::people() const {
    int n = 0;
    for (Seat s : seats) n += s == Seat::Person;
    return n;
}

bool FriendsTeams::anyComputer() const { return inPlay() > people(); }

bool FriendsTeams::valid() const { return inPlay() >= 2 && people() >= 1; }

int FriendsTeams::firstPerson() const {
    for (int t = 0; t < 4; ++t)
        if (isPerson(t)) return t;
    return -1;
}

bool FriendsTeams::isPerson(int team) const {
    return team >= 0 && team < 4 && seats[static_cast<size_t>(team)] == Seat::Person;
}

bool FriendsTeams::isComputer(int team) const {
    return team >= 0 && team < 4 && seats[static_cast<size_t>(team)] == Seat::Computer;
}

std::string colourList(const std::array<bool, 4>& teams) {
    std::string out;
    for (int t = 0; t < 4; ++t) {
        if (!teams[static_cast<size_t>(t)]) continue;
        if (!out.empty()) out += ",";
        out += rules::teamName(t);
    }
    return out;
}

// The result is cleared first, so empty text gives true with no team set. "Green,Red" sets entries
// 1 and 2; "Green,Green" fails at the second name with Green already set, so use the array only
// after true.
bool readColourList(const std::string& text, std::array<bool, 4>& teams) {
    teams = {};
    if (text.empty()) return true;
    for (std::string_view name : splitFields(text, ',')) {
        const auto team = rules::teamFromName(name);
        if (!team || teams[static_cast<size_t>(*team)]) return false;
        teams[static_cast<size_t>(*team)] = true;
    }
    return true;
}

}  // namespace zarnok
