#pragma once
/// The weights of the searching levels' board evaluation, in one place: the
/// file a tuning run changes and a review reads. Values are in track steps
/// (one step of one pawn's progress is 1). `tools/tune` finds them by
/// self-play; its command and the figures they reached are in
/// docs/levels.md.

namespace rules {

struct Weights {
    double step = 1.0;        ///< per track step a pawn has made from its starting space
    double onTrack = 6.0;     ///< a pawn out of its pit (worth more than the steps: it took a six)
    double inGoal = 4.0;      ///< a pawn safe in its goal, beyond the steps to get there
    double goalDepth = 0.5;   ///< per goal space deeper than the first (keeps the goal open behind)
    double danger = 1.0;      ///< times a pawn's value times the chance it is captured before its next turn
    double leader = 0.5;      ///< the strongest opponent's value counts against ours this much
    double others = 0.2;      ///< and the mean of the others' values this much
};

/// The weights both searching levels and the hint play with.
inline constexpr Weights kLevelWeights{};

/// The hint calls the best option better only when it is ahead of the second
/// by at least this much (in track steps of expected value); below it the two
/// are "about as good".
inline constexpr double kHintMargin = 1.0;

}  // namespace rules
