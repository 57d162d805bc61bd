#pragma once
// The stored game as text: the pawn records "status,steps,NN" of each team,
// joined by ";", and the check that a stored game can be restored whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board.h"

namespace zk {
class Prefs;
}

namespace zarnok {

/// One pawn record: "1,21,28"; the space is written with two digits up to 9.
std::string pawnRecord(int status, int steps, int space);

/// The parts of a text between separators ("a;b;" gives "a", "b", "").
std::vector<std::string_view> splitFields(std::string_view text, char sep);

/// A field of a record read as a decimal integer: digits only, nothing else.
std::optional<int> parseDecimal(std::string_view text);

/// Whether the store holds a stored game: "player_Color" holds a colour (or
/// anything but "none"), or an entry of it is there that cannot be read.
bool storedGameExists(const zk::Prefs& prefs);

/// What is wrong with the stored game in the store, as one log line naming
/// the key, or none when it can be restored as stored: every key it needs
/// readable as text, the pawn records sound, the teams with pawns exactly
/// the player, the friends of a game with friends and the opponent slots,
/// the turn with one of them. Only called
/// while a stored game exists.
std::optional<std::string> storedGameFault(const zk::Prefs& prefs);

/// "tutorialStart" as the game scene takes it: missing reads 1 (a first run
/// starts the tutorial); an entry that cannot be read as an integer reads 0,
/// since the tutorial's close would overwrite a stored game.
int tutorialFlag(const zk::Prefs& prefs);

}  // namespace zarnok
