/*
 * Reads, writes and checks the saved game in the preference store. The check runs in stages, and
 * the first fault ends it: the keys' types, then the pawn records, then the board they form, then
 * who plays which team, and last the difficulty. Reading shares the parser with the check but
 * drops its fault, so the check has to pass before the result is used. The writers split the keys
 * between them: one takes the pawns and the difficulty, the other the seats.
 */
#include "game/stored_game.h"

#include <array>
#include <vector>

#include "game/friends_teams.h"
#include "game/store_keys.h"
#include "platform/prefs.h"
#include "rules/ai_choice.h"
#include "rules/invariant.h"

namespace zarnok {

std::string pawnRecord(int status, int steps, int space) {
    // Pads one-digit spaces, so space 7 gives "1,21,07" for status 1 and steps 21. The reader
    // refuses a track space whose text is not two characters long.
    std::string nn = (space <= 9 ? "0" : "") + std::to_string(space);
    return std::to_string(status) + "," + std::to_string(steps) + "," + nn;
}

std::optional<int> parseDecimal(std::string_view text) {
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. Leading zeros pass: "07" gives 7. A sign or a blank fails in the loop.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The parts are views into the given text, which must outlive them. There is one part more than
// there are separators, so an empty text still gives one empty part.
std::vector<std::string_view> splitFields(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t from = 0;
    for (;;) {
        size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

namespace {

std::string fault(const std::string& key, const std::string& why) {
    return "Stored game discarded: \"" + key + "\" " + why + "; starting a new game.";
}

std::string pawnsKey(int team) { return keys::pawnsOf(rules::teamName(team)); }

/// Reads a team's records ("none" reads none); a fault line when they cannot be restored.
std::optional<std::string> readTeam(const zk::Prefs& prefs, int team, std::vector<StoredPawn>& out) {
    const std::string key = pawnsKey(team);
    // A missing key reads as "none" too, so both leave the team without pawns and without a fault.
    const std::string value = prefs.getString(key, "none");
    if (value == "none") return std::nullopt;
    // The views point into the local value, so only the parsed numbers leave this function.
    // Records after the fourth and fields after the third are ignored.
    auto records = splitFields(value, ';');
    if (records.size() < rules::kPawnsPerTeam) return fault(key, "has fewer than four pawn records");
    for (int i = 0; i < rules::kPawnsPerTeam; ++i) {
        auto fields = splitFields(records[static_cast<size_t>(i)], ',');
        if (fields.size() < 3) return fault(key, "has a record with fewer than three fields");
        auto status = parseDecimal(fields[0]), steps = parseDecimal(fields[1]), space = parseDecimal(fields[2]);
        if (!status || !steps || !space) return fault(key, "has a field that is not a decimal integer");
        // parseDecimal gives no negative numbers, so the upper bound is the only one to test.
        if (*status > rules::kInGoal) return fault(key, "has a status other than 0, 1 or 2");
        // The restore names track spaces by the two-digit text: "node" + "07".
        if (*status == rules::kOnTrack && (fields[2].size() != 2 || *space < 1 || *space > 28))
            return fault(key, "names a track space the board does not have");
        if (*status == rules::kInGoal && (*space < 91 || *space > 94)) return fault(key, "names a goal space the board does not have");
        // Pawns read before a faulty record stay in the list, so after a fault the team is only
        // partly filled.
        out.push_back({*status, *steps, *space});
    }
    return std::nullopt;
}

/// Every key's text and every team's records; the first fault on the way, if any.
std::optional<std::string> readWhole(const zk::Prefs& prefs, StoredGame& game) {
    // The struct's own initial values serve as the fallbacks, which keeps the defaults for missing
    // keys in one place.
    const StoredGame defaults;
    game.playerColor = prefs.getString(keys::kPlayerColor, defaults.playerColor);
    for (size_t s = 0; s < keys::kOpponentSlots.size(); ++s)
        game.opponentSlots[s] = prefs.getString(keys::kOpponentSlots[s], defaults.opponentSlots[s]);
    game.currentColor = prefs.getString(keys::kCurrentColor, defaults.currentColor);
    game.difficulty = prefs.getString(keys::kDifficulty, defaults.difficulty);
    // Asks for the key first, because a missing one means a single player's game while a present
    // but empty list still means a game with friends.
    if (prefs.hasKey(keys::kFriendsColors)) game.friendColors = prefs.getString(keys::kFriendsColors, "");
    for (int t = 0; t < rules::kTeams; ++t)
        if (auto f = readTeam(prefs, t, game.teams[static_cast<size_t>(t)])) return f;
    return std::nullopt;
}

// Having at least one record is what puts a team in play. The pawns of a team without records stay
// as newBoard set them.
rules::Board boardOf(const StoredGame& game) {
    rules::Board board = rules::newBoard();
    for (int t = 0; t < rules::kTeams; ++t) {
        const std::vector<StoredPawn>& team = game.teams[static_cast<size_t>(t)];
        board.inPlay[static_cast<size_t>(t)] = !team.empty();
        for (int i = 0; i < static_cast<int>(team.size()); ++i) {
            const StoredPawn& p = team[static_cast<size_t>(i)];
            board.at(t, i) = {p.status, p.steps, p.space};
        }
    }
    return board;
}

std::optional<int> teamOf(const std::string& colour) { return rules::teamFromName(colour); }

/// An entry of `key` is there, but not as the type the game reads.
bool unreadableAs(const zk::Prefs& prefs, const std::string& key, zk::Prefs::Type type) {
    // A missing key is not a fault here: it is absent from the map, so the answer is false and the
    // reader's default applies.
    if (prefs.isUnreadable(key)) return true;
    auto it = prefs.all().find(key);
    return it != prefs.all().end() && zk::Prefs::typeOf(it->second) != type;
}

/// A game with friends names its people besides the player: each a colour
/// with pawns that nobody else plays.
std::optional<std::string> friendsFault(const StoredGame& game, const rules::Board& board,
                                        std::array<bool, rules::kTeams>& playing) {
    if (!game.friendColors) return std::nullopt;
    std::array<bool, 4> friends{};
    if (!readColourList(*game.friendColors, friends))
        return fault(keys::kFriendsColors, "names something other than colours, each once");
    // The array arrives with the player and the computers marked, so a friend on one of those
    // teams is refused. Each accepted friend is marked too, which the caller needs for its search
    // for teams nobody plays.
    for (int t = 0; t < rules::kTeams; ++t) {
        if (!friends[static_cast<size_t>(t)]) continue;
        if (!board.inPlay[static_cast<size_t>(t)] || playing[static_cast<size_t>(t)])
            return fault(keys::kFriendsColors, "names the player's colour, a computer's or a colour without pawns");
        playing[static_cast<size_t>(t)] = true;
    }
    return std::nullopt;
}

/// Every key of the stored game is text: one kept as anything else would read as its default.
std::optional<std::string> unreadableKey(const zk::Prefs& prefs) {
    // The friends key can be listed for every game, since a single player's game lacks it and a
    // missing key passes.
    std::vector<std::string> all{keys::kPlayerColor, keys::kCurrentColor, keys::kDifficulty, keys::kFriendsColors};
    for (const char* slot : keys::kOpponentSlots) all.emplace_back(slot);
    for (int t = 0; t < rules::kTeams; ++t) all.push_back(pawnsKey(t));
    for (const std::string& key : all)
        if (unreadableAs(prefs, key, zk::Prefs::Type::String)) return fault(key, "is stored as something other than text");
    return std::nullopt;
}

/// The teams with pawns are exactly the player and the opponents in the slots.
std::optional<std::string> teamsFault(const StoredGame& game, const rules::Board& board) {
    // False for a colour that names no team, so the callers may dereference the team once this has
    // returned true.
    auto inPlay = [&](std::optional<int> t) { return t && board.inPlay[static_cast<size_t>(*t)]; };
    auto player = teamOf(game.playerColor);
    if (!inPlay(player)) return fault(keys::kPlayerColor, "names a team without pawns in play");
    std::array<bool, rules::kTeams> playing{};
    playing[static_cast<size_t>(*player)] = true;
    for (size_t s = 0; s < keys::kOpponentSlots.size(); ++s) {
        const std::string& v = game.opponentSlots[s];
        // An empty slot claims no team and may stand before a filled one.
        if (v == "color") continue;
        auto t = teamOf(v);
        if (!inPlay(t) || playing[static_cast<size_t>(*t)])
            return fault(keys::kOpponentSlots[s], "names the player's colour, a colour without pawns or one named before");
        playing[static_cast<size_t>(*t)] = true;
    }
    if (auto f = friendsFault(game, board, playing)) return f;
    // Runs after the player, slots and friends have marked their teams, so a team with pawns that
    // is still unmarked belongs to nobody.
    for (int t = 0; t < rules::kTeams; ++t)
        if (board.inPlay[static_cast<size_t>(t)] && !playing[static_cast<size_t>(t)])
            return fault(pawnsKey(t), "holds pawns of a team nobody plays");
    // By now every team in play has somebody to play it, so being in play is enough for the turn.
    if (!inPlay(teamOf(game.currentColor))) return fault(keys::kCurrentColor, "names a team not in play");
    return std::nullopt;
}

}  // namespace

StoredGame readStoredGame(const zk::Prefs& prefs) {
    StoredGame game;
    // The fault is dropped: if a team fails, the teams after it stay empty and the game comes back
    // incomplete.
    readWhole(prefs, game);
    return game;
}

void writeStoredBoard(zk::Prefs& prefs, const StoredGame& game) {
    for (int t = 0; t < rules::kTeams; ++t) {
        // Built in memory and written once: a kill between writes never leaves half a team.
        std::string value = "none";
        // The first record replaces "none" and later ones are joined by ";", as in
        // "1,21,07;2,0,91". A team without pawns is written as "none", which clears its older
        // records.
        for (const StoredPawn& p : game.teams[static_cast<size_t>(t)]) {
            std::string record = pawnRecord(p.status, p.steps, p.space);
            value = value == "none" ? record : value + ";" + record;
        }
        prefs.setString(pawnsKey(t), value);
    }
    prefs.setString(keys::kDifficulty, game.difficulty);
}

void writeStoredSeats(zk::Prefs& prefs, const StoredGame& game) {
    prefs.setString(keys::kPlayerColor, game.playerColor);
    // The key has to go for a single player's game, because a list left from an earlier game would
    // make the next read take it for a game with friends.
    if (game.friendColors)
        prefs.setString(keys::kFriendsColors, *game.friendColors);
    else
        prefs.deleteKey(keys::kFriendsColors);
    for (size_t s = 0; s < keys::kOpponentSlots.size(); ++s)
        prefs.setString(keys::kOpponentSlots[s], game.opponentSlots[s]);
}

bool storedGameExists(const zk::Prefs& prefs) {
    // An entry of the wrong type counts as a stored game, so that storedGameFault can name it
    // instead of the entry passing for no game.
    return prefs.getString(keys::kPlayerColor, "none") != "none" ||
           unreadableAs(prefs, keys::kPlayerColor, zk::Prefs::Type::String);
}

int tutorialFlag(const zk::Prefs& prefs) {
    // A missing flag is not unreadable, so it passes this test and takes the fallback 1 below.
    if (unreadableAs(prefs, keys::kTutorialStart, zk::Prefs::Type::Int)) return 0;
    return prefs.getInt(keys::kTutorialStart, 1);
}

std::optional<std::string> storedGameFault(const zk::Prefs& prefs) {
    // Has to come before the reading: an entry of another type would read as its default, and the
    // damage would go unnoticed.
    if (auto f = unreadableKey(prefs)) return f;
    StoredGame game;
    if (auto f = readWhole(prefs, game)) return f;
    const rules::Board board = boardOf(game);
    // Bring the teams onto the board one by one: the first that breaks it is named.
    rules::Board partial = board;
    // The pawns are all on this copy from the start, and only the in-play marks are added team by
    // team. A clash that needs teams 1 and 2 both in play first shows at t = 2 and is reported
    // under team 2's key.
    partial.inPlay = {false, false, false, false};
    for (int t = 0; t < rules::kTeams; ++t) {
        partial.inPlay[static_cast<size_t>(t)] = board.inPlay[static_cast<size_t>(t)];
        if (std::string why = rules::checkInvariant(partial); !why.empty())
            return fault(pawnsKey(t), "breaks the board: " + why);
    }
    if (auto f = teamsFault(game, board)) return f;
    // The game writes only the four level texts; anything else is damage, not a level.
    if (!rules::isLevelText(game.difficulty)) return fault(keys::kDifficulty, "names no level");
    return std::nullopt;
}

}  // namespace zarnok
