#pragma once
/// The computer opponent's choice among a turn's move options.
#include <array>
#include <optional>
#include <string_view>

#include "platform/random.h"
#include "rules/board.h"
#include "rules/search_choice.h"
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
/// - hard and expert: the search of search_choice.h at kHardDepth and kExpertDepth; they
///   draw nothing. Expert expects each team's reply as `models` says (the
///   levels of the computer teams are shown in the set-up, so it may know them).
int chooseOption(const Board& b, int team, const Options& options, Level level, zk::Random& rng,
                 const ReplyModels& models = kOwnReplies);

/// How expert expects each seat to reply: a strategic or hard computer team
/// as that level plays, anyone else (a person, easy, expert) by its own valuation.
ReplyModels replyModels(const std::array<std::optional<Level>, kTeams>& seats);

/// The strategic level's choice spelled out for a search: the number of
/// equally likely draws it makes (L, 0 with one option or none), and the
/// option it picks for draw `drawn` (0 when L is 0) -- the very pick
/// chooseOption makes when its draw gives `drawn`.
int strategicDraws(const Board& b, int team, const Options& options);
int strategicPick(const Board& b, int team, const Options& options, int drawn);

}  // namespace rules
