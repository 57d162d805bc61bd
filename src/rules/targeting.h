#pragma once
/// Move targeting: where each pawn of a team may go for a die result, and the
/// list of move options the turn offers (one per movable pawn, in pawn order).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "rules/board.h"

namespace rules {

// ---- eat status --------------------------------------------------------------

/// Whether the team whose turn it is may land on a space.
enum class EatStatus : uint8_t {
    Move,  ///< free
    No,    ///< held by a pawn of the team whose turn it is
    Yes,   ///< held by another team's pawn, which would be captured
};

/// "move", "no" or "yes".
std::string_view eatText(EatStatus e);

/// Eat status of a space for the team whose turn it is.
inline EatStatus eatStatus(const Board& b, Space s, int currentTeam) {
    auto who = occupant(b, s);
    if (!who) return EatStatus::Move;
    return who->team == currentTeam ? EatStatus::No : EatStatus::Yes;
}

/// A space is a legal target when it is free or holds another team's pawn.
constexpr bool isLegal(EatStatus e) { return e != EatStatus::No; }

// ---- targets ---------------------------------------------------------------

/// The space a pawn would move to for a die result, before the eat status is
/// looked at; none when the die carries it nowhere.
/// - In the pit: the team's starting space, whatever the die (a pit pawn is
///   only offered with a six, and only the first one; that is the option pass's
///   rule, see moveOptions).
/// - On the track: exactly `die` spaces on, wrapping after node28, turning into
///   goal space 1..4 after the finish space; none when it would go past goal 4.
/// - In the goal: goal space g + die for a die of 1..3 that stays within goal 4.
std::optional<Space> targetOf(const Board& b, PawnRef p, int die);

// ---- move options ----------------------------------------------------------

enum class OptionKind : uint8_t { Move, Eat };

/// One legal move: "kind,source,target", for example "eat,25,node03".
struct Option {
    OptionKind kind = OptionKind::Move;
    int pawn = 0;    ///< index of the moving pawn in its team
    int source = 0;  ///< the pawn's space number before the move
    Space target;
    bool operator==(const Option&) const = default;
};

/// At most one option per pawn, in pawn order. Fixed size, no allocation.
class Options {
public:
    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    const Option& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    const Option* begin() const { return items_.data(); }
    const Option* end() const { return items_.data() + count_; }
    /// Adds an option; a fifth one is dropped (a team has four pawns).
    void push(const Option& o) {
        if (count_ < kPawnsPerTeam) items_[static_cast<size_t>(count_++)] = o;
    }

private:
    std::array<Option, kPawnsPerTeam> items_{};
    int count_ = 0;
};

/// The options of a team for a die result, as the targeting pass lists them:
/// - pit pawns: only with a six, and only the first pit pawn in pawn order;
///   when the starting space is blocked by an own pawn, no pit pawn at all;
/// - track and goal pawns: their target when it is free or holds another
///   team's pawn ("eat" only for a capture on the track; goal targets are "move");
/// - a die outside 1..6 gives nothing.
/// No option at all means the team cannot move this turn.
Options moveOptions(const Board& b, int team, int die);

/// The option's text: "move,0,node22", "eat,25,node03", "move,91,goalB3".
/// Short enough to stay in the string's own buffer.
std::string optionText(const Option& o);

/// Reads an option text of `team` back. The moving pawn is the team's first
/// pit pawn for source 0, else the team's pawn standing on the source space.
/// None for a malformed text or when no such pawn exists.
std::optional<Option> parseOption(const Board& b, int team, std::string_view text);

}  // namespace rules
