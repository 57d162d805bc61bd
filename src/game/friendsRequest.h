#pragma once
// The main menu's "Play with friends", carried across the load of the game
// scene: the new scene opens the set-up of a game with friends instead of
// the tutorial, a stored game or the single player's set-up.
#include "platform/component.h"

namespace zarnok {

class friendsRequest : public zk::Cloneable<friendsRequest> {};

}  // namespace zarnok
