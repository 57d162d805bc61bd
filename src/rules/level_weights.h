#pragma once
/// The weights of the searching levels' board evaluation, in one place: the
/// file a tuning run changes and a review reads. All are in the valuation's
/// own units, in which `step` is what one track step of one pawn is worth. `tools/tune` finds them by
/// self-play; its command and the figures they reached are in
/// docs/levels.md.

namespace rules {

struct Weights {
    double step = 0.75;       ///< per track step a pawn has made from its starting space
    double onTrack = 7.125;   ///< a pawn out of its pit (worth more than the steps: it took a six)
    double inGoal = 3.0;      ///< a pawn safe in its goal, beyond the steps to get there
    double goalDepth = 0.5625;///< per goal space deeper than the first (keeps the goal open behind)
    double danger = 0.5;      ///< times a pawn's value times the chance it is captured before its next turn
    double threat = 0.5;      ///< the same for the opponents' pawns: what our threats are worth
    double leader = 0.84375;  ///< the strongest opponent's value counts against ours this much
    double others = 0.35;     ///< and the mean of the others' values this much
};

/// The hard level's weights (a search one move deep), tuned by
/// `zarnok-tune --depth 1`.
inline constexpr Weights kHardWeights{0.562, 7.125, 2.625, 0.738, 0.594, 0.562, 0.738, 0.5};

/// The expert level's and the hint's, tuned by `zarnok-tune --depth 2` when
/// it looked one reply ahead; a round at its present depth (`--depth 3`)
/// found nothing that held up over 80,000 games (docs/levels.md).
inline constexpr Weights kExpertWeights{0.75, 5.344, 1.641, 0.431, 0.938, 0.938, 0.395, 0.35};

/// The hint calls the best option better only when it is ahead of the second
/// by at least this much expected value (one track step of one pawn at the
/// expert's weights); below it the two are "about as good".
inline constexpr double kHintMargin = 0.75;

}  // namespace rules
