#include "rules/search_choice.h"

#include <algorithm>
#include <bit>

#include "rules/ai_choice.h"
#include "rules/move.h"

namespace rules {

namespace {

constexpr double kWon = 1e6;

int ringDistance(int from, int to) { return ((to - from) % kTrackSpaces + kTrackSpaces) % kTrackSpaces; }

double pawnValue(const Pawn& p, const Weights& w) {
    switch (p.status) {
        case kOnTrack: return w.onTrack + w.step * (kStepsOnTrack - p.steps);
        case kInGoal:
            return w.onTrack + w.step * kStepsOnTrack + w.inGoal + w.goalDepth * (p.space - kGoalBase - 1);
        default: return 0.0;
    }
}

bool hasPitPawn(const Board& b, int team) {
    for (const Pawn& p : b.pawns[static_cast<size_t>(team)])
        if (p.status == kInPit) return true;
    return false;
}

/// The chance that `team` lands on track space `track` in its next turn: a
/// face that carries one of its pawns there, or a six and then one (the six
/// rolls again; bit 6 + k of `later` for a six and then k).
double landingChance(const Board& b, int team, int track) {
    unsigned faces = 0, later = 0;
    for (const Pawn& q : b.pawns[static_cast<size_t>(team)]) {
        if (q.status != kOnTrack) continue;
        const int d = ringDistance(q.space, track);
        // With steps >= d the walk stays on the track and ends on the space.
        if (d < 1 || q.steps < d) continue;
        if (d <= 6) faces |= 1u << d;
        else if (d <= 12) later |= 1u << d;
    }
    const int start = b.startTrack[static_cast<size_t>(team)];
    if (hasPitPawn(b, team)) {
        if (track == start) faces |= 1u << 6;
        const int d = ringDistance(start, track);
        if (d >= 1 && d <= 6) later |= 1u << (6 + d);  // out with a six, then on
    }
    if (faces & (1u << 6)) return std::popcount(faces) / 6.0;  // the six itself lands there
    return std::popcount(faces) / 6.0 + std::popcount(later) / 36.0;
}

/// A team's own value: its pawns, each less what it stands to lose (weighed by `danger`).
double teamValue(const Board& b, int team, const Weights& w, double danger) {
    double v = 0.0;
    for (const Pawn& p : b.pawns[static_cast<size_t>(team)]) {
        const double value = pawnValue(p, w);
        v += value;
        if (p.status == kOnTrack) v -= danger * captureChance(b, team, p.space) * value;
    }
    return v;
}

/// The best reply of `team` for a die: the option whose board it values most.
int bestReply(const Board& b, int team, const Options& options, int die, const Weights& w) {
    int best = 0;
    double bestValue = 0.0;
    for (int i = 0; i < options.size(); ++i) {
        Board after = b;
        applyOption(after, team, options[i], die);
        const double v = boardValue(after, team, w);
        if (i == 0 || v > bestValue) best = i, bestValue = v;
    }
    return best;
}

double replyValue(const Board& b, int team, int next, int plies, const Weights& w, const ReplyModels& models);

/// The value for `team` of the board after `next` plays `pick` of `replies`,
/// and then, with `plies` left, the reply of the team after it.
double valueAfter(const Board& b, int team, int next, const Options& replies, int pick, int die, int plies,
                  const Weights& w, const ReplyModels& models) {
    Board a = b;
    applyOption(a, next, replies[pick], die);
    if (plies <= 1 || hasWon(a, next)) return boardValue(a, team, w);
    const int after = die == 6 ? next : nextTeamInPlay(a, next);
    return replyValue(a, team, after, plies - 1, w, models);
}

/// The value for `team` after `next` replies to a die as its model expects
/// (the searching team itself by its own valuation).
double valueAfterReply(const Board& b, int team, int next, const Options& replies, int die, int plies,
                       const Weights& w, const ReplyModels& models) {
    const ReplyModel model = next == team ? ReplyModel::Own : models[static_cast<size_t>(next)];
    if (replies.size() == 1) return valueAfter(b, team, next, replies, 0, die, plies, w, models);
    if (model == ReplyModel::Strategic) {
        const int draws = strategicDraws(b, next, replies);
        if (draws == 0) return valueAfter(b, team, next, replies, strategicPick(b, next, replies, 0), die, plies, w, models);
        double sum = 0.0;
        for (int d = 0; d < draws; ++d)
            sum += valueAfter(b, team, next, replies, strategicPick(b, next, replies, d), die, plies, w, models);
        return sum / draws;
    }
    const int pick = bestReply(b, next, replies, die, model == ReplyModel::Hard ? kHardWeights : w);
    return valueAfter(b, team, next, replies, pick, die, plies, w, models);
}

/// The mean value for `team` of the board after `next` rolls and replies,
/// over `plies` replies in turn order.
double replyValue(const Board& b, int team, int next, int plies, const Weights& w, const ReplyModels& models) {
    double sum = 0.0;
    for (int die = 1; die <= 6; ++die) {
        const Options replies = moveOptions(b, next, die);
        if (!replies.empty()) {
            sum += valueAfterReply(b, team, next, replies, die, plies, w, models);
        } else if (plies <= 1) {
            sum += boardValue(b, team, w);
        } else {
            const int after = die == 6 ? next : nextTeamInPlay(b, next);
            sum += replyValue(b, team, after, plies - 1, w, models);
        }
    }
    return sum / 6.0;
}

}  // namespace

double captureChance(const Board& b, int team, int track) {
    double safe = 1.0;
    for (int o = 0; o < kTeams; ++o) {
        if (o == team || !b.inPlay[static_cast<size_t>(o)]) continue;
        safe *= 1.0 - std::min(1.0, landingChance(b, o, track));
    }
    return 1.0 - safe;
}

double boardValue(const Board& b, int team, const Weights& w) {
    if (hasWon(b, team)) return kWon;
    double leader = 0.0, sum = 0.0;
    int count = 0;
    for (int o = 0; o < kTeams; ++o) {
        if (o == team || !b.inPlay[static_cast<size_t>(o)]) continue;
        if (hasWon(b, o)) return -kWon;
        const double v = teamValue(b, o, w, w.threat);
        leader = count == 0 ? v : std::max(leader, v);
        sum += v;
        ++count;
    }
    const double others = count > 1 ? (sum - leader) / (count - 1) : 0.0;
    return teamValue(b, team, w, w.danger) - w.leader * leader - w.others * others;
}

int dieOfOptions(const Board& b, int team, const Options& options) {
    if (options.empty()) return 0;
    const Option& o = options[0];
    const Pawn& p = b.at(team, o.pawn);
    if (p.status == kInPit) return 6;
    if (p.status == kInGoal) return o.target.number - (p.space - kGoalBase);
    if (o.target.kind == SpaceKind::Goal) return p.steps + o.target.number;
    return ringDistance(p.space, o.target.number);
}

std::array<double, kPawnsPerTeam> optionValues(const Board& b, int team, const Options& options, int depth,
                                               const Weights& w, const ReplyModels& models) {
    std::array<double, kPawnsPerTeam> values{};
    const int die = dieOfOptions(b, team, options);
    // Every option more multiplies the work of the deepest ply: past a few
    // options the search keeps to two plies and its time to a bound.
    if (depth > 2 && options.size() > kDeepOptions) depth = 2;
    for (int i = 0; i < options.size(); ++i) {
        Board after = b;
        applyOption(after, team, options[i], die);
        double& v = values[static_cast<size_t>(i)];
        if (depth < 2 || hasWon(after, team)) {
            v = boardValue(after, team, w);
            continue;
        }
        // A six rolls again: then the reply is the team's own.
        const int next = die == 6 ? team : nextTeamInPlay(after, team);
        v = replyValue(after, team, next, depth - 1, w, models);
    }
    return values;
}

int chooseBySearch(const Board& b, int team, const Options& options, int depth, const Weights& w,
                   const ReplyModels& models) {
    if (options.empty()) return -1;
    if (options.size() == 1) return 0;
    const auto values = optionValues(b, team, options, depth, w, models);
    int best = 0;
    for (int i = 1; i < options.size(); ++i)
        if (values[static_cast<size_t>(i)] > values[static_cast<size_t>(best)]) best = i;
    return best;
}

}  // namespace rules
