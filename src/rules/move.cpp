/*
 * Computes where a pawn steps and then writes the result to the board. walkPath picks a walk by
 * the pawn's status without touching the board; applyMove takes that path, sends home any other
 * pawn on the target, and updates the mover from the path's end. stepForward is separate,
 * advancing one pawn a single track space.
 */
#include "rules/move.h"

namespace rules {

namespace {

// Callers must stay within the path's six slots; a track walk pushes at most once per die point.
void push(Path& path, Space s) { path.spaces[static_cast<size_t>(path.count++)] = s; }

Path trackWalk(const Pawn& pawn, int team, int die) {
    Path path;
    int track = pawn.space;
    for (int i = 0; i < die; ++i) {
        // With 2 steps left and a die of 5, two track spaces come first, then goals 1 to 3.
        if (i < pawn.steps) {
            track = trackAfter(track, 1);
            push(path, trackSpace(track));
        } else {
            if (path.goalCount == kGoalSpaces) break;  // nothing lies beyond goal 4
            push(path, goalSpace(team, ++path.goalCount));
        }
    }
    return path;
}

Path goalWalk(const Pawn& pawn, int team, Space target) {
    Path path;
    if (target.kind != SpaceKind::Goal || target.team != team) return path;
    // A pawn on 91 starts at k = 2, so its own space is not part of the walk.
    for (int k = pawn.space - kGoalBase + 1; k <= target.number; ++k)
        if (k >= 1) push(path, goalSpace(team, k));
    return path;
}

}  // namespace

Path walkPath(const Board& b, PawnRef p, Space target, int die) {
    if (die < 1 || die > 6) return {};
    const Pawn& pawn = b.at(p);
    switch (pawn.status) {
        case kInPit: {
            Path path;
            push(path, startSpace(b, p.team));
            return path;
        }
        case kOnTrack: return trackWalk(pawn, p.team, die);
        case kInGoal: return goalWalk(pawn, p.team, target);
        default: return {};
    }
}

void sendHome(Board& b, PawnRef p) { b.at(p) = {kInPit, 0, kPitNumber}; }

MoveResult applyMove(Board& b, PawnRef p, Space target, int die) {
    const Path path = walkPath(b, p, target, die);
    // Returning before the capture keeps the board unchanged when there is no walk.
    if (path.empty()) return {};
    MoveResult result{true, std::nullopt};
    // The capture starts with the move: whoever stands on the target goes home.
    if (auto victim = occupant(b, target); victim && *victim != p) {
        sendHome(b, *victim);
        result.captured = victim;
    }
    Pawn& pawn = b.at(p);
    switch (pawn.status) {
        case kInPit: pawn = {kOnTrack, kStepsOnTrack, path.back().number}; break;
        case kOnTrack: {
            // Zero left stays on the track; 2 steps and a 5 give -3, so the pawn lands on 90 + 3 =
            // 93.
            const int left = pawn.steps - die;
            if (left < 0)
                pawn = {kInGoal, 0, kGoalBase + path.goalCount};
            else
                pawn = {kOnTrack, left, path.back().number};
            break;
        }
        case kInGoal: pawn.space = kGoalBase + path.back().number; break;
        default: break;
    }
    return result;
}

int stepForward(Pawn& p) {
    p.steps -= 1;
    p.space = p.space + 1 == kTrackSpaces + 1 ? 1 : p.space + 1;
    return p.space;
}

}  // namespace rules
