#pragma once
/// The board invariant, checked on a board between moves.
#include <string>

#include "rules/board.h"

namespace rules {

/// Describes the first way the board breaks its invariant, or returns "" for a
/// sound board. Checked in this order:
/// 1. the starting spaces are four distinct track spaces;
/// 2. for each pawn of a team in play, in team and pawn order: its status is
///    0, 1 or 2; its space number fits the status (0 in the pit, 1..28 on the
///    track, 91..94 in the goal); its steps fit its space (0 in pit and goal,
///    the steps along its route to the finish space on the track);
/// 3. no space holds two pawns.
std::string checkInvariant(const Board& b);

}  // namespace rules
