#include "game/stored_game.h"

#include <array>
#include <vector>

#include "game/friends_teams.h"
#include "platform/prefs.h"
#include "rules/invariant.h"

namespace zarnok {

std::string pawnRecord(int status, int steps, int space) {
    std::string nn = (space <= 9 ? "0" : "") + std::to_string(space);
    return std::to_string(status) + "," + std::to_string(steps) + "," + nn;
}

std::optional<int> parseDecimal(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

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

/// Reads a team's records into the board; a fault line when they cannot be restored.
std::optional<std::string> readTeam(const zk::Prefs& prefs, int team, rules::Board& board) {
    const std::string key = "pawns_" + std::string(rules::teamName(team));
    const std::string value = prefs.getString(key, "none");
    if (value == "none") {
        board.inPlay[static_cast<size_t>(team)] = false;
        return std::nullopt;
    }
    auto records = splitFields(value, ';');
    if (records.size() < rules::kPawnsPerTeam) return fault(key, "has fewer than four pawn records");
    for (int i = 0; i < rules::kPawnsPerTeam; ++i) {
        auto fields = splitFields(records[static_cast<size_t>(i)], ',');
        if (fields.size() < 3) return fault(key, "has a record with fewer than three fields");
        auto status = parseDecimal(fields[0]), steps = parseDecimal(fields[1]), space = parseDecimal(fields[2]);
        if (!status || !steps || !space) return fault(key, "has a field that is not a decimal integer");
        if (*status > 2) return fault(key, "has a status other than 0, 1 or 2");
        // The restore names track spaces by the stored text itself: "node" + "07".
        if (*status == 1 && (fields[2].size() != 2 || *space < 1 || *space > 28))
            return fault(key, "names a track space the board does not have");
        if (*status == 2 && (*space < 91 || *space > 94)) return fault(key, "names a goal space the board does not have");
        board.at(team, i) = {*status, *steps, *space};
    }
    return std::nullopt;
}

std::optional<int> teamOf(const std::string& colour) { return rules::teamFromName(colour); }

/// An entry of `key` is there, but not as the type the game reads.
bool unreadableAs(const zk::Prefs& prefs, const std::string& key, zk::Prefs::Type type) {
    if (prefs.isUnreadable(key)) return true;
    auto it = prefs.all().find(key);
    return it != prefs.all().end() && zk::Prefs::typeOf(it->second) != type;
}

const char* const kOpponentSlots[] = {"AI_1", "AI_2", "AI_3"};
const char* const kFriendsKey = "friends_Colors";

/// A game with friends names its people besides the player: each a colour
/// with pawns that nobody else plays.
std::optional<std::string> friendsFault(const zk::Prefs& prefs, const rules::Board& board,
                                        std::array<bool, rules::kTeams>& playing) {
    if (!prefs.hasKey(kFriendsKey)) return std::nullopt;
    std::array<bool, 4> friends{};
    if (!readColourList(prefs.getString(kFriendsKey, ""), friends))
        return fault(kFriendsKey, "names something other than colours, each once");
    for (int t = 0; t < rules::kTeams; ++t) {
        if (!friends[static_cast<size_t>(t)]) continue;
        if (!board.inPlay[static_cast<size_t>(t)] || playing[static_cast<size_t>(t)])
            return fault(kFriendsKey, "names the player's colour, a computer's or a colour without pawns");
        playing[static_cast<size_t>(t)] = true;
    }
    return std::nullopt;
}

/// Every key of the stored game is text: one kept as anything else would read as its default.
std::optional<std::string> unreadableKey(const zk::Prefs& prefs) {
    std::vector<std::string> keys{"player_Color", "currentColor", "AI_difficulty"};
    for (const char* slot : kOpponentSlots) keys.emplace_back(slot);
    for (int t = 0; t < rules::kTeams; ++t) keys.push_back("pawns_" + std::string(rules::teamName(t)));
    keys.emplace_back(kFriendsKey);
    for (const std::string& key : keys)
        if (unreadableAs(prefs, key, zk::Prefs::Type::String)) return fault(key, "is stored as something other than text");
    return std::nullopt;
}

/// The teams with pawns are exactly the player and the opponents in the slots.
std::optional<std::string> teamsFault(const zk::Prefs& prefs, const rules::Board& board) {
    auto inPlay = [&](std::optional<int> t) { return t && board.inPlay[static_cast<size_t>(*t)]; };
    auto player = teamOf(prefs.getString("player_Color", "Blue"));
    if (!inPlay(player)) return fault("player_Color", "names a team without pawns in play");
    std::array<bool, rules::kTeams> playing{};
    playing[static_cast<size_t>(*player)] = true;
    for (const char* slot : kOpponentSlots) {
        std::string v = prefs.getString(slot, "color");
        if (v == "color") continue;
        auto t = teamOf(v);
        if (!inPlay(t) || playing[static_cast<size_t>(*t)])
            return fault(slot, "names the player's colour, a colour without pawns or one named before");
        playing[static_cast<size_t>(*t)] = true;
    }
    if (auto f = friendsFault(prefs, board, playing)) return f;
    for (int t = 0; t < rules::kTeams; ++t)
        if (board.inPlay[static_cast<size_t>(t)] && !playing[static_cast<size_t>(t)])
            return fault("pawns_" + std::string(rules::teamName(t)), "holds pawns of a team nobody plays");
    if (!inPlay(teamOf(prefs.getString("currentColor", "Blue"))))
        return fault("currentColor", "names a team not in play");
    return std::nullopt;
}

}  // namespace

bool storedGameExists(const zk::Prefs& prefs) {
    return prefs.getString("player_Color", "none") != "none" ||
           unreadableAs(prefs, "player_Color", zk::Prefs::Type::String);
}

int tutorialFlag(const zk::Prefs& prefs) {
    if (unreadableAs(prefs, "tutorialStart", zk::Prefs::Type::Int)) return 0;
    return prefs.getInt("tutorialStart", 1);
}

std::optional<std::string> storedGameFault(const zk::Prefs& prefs) {
    if (auto f = unreadableKey(prefs)) return f;
    rules::Board board = rules::newBoard();
    for (int t = 0; t < rules::kTeams; ++t)
        if (auto f = readTeam(prefs, t, board)) return f;
    // Bring the teams onto the board one by one: the first that breaks it is named.
    rules::Board partial = board;
    partial.inPlay = {false, false, false, false};
    for (int t = 0; t < rules::kTeams; ++t) {
        partial.inPlay[static_cast<size_t>(t)] = board.inPlay[static_cast<size_t>(t)];
        if (std::string why = rules::checkInvariant(partial); !why.empty())
            return fault("pawns_" + std::string(rules::teamName(t)), "breaks the board: " + why);
    }
    return teamsFault(prefs, board);
}

}  // namespace zarnok
