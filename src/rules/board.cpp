/*
 * Translates between team numbers, colour names, scene names and spaces, and keeps a pawn's three
 * fields in step when it is put somewhere. Parsing answers none for text it does not know, and the
 * name lookups go through the same functions that produce the names, so both directions agree.
 * Placing a pawn and passing the turn work on the board value alone.
 */
#include "rules/board.h"

namespace rules {

namespace {

constexpr std::array<std::string_view, kTeams> kTeamNames{"Blue", "Green", "Red", "Yellow"};

bool validTeam(int team) { return team >= 0 && team < kTeams; }

/// Two decimal digits, or none.
std::optional<int> parseTwoDigits(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

/// "goalB3" / "pitR1": prefix, team letter, one digit 1..4.
std::optional<Space> parseTeamSpace(std::string_view name, std::string_view prefix, SpaceKind kind) {
    // The length test comes first, so the letter and digit read below are inside the text:
    // "goalB3" is 4 + 2 characters.
    if (name.size() != prefix.size() + 2 || name.substr(0, prefix.size()) != prefix) return std::nullopt;
    auto team = teamFromLetter(name[prefix.size()]);
    char digit = name[prefix.size() + 1];
    if (!team || digit < '1' || digit > '4') return std::nullopt;
    return Space{kind, *team, digit - '0'};
}

}  // namespace

Board newBoard(std::array<bool, kTeams> inPlay) {
    Board b;
    b.inPlay = inPlay;
    return b;
}

std::string_view teamName(int team) {
    return validTeam(team) ? kTeamNames[static_cast<size_t>(team)] : std::string_view{};
}

// The number is checked before the first character is read, since teamName gives an empty view for
// a bad one.
char teamLetter(int team) { return validTeam(team) ? teamName(team)[0] : '?'; }

std::optional<int> teamFromName(std::string_view colour) {
    for (int t = 0; t < kTeams; ++t)
        if (teamName(t) == colour) return t;
    return std::nullopt;
}

std::optional<int> teamFromLetter(char letter) {
    for (int t = 0; t < kTeams; ++t)
        if (teamLetter(t) == letter) return t;
    return std::nullopt;
}

std::string trackName(int n) {
    return (n <= 9 ? "node0" : "node") + std::to_string(n);
}

std::string spaceName(Space s) {
    switch (s.kind) {
        case SpaceKind::Track: return trackName(s.number);
        case SpaceKind::Goal: return "goal" + std::string(1, teamLetter(s.team)) + std::to_string(s.number);
        case SpaceKind::Pit: return "pit" + std::string(1, teamLetter(s.team)) + std::to_string(s.number);
    }
    return {};
}

std::optional<Space> parseSpace(std::string_view name) {
    // Goal names have six characters too, so the prefix decides; "node7" fails here and then
    // matches neither team prefix.
    if (name.size() == 6 && name.substr(0, 4) == "node") {
        auto n = parseTwoDigits(name.substr(4));
        if (n && *n >= 1 && *n <= kTrackSpaces) return trackSpace(*n);
        return std::nullopt;
    }
    if (auto goal = parseTeamSpace(name, "goal", SpaceKind::Goal)) return goal;
    return parseTeamSpace(name, "pit", SpaceKind::Pit);
}

void place(Board& b, PawnRef p, Space s) {
    Pawn& pawn = b.at(p);
    switch (s.kind) {
        case SpaceKind::Pit: pawn = {kInPit, 0, kPitNumber}; break;
        // Steps depend on the team's start: for Blue, starting on 22, node22 gives 27 and node21
        // gives 0. Whether another pawn already stands there is not checked.
        case SpaceKind::Track: pawn = {kOnTrack, stepsToFinish(b, p.team, s.number), s.number}; break;
        case SpaceKind::Goal: pawn = {kInGoal, 0, kGoalBase + s.number}; break;
    }
}

bool hasWon(const Board& b, int team) {
    for (const Pawn& p : b.pawns[static_cast<size_t>(team)])
        if (p.status != kInGoal) return false;
    return true;
}

int nextTeamInPlay(const Board& b, int team) {
    // Counting up to kTeams brings the search back to the team itself last. With only 0 and 2 in
    // play, team 2 tries 3, then finds 0.
    for (int k = 1; k <= kTeams; ++k) {
        int t = (team + k) % kTeams;
        if (b.inPlay[static_cast<size_t>(t)]) return t;
    }
    return team;
}

}  // namespace rules
