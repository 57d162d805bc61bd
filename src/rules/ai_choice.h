#pragma once
/// The computer opponent's choice among a turn's move options.
#include <string_view>

#include "platform/random.h"
#include "rules/board.h"
#include "rules/targeting.h"

namespace rules {

/// The computer's levels: the two of the first game, and the two searching
/// ones (search_choice.h) that came later.
enum class Level : uint8_t { Easy, Strategic, Hard, Expert };

/// "easy", "hard" and "expert" name their levels; any other difficulty text
/// is the strategic one.
constexpr Level levelFromText(std::string_view difficulty) {
    if (difficulty == "easy") return Level::Easy;
    if (difficulty == "hard") return Level::Hard;
    if (difficulty == "expert") return Level::Expert;
    return Level::Strategic;
}

/// The difficulty text a level is stored and logged as: "easy", "strategic",
/// "hard" or "expert".
constexpr std::string_view levelText(Level level) {
    switch (level) {
        case Level::Easy: return "easy";
        case Level::Strategic: return "strategic";
        case Level::Hard: return "hard";
        case Level::Expert: return "expert";
    }
    return "easy";
}

/// Whether a text is one of the four difficulty texts the game writes.
constexpr bool isLevelText(std::string_view difficulty) {
    return levelText(levelFromText(difficulty)) == difficulty;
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
/// - hard and expert: the search of search_choice.h at depth 1 and 2; they
///   draw nothing.
int chooseOption(const Board& b, int team, const Options& options, Level level, zk::Random& rng);

}  // namespace rules
