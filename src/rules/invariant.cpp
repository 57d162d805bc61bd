/*
 * Checks that a board is consistent and describes the first fault found as text; an empty string
 * means none was found. The checks build on each other: starting spaces, then each pawn's own
 * fields, then pawns sharing a space. Later checks rely on what earlier ones established, so their
 * order matters. Pawns of teams not in play are skipped.
 */
#include "rules/invariant.h"

namespace rules {

namespace {

std::string pawnText(PawnRef p) {
    return std::string(teamName(p.team)) + " pawn " + std::to_string(p.pawn);
}

bool spaceFitsStatus(const Pawn& pawn) {
    switch (pawn.status) {
        case kInPit: return pawn.space == kPitNumber;
        case kOnTrack: return pawn.space >= 1 && pawn.space <= kTrackSpaces;
        case kInGoal: return pawn.space > kGoalBase && pawn.space <= kGoalBase + kGoalSpaces;
        default: return false;
    }
}

// Covers all four teams, in play or not. Each start is compared only with those before it, so a
// pair is tested once.
std::string checkStarts(const Board& b) {
    for (int t = 0; t < kTeams; ++t) {
        const int start = b.startTrack[static_cast<size_t>(t)];
        if (start < 1 || start > kTrackSpaces)
            return std::string(teamName(t)) + " starts on track number " + std::to_string(start) +
                   ", which is no track space";
        for (int u = 0; u < t; ++u)
            if (b.startTrack[static_cast<size_t>(u)] == start)
                return std::string(teamName(u)) + " and " + std::string(teamName(t)) + " both start on " +
                       trackName(start);
    }
    return {};
}

std::string checkPawn(const Board& b, PawnRef p) {
    const Pawn& pawn = b.at(p);
    if (pawn.status < kInPit || pawn.status > kInGoal)
        return pawnText(p) + ": status " + std::to_string(pawn.status) + " is not 0, 1 or 2";
    if (!spaceFitsStatus(pawn))
        return pawnText(p) + ": status " + std::to_string(pawn.status) + " with space number " +
               std::to_string(pawn.space);
    // Steps count only on the track; a pawn in its pit or goal must hold 0.
    const int expected = pawn.status == kOnTrack ? stepsToFinish(b, p.team, pawn.space) : 0;
    if (pawn.steps != expected)
        return pawnText(p) + " on " + spaceName(*spaceOf(p, pawn.space)) + ": steps " + std::to_string(pawn.steps) +
               ", its route says " + std::to_string(expected);
    return {};
}

std::string checkSharedSpaces(const Board& b) {
    for (int t = 0; t < kTeams; ++t) {
        if (!b.inPlay[static_cast<size_t>(t)]) continue;
        for (int i = 0; i < kPawnsPerTeam; ++i) {
            const PawnRef p{t, i};
            // Both dereferences need checkPawn to have passed: the number then names a space, and
            // this pawn at least stands on it.
            const Space s = *spaceOf(p, b.at(p).space);
            const PawnRef first = *occupant(b, s);
            // The occupant search returns the first pawn in team and index order, so a different
            // answer means two pawns share the space. With Blue pawn 1 and Green pawn 0 on node05,
            // Green's turn in the loop finds Blue's.
            if (first != p) return spaceName(s) + " holds both " + pawnText(first) + " and " + pawnText(p);
        }
    }
    return {};
}

}  // namespace

std::string checkInvariant(const Board& b) {
    if (auto fault = checkStarts(b); !fault.empty()) return fault;
    for (int t = 0; t < kTeams; ++t) {
        if (!b.inPlay[static_cast<size_t>(t)]) continue;
        for (int i = 0; i < kPawnsPerTeam; ++i)
            if (auto fault = checkPawn(b, {t, i}); !fault.empty()) return fault;
    }
    return checkSharedSpaces(b);
}

}  // namespace rules
