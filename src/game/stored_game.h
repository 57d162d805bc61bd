#pragma once
// The stored game: its keys read into one StoredGame and written from one,
// the pawn records "status,steps,NN" of each team joined by ";", and the
// check that a stored game can be restored whole.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board.h"

namespace zk {
class Prefs;
}

namespace zarnok {

/// One pawn as its record holds it.
struct StoredPawn {
    int status = 0;  ///< 0 in its pit, 1 on the track, 2 in its goal
    int steps = 0;   ///< steps left to the finish line
    int space = 0;   ///< track space 1 to 28, 90 + k for goal space k, 0 in the pit
};

/// The stored game as the store holds it, each field under its key; a
/// missing key reads as the restore's default.
struct StoredGame {
    std::string playerColor = "Blue";                             ///< "player_Color"
    std::array<std::string, 3> opponentSlots{"color", "color", "color"};  ///< "AI_1" to "AI_3"
    /// "pawns_" + colour in team order: the records of the team's active
    /// pawns in pawn order; none for "none", a team not in play.
    std::array<std::vector<StoredPawn>, rules::kTeams> teams;
    std::string currentColor = "Blue";                            ///< "currentColor"
    std::string difficulty = "easy";                              ///< "AI_difficulty"
    /// "friends_Colors": the people besides the player of a game with
    /// friends; none in a single player's game (the key missing).
    std::optional<std::string> friendColors;
};

/// The stored game read from the store. Only called once the store's game
/// was checked whole (storedGameFault): a team in play then reads its first
/// four records.
StoredGame readStoredGame(const zk::Prefs& prefs);

/// The save at a turn change: every team's records and the difficulty. The
/// player's colour and the slots belong to the set-up, the turn to the turn
/// change; the save leaves them alone.
void writeStoredBoard(zk::Prefs& prefs, const StoredGame& game);

/// The seats at a game's start: the player's colour, the friends of a game
/// with friends (the key removed for a single player's game) and the
/// opponent slots. The set-up of a game with friends writes them so.
void writeStoredSeats(zk::Prefs& prefs, const StoredGame& game);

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
/// the turn with one of them, the difficulty one of the four levels. Only called
/// while a stored game exists.
std::optional<std::string> storedGameFault(const zk::Prefs& prefs);

/// "tutorialStart" as the game scene takes it: missing reads 1 (a first run
/// starts the tutorial); an entry that cannot be read as an integer reads 0,
/// since the tutorial's close would overwrite a stored game.
int tutorialFlag(const zk::Prefs& prefs);

}  // namespace zarnok
