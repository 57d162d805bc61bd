#pragma once
/// Pawn movement on the board value: the spaces a move walks over, and the
/// board after the move, a captured pawn back in its pit.
#include <array>
#include <optional>

#include "rules/board.h"
#include "rules/targeting.h"

namespace rules {

/// The spaces a moving pawn steps onto, in order; the last is where it lands.
struct Path {
    std::array<Space, 6> spaces{};
    int count = 0;
    int goalCount = 0;  ///< goal spaces on the path (track moves only)

    bool empty() const { return count == 0; }
    const Space* begin() const { return spaces.data(); }
    const Space* end() const { return spaces.data() + count; }
    const Space& back() const { return spaces[static_cast<size_t>(count - 1)]; }
};

/// The walk of a pawn for a die result of 1..6 towards `target`:
/// - from the pit: just the starting space;
/// - on the track: the `die` spaces that follow along the route, track spaces
///   while steps remain, then goal spaces from goal 1 (never past goal 4);
/// - in the goal: the goal spaces after the pawn's own up to the target.
/// Empty when the die is outside 1..6, or a goal pawn's target is not a
/// goal space of its team ahead of it.
Path walkPath(const Board& b, PawnRef p, Space target, int die);

/// What a move did besides moving its pawn.
struct MoveResult {
    bool moved = false;
    std::optional<PawnRef> captured;  ///< the pawn sent back to its pit
};

/// Plays a move: the pawn standing on `target` (any other pawn) goes back to
/// its pit, and the mover takes the values it holds after the walk:
/// - from the pit: on the track, 27 steps, on its starting space;
/// - on the track: steps reduced by the die; past the finish space it is in
///   its goal (status 2, 0 steps, 90 + the number of goal spaces walked);
///   landing exactly on the finish space keeps it on the track with 0 steps;
/// - in the goal: on the target goal space.
/// `target` must be the pawn's target for `die` (see targetOf); nothing
/// changes when the walk is empty.
MoveResult applyMove(Board& b, PawnRef p, Space target, int die);

/// Plays an option of `team` (from moveOptions) for the same die result.
inline MoveResult applyOption(Board& b, int team, const Option& o, int die) {
    return applyMove(b, {team, o.pawn}, o.target, die);
}

/// Sends a pawn back to its home pit (status 0, 0 steps, space number 0).
void sendHome(Board& b, PawnRef p);

/// One track step: a step less to go, the next space number (1 after 28).
/// Returns the new space number.
int stepForward(Pawn& p);

}  // namespace rules
