#pragma once
/// The hint for a person's turn: the option the expert level would play,
/// and whether it is clearly better than the next best one.
#include "rules/board.h"
#include "rules/search_choice.h"
#include "rules/targeting.h"

namespace rules {

struct Hint {
    int best = -1;       ///< index of the best option; -1 without options
    int second = -1;     ///< index of the next best; -1 with fewer than two
    bool clear = false;  ///< best ahead of second by at least kHintMargin (always with one option)
};

/// The expert's view of a turn's options, expecting the others' replies as `models` says.
Hint hintFor(const Board& b, int team, const Options& options, const ReplyModels& models = kOwnReplies);

}  // namespace rules
