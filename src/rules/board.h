#pragma once
/// The board as a small value, and the vocabulary every rule is written in.
///
/// Teams are numbered 0 to 3 (Blue, Green, Red, Yellow), which is also the
/// order of turns. A pawn's place is one space number: 0 in its pit, 1 to 28
/// on the track space with that number, 90 + k on goal space k of its own team.
/// Every team runs the same ring of 28 track spaces from its starting space to
/// its finish space (the track space just before the start), then into its
/// four goal spaces.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rules {

// ---- sizes and codes -------------------------------------------------------

inline constexpr int kTeams = 4;
inline constexpr int kPawnsPerTeam = 4;
inline constexpr int kTrackSpaces = 28;
inline constexpr int kGoalSpaces = 4;
/// Track steps from the starting space to the finish space.
inline constexpr int kStepsOnTrack = 27;
/// Spaces on a team's route: 28 track spaces, then the 4 goal spaces.
inline constexpr int kRouteLength = kTrackSpaces + kGoalSpaces;

/// The teams, valued as their numbers (the turn order, the store's digits).
enum Team : int { kBlue = 0, kGreen = 1, kRed = 2, kYellow = 3 };

/// Pawn status, valued as the store's status digit.
enum PawnStatus : int { kInPit = 0, kOnTrack = 1, kInGoal = 2 };

/// Space number of a pawn in its pit; goal space k has kGoalBase + k.
inline constexpr int kPitNumber = 0;
inline constexpr int kGoalBase = 90;

/// Track number of each team's starting space. Blue starts on node22; the
/// others follow seven spaces apart in turn order, so every team has the same
/// run of the ring ahead of it.
inline constexpr std::array<int, kTeams> kStartTracks{22, 1, 8, 15};

// ---- the board value -------------------------------------------------------

/// What the rules know of one pawn.
struct Pawn {
    int status = kInPit;  ///< kInPit, kOnTrack or kInGoal
    int steps = 0;        ///< track steps left to the finish space (0 in pit and goal)
    int space = 0;        ///< space number: 0, 1..28 or 91..94
    bool operator==(const Pawn&) const = default;
};

/// One pawn of the board: team number and index 0..3 in the team (home pit index + 1).
struct PawnRef {
    int team = 0;
    int pawn = 0;
    bool operator==(const PawnRef&) const = default;
};

/// Sixteen pawns, the teams in play and where each team starts.
/// Pawns of a team that is not in play are off the board: they hold no space.
struct Board {
    std::array<std::array<Pawn, kPawnsPerTeam>, kTeams> pawns{};
    std::array<bool, kTeams> inPlay{true, true, true, true};
    std::array<int, kTeams> startTrack = kStartTracks;

    Pawn& at(PawnRef p) { return pawns[static_cast<size_t>(p.team)][static_cast<size_t>(p.pawn)]; }
    const Pawn& at(PawnRef p) const {
        return pawns[static_cast<size_t>(p.team)][static_cast<size_t>(p.pawn)];
    }
    Pawn& at(int team, int pawn) { return at(PawnRef{team, pawn}); }
    const Pawn& at(int team, int pawn) const { return at(PawnRef{team, pawn}); }
    bool operator==(const Board&) const = default;
};

/// A new game: every pawn in its home pit.
Board newBoard(std::array<bool, kTeams> inPlay = {true, true, true, true});

// ---- teams -----------------------------------------------------------------

/// "Blue", "Green", "Red", "Yellow"; empty for a number outside 0..3.
std::string_view teamName(int team);
/// The first character of the team's colour name: 'B', 'G', 'R', 'Y'.
char teamLetter(int team);
/// Team number of an exact, case-sensitive colour name, or none.
std::optional<int> teamFromName(std::string_view colour);
/// Team number of a team letter, or none.
std::optional<int> teamFromLetter(char letter);

// ---- spaces ----------------------------------------------------------------

enum class SpaceKind : uint8_t { Pit, Track, Goal };

/// A board space. Track spaces belong to no team (team -1); pits and goal
/// spaces belong to one.
struct Space {
    SpaceKind kind = SpaceKind::Track;
    int team = -1;
    int number = 0;  ///< track number 1..28, goal number 1..4 or pit number 1..4
    bool operator==(const Space&) const = default;
};

constexpr Space trackSpace(int n) { return {SpaceKind::Track, -1, n}; }
constexpr Space goalSpace(int team, int k) { return {SpaceKind::Goal, team, k}; }
constexpr Space pitSpace(int team, int p) { return {SpaceKind::Pit, team, p}; }
/// The pit a pawn waits in: pit number = pawn index + 1.
constexpr Space homePit(PawnRef p) { return pitSpace(p.team, p.pawn + 1); }

/// Scene name of a track space: "node0" + n up to 9, "node" + n from 10.
std::string trackName(int n);
/// Scene name of any space: "node07", "goalB1", "pitR3".
std::string spaceName(Space s);
/// The space a scene name denotes, or none for any other text. Accepts exactly
/// the names spaceName produces.
std::optional<Space> parseSpace(std::string_view name);

/// Space number of a space as a pawn standing there would hold it
/// (0 for a pit, the track number, 90 + goal number).
constexpr int spaceNumber(Space s) {
    switch (s.kind) {
        case SpaceKind::Pit: return kPitNumber;
        case SpaceKind::Track: return s.number;
        case SpaceKind::Goal: return kGoalBase + s.number;
    }
    return kPitNumber;
}

/// The space a pawn with this space number stands on, or none when the number
/// is no space number (only 0, 1..28 and 91..94 are).
constexpr std::optional<Space> spaceOf(PawnRef p, int number) {
    if (number == kPitNumber) return homePit(p);
    if (number >= 1 && number <= kTrackSpaces) return trackSpace(number);
    if (number > kGoalBase && number <= kGoalBase + kGoalSpaces)
        return goalSpace(p.team, number - kGoalBase);
    return std::nullopt;
}

// ---- routes ----------------------------------------------------------------

/// The track number k spaces after track n (k >= 0); node01 follows node28.
constexpr int trackAfter(int n, int k) { return (n - 1 + k) % kTrackSpaces + 1; }

/// A team's starting space.
inline Space startSpace(const Board& b, int team) {
    return trackSpace(b.startTrack[static_cast<size_t>(team)]);
}
/// A team's finish space: the track space just before its starting space.
inline Space finishSpace(const Board& b, int team) {
    return trackSpace(trackAfter(b.startTrack[static_cast<size_t>(team)], kTrackSpaces - 1));
}
/// Space `index` of a team's route: 0 the starting space, 27 the finish space,
/// 28..31 goal spaces 1..4. The index must be in 0..31.
inline Space routeSpace(const Board& b, int team, int index) {
    if (index > kStepsOnTrack) return goalSpace(team, index - kStepsOnTrack);
    return trackSpace(trackAfter(b.startTrack[static_cast<size_t>(team)], index));
}
/// Track steps from track n to the team's finish space, going forward (0..27).
inline int stepsToFinish(const Board& b, int team, int n) {
    int finish = finishSpace(b, team).number;
    return ((finish - n) % kTrackSpaces + kTrackSpaces) % kTrackSpaces;
}

// ---- pawns on the board ----------------------------------------------------

/// The pawn standing on a space, or none. Only pawns of teams in play count.
inline std::optional<PawnRef> occupant(const Board& b, Space s) {
    const int number = spaceNumber(s);
    const int first = s.kind == SpaceKind::Track ? 0 : s.team;
    const int last = s.kind == SpaceKind::Track ? kTeams - 1 : s.team;
    if (first < 0 || last >= kTeams) return std::nullopt;
    for (int t = first; t <= last; ++t) {
        if (!b.inPlay[static_cast<size_t>(t)]) continue;
        if (s.kind == SpaceKind::Pit) {
            // A pit is home to exactly one pawn.
            const int p = s.number - 1;
            if (p >= 0 && p < kPawnsPerTeam && b.at(t, p).space == kPitNumber) return PawnRef{t, p};
            return std::nullopt;
        }
        for (int p = 0; p < kPawnsPerTeam; ++p)
            if (b.at(t, p).space == number) return PawnRef{t, p};
    }
    return std::nullopt;
}

/// Puts a pawn on a space with the status and steps that go with it there
/// (steps along the pawn's route on the track, 0 elsewhere). Pits are always
/// the pawn's own; a goal space is taken as the pawn's team's.
void place(Board& b, PawnRef p, Space s);

/// True when all four pawns of the team are in their goal.
bool hasWon(const Board& b, int team);

/// The next team in play after `team`, in turn order with 0 after 3
/// (the team itself when it plays alone; `team` when none is in play).
int nextTeamInPlay(const Board& b, int team);

}  // namespace rules
