/*
 * Ranks a turn's options by the expert search's values and reports whether the top one leads
 * clearly.
 */
#include "rules/hint.h"

#include "rules/level_weights.h"
#include "rules/search_choice.h"

namespace rules {

Hint hintFor(const Board& b, int team, const Options& options, const ReplyModels& models) {
    Hint h;
    if (options.empty()) return h;
    h.best = 0;
    h.clear = true;
    // Must return here: `second` stays -1, and the margin test below would index the values with
    // it.
    if (options.size() == 1) return h;
    const auto v = optionValues(b, team, options, kExpertDepth, kExpertWeights, models);
    auto at = [&v](int i) { return v[static_cast<size_t>(i)]; };
    // The same pick as the expert level: the first of equal best values.
    for (int i = 1; i < options.size(); ++i)
        if (at(i) > at(h.best)) h.best = i;
    for (int i = 0; i < options.size(); ++i)
        if (i != h.best && (h.second < 0 || at(i) > at(h.second))) h.second = i;
    // Tied best values differ by 0, so they are not clear; a lead of exactly 0.75 is.
    h.clear = at(h.best) - at(h.second) >= kHintMargin;
    return h;
}

}  // namespace rules
