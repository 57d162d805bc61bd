// The platform asking the rules whether a team has won: a call across its wall.
#include "rules/board.h"

namespace zk {
bool crossesIntoTheRules() { return rules::hasWon(rules::Board{}, 0); }
}  // namespace zk
