#pragma once
/// The computer opponent's choice among a turn's move options.
#include <string_view>

#include "platform/random.h"
#include "rules/board.h"
#include "rules/targeting.h"

namespace rules {

enum class Level : uint8_t { Easy, Strategic };

/// "easy" is the easy level; any other difficulty text is the strategic one.
constexpr Level levelFromText(std::string_view difficulty) {
    return difficulty == "easy" ? Level::Easy : Level::Strategic;
}

/// Picks the option `team` plays, as an index into `options`; -1 when there
/// is none. With one option it is taken and no random number is drawn.
/// Otherwise a target space is chosen, and the move is the first option in
/// list order that goes there. The target, first rule that applies:
/// - easy: the entry onto a free starting space; a move inside the goal (the
///   last one listed); a random track pawn's move; the entry that captures.
/// - strategic: the entry that captures on the starting space; the last track
///   move in list order that captures; the entry when at most two track moves
///   are listed; a random track pawn's move; a move inside the goal.
/// Random draws, all `rng.range(0, L)` with L the number of track moves and
/// only when L > 0: easy draws once, and a second time when the entry would
/// capture; strategic draws once, whatever rule decides.
int chooseOption(const Board& b, int team, const Options& options, Level level, zk::Random& rng);

}  // namespace rules
