#include "rules/targeting.h"

#include <algorithm>

namespace rules {

namespace {

bool isDie(int die) { return die >= 1 && die <= 6; }

/// Track pawn on space n with s steps left, moving d.
std::optional<Space> trackTarget(int team, int n, int s, int d) {
    // Steps that go beyond the finish space lead into the goal.
    const int intoGoal = d - std::clamp(s, 0, d);
    if (intoGoal >= 1 && intoGoal <= kGoalSpaces) return goalSpace(team, intoGoal);
    if (intoGoal > kGoalSpaces) return std::nullopt;
    // Steps past node28 start again at node01.
    const int wrapped = d - std::clamp(kTrackSpaces - n, 0, d);
    const int t = wrapped != 0 ? wrapped : n + d;
    if (t < 1 || t > kTrackSpaces) return std::nullopt;
    return trackSpace(t);
}

/// Goal pawn on space number n moving d: only 1..3 further, never past goal 4.
std::optional<Space> goalTarget(int team, int n, int d) {
    const int k = n - kGoalBase + d;
    if (d > 3 || k < 1 || k > kGoalSpaces) return std::nullopt;
    return goalSpace(team, k);
}

}  // namespace

std::string_view eatText(EatStatus e) {
    switch (e) {
        case EatStatus::Move: return "move";
        case EatStatus::No: return "no";
        case EatStatus::Yes: return "yes";
    }
    return "move";
}

std::optional<Space> targetOf(const Board& b, PawnRef p, int die) {
    if (!isDie(die)) return std::nullopt;
    const Pawn& pawn = b.at(p);
    switch (pawn.status) {
        case kInPit: return startSpace(b, p.team);
        case kOnTrack: return trackTarget(p.team, pawn.space, pawn.steps, die);
        case kInGoal: return goalTarget(p.team, pawn.space, die);
        default: return std::nullopt;
    }
}

Options moveOptions(const Board& b, int team, int die) {
    Options out;
    if (!isDie(die)) return out;
    bool pitPawnSeen = false;
    for (int i = 0; i < kPawnsPerTeam; ++i) {
        const Pawn& pawn = b.at(team, i);
        if (pawn.status == kInPit) {
            // Only the first pit pawn of the pass is looked at, and only for a six.
            const bool first = !pitPawnSeen;
            pitPawnSeen = true;
            if (die != 6 || !first) continue;
        }
        auto target = targetOf(b, {team, i}, die);
        if (!target) continue;
        const EatStatus e = eatStatus(b, *target, team);
        if (!isLegal(e)) continue;
        // Only a track target is ever named "eat": a goal space never holds another team.
        const bool eats = e == EatStatus::Yes && target->kind == SpaceKind::Track;
        const int source = pawn.status == kInPit ? kPitNumber : pawn.space;
        out.push({eats ? OptionKind::Eat : OptionKind::Move, i, source, *target});
    }
    return out;
}

std::string optionText(const Option& o) {
    std::string text = o.kind == OptionKind::Eat ? "eat," : "move,";
    text += std::to_string(o.source);
    text += ',';
    text += spaceName(o.target);
    return text;
}

std::optional<Option> parseOption(const Board& b, int team, std::string_view text) {
    const size_t c1 = text.find(',');
    const size_t c2 = c1 == std::string_view::npos ? c1 : text.find(',', c1 + 1);
    if (c2 == std::string_view::npos) return std::nullopt;
    const std::string_view kind = text.substr(0, c1);
    const std::string_view source = text.substr(c1 + 1, c2 - c1 - 1);
    auto target = parseSpace(text.substr(c2 + 1));
    if ((kind != "move" && kind != "eat") || source.empty() || source.size() > 2 || !target) return std::nullopt;
    int number = 0;
    for (char ch : source) {
        if (ch < '0' || ch > '9') return std::nullopt;
        number = number * 10 + (ch - '0');
    }
    // The mover: the first pit pawn for source 0, else the pawn on the source space.
    for (int i = 0; i < kPawnsPerTeam; ++i) {
        const Pawn& pawn = b.at(team, i);
        const bool match = number == kPitNumber ? pawn.status == kInPit : pawn.space == number;
        if (match) return Option{kind == "eat" ? OptionKind::Eat : OptionKind::Move, i, number, *target};
    }
    return std::nullopt;
}

}  // namespace rules
