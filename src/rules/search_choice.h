#pragma once
/// The searching levels: each option's board is valued (progress, pawns out
/// of the pit and in the goal, minus each pawn's exact chance of capture
/// before its team's next turn times what it would lose, against the
/// opponents' values) and the best one played. "hard" looks at the board
/// after its own move; "expert" also at the next two teams' six faces and
/// replies, each expected as that team's level plays. No random draws: a board and roll give one choice.
#include <array>

#include "rules/board.h"
#include "rules/level_weights.h"
#include "rules/targeting.h"

namespace rules {

/// How the expert search expects a team to reply to its move: by the
/// searcher's own valuation (a person, or a level it does not model), as the
/// strategic level chooses (the mean over its equally likely draws), or as
/// the hard level does (its search with its own weights).
enum class ReplyModel : uint8_t { Own, Strategic, Hard };
using ReplyModels = std::array<ReplyModel, kTeams>;
inline constexpr ReplyModels kOwnReplies{};

/// The value of a board for `team`: the higher the better.
double boardValue(const Board& b, int team, const Weights& w);

/// The chance that a pawn of `team` on track space `track` is captured by
/// some other team before `team` plays again (each team's faces that land on
/// it, taken as a capture when it has one).
double captureChance(const Board& b, int team, int track);

/// The die result the options were listed for (each option's walk tells it).
int dieOfOptions(const Board& b, int team, const Options& options);

/// How far the levels look: hard at the board after its move; expert also at
/// the next two rolls and replies in turn order (the same team's after a six).
inline constexpr int kHardDepth = 1;
inline constexpr int kExpertDepth = 3;
/// Beyond depth 2 only with at most this many options (the time's bound).
inline constexpr int kDeepOptions = 3;

/// Each option's value for `team` (same order as `options`), looking one
/// move ahead (depth 1) or also at depth - 1 rolls and replies after it (each
/// die face equally likely), each reply as `models` expects of its team.
std::array<double, kPawnsPerTeam> optionValues(const Board& b, int team, const Options& options, int depth,
                                               const Weights& w, const ReplyModels& models = kOwnReplies);

/// The index of the best option at that depth (the first of equals); -1 for none.
int chooseBySearch(const Board& b, int team, const Options& options, int depth, const Weights& w,
                   const ReplyModels& models = kOwnReplies);

}  // namespace rules
