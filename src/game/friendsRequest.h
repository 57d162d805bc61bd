#pragma once
// The main menu's "Play with friends" (or a new game asked for during one),
// carried across the load of the game scene: the new scene opens the set-up
// of a game with friends instead of the tutorial, a stored game or the
// single player's set-up.
#include <optional>

#include "game/friends_teams.h"
#include "platform/component.h"

namespace zarnok {

class friendsRequest : public zk::Cloneable<friendsRequest> {
public:
    /// The seats the set-up opens with: the last game's, for a new game asked for during it.
    std::optional<FriendsTeams> seats;
};

}  // namespace zarnok
