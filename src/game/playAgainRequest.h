#pragma once
// The choices of a finished game's set-up, carried across the reload of the
// game scene by its Play again: the new scene answers its set-up with them.
#include <string>

#include "game/friends_teams.h"
#include "platform/component.h"

namespace zarnok {

class playAgainRequest : public zk::Cloneable<playAgainRequest> {
public:
    std::string difficulty = "easy";
    int playerTeam = 0;
    int opponents = 3;
    /// A game with friends is played again with the same teams.
    bool withFriends = false;
    FriendsTeams friends;
};

}  // namespace zarnok
