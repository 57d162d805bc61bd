#include "rules/ai_choice.h"

#include <array>
#include <optional>

#include "rules/search_choice.h"

namespace rules {

namespace {

/// The target spaces a decision weighs, gathered in one pass over the options.
struct Candidates {
    std::array<Space, kPawnsPerTeam> track{};  ///< targets of track pawns, in list order
    std::array<bool, kPawnsPerTeam> trackCaptures{};
    int trackCount = 0;                        ///< L
    std::optional<Space> entry;                ///< the starting space, when a pit pawn may enter
    bool entryCaptures = false;
    std::optional<Space> goal;                 ///< the last free target of a goal pawn
};

bool holdsOtherTeam(const Board& b, Space s, int team) {
    auto who = occupant(b, s);
    return who && who->team != team;
}

Candidates gather(const Board& b, int team, const Options& options) {
    Candidates k;
    const Space start = startSpace(b, team);
    for (const Option& o : options) {
        if (o.source >= 1 && o.source <= kTrackSpaces) {
            k.trackCaptures[static_cast<size_t>(k.trackCount)] = holdsOtherTeam(b, o.target, team);
            k.track[static_cast<size_t>(k.trackCount++)] = o.target;
        } else if (o.source == kPitNumber) {
            if (isLegal(eatStatus(b, start, team))) {
                k.entry = start;
                k.entryCaptures = holdsOtherTeam(b, start, team);
            }
        } else if (o.source > kGoalBase && o.source <= kGoalBase + kGoalSpaces) {
            if (!occupant(b, o.target)) k.goal = o.target;
        }
    }
    return k;
}

int drawIndex(zk::Random& rng, int count) { return rng.range(0, count); }

std::optional<Space> chooseEasy(const Candidates& k, zk::Random& rng) {
    const int L = k.trackCount;
    std::optional<Space> choice = k.goal;
    if (L >= 1) {
        const int i = drawIndex(rng, L);
        if (!choice) choice = k.track[static_cast<size_t>(i)];
    }
    if (k.entry) {
        if (!k.entryCaptures) return k.entry;
        // A capturing entry is the last resort, after a fresh draw among the track moves.
        const int i = L >= 1 ? drawIndex(rng, L) : 0;
        if (k.goal) return k.goal;
        return L >= 1 ? k.track[static_cast<size_t>(i)] : *k.entry;
    }
    return choice;
}

/// `drawn` is the one draw among the L track moves (unused when L is 0).
std::optional<Space> chooseStrategic(const Candidates& k, int drawn) {
    const int L = k.trackCount;
    std::optional<Space> choice = k.entry ? k.entry : k.goal;
    if (L >= 1) choice = k.track[static_cast<size_t>(drawn)];
    if (L <= 2 && k.entry) choice = k.entry;
    // Any capture beats a plain move; the last one listed wins.
    for (int i = 0; i < L; ++i)
        if (k.trackCaptures[static_cast<size_t>(i)]) choice = k.track[static_cast<size_t>(i)];
    if (k.entry && k.entryCaptures) choice = k.entry;
    return choice;
}

/// The first option going to the chosen space decides which pawn moves.
int optionTo(const Options& options, const std::optional<Space>& choice) {
    if (!choice) return 0;
    for (int i = 0; i < options.size(); ++i)
        if (options[i].target == *choice) return i;
    return 0;
}

}  // namespace

ReplyModels replyModels(const std::array<std::optional<Level>, kTeams>& seats) {
    ReplyModels models{};
    for (size_t t = 0; t < models.size(); ++t) {
        if (seats[t] == Level::Strategic) models[t] = ReplyModel::Strategic;
        if (seats[t] == Level::Hard) models[t] = ReplyModel::Hard;
    }
    return models;
}

int chooseOption(const Board& b, int team, const Options& options, Level level, zk::Random& rng,
                 const ReplyModels& models) {
    if (options.empty()) return -1;
    if (options.size() == 1) return 0;
    if (level == Level::Hard) return chooseBySearch(b, team, options, kHardDepth, kHardWeights);
    if (level == Level::Expert) return chooseBySearch(b, team, options, kExpertDepth, kExpertWeights, models);
    const Candidates k = gather(b, team, options);
    if (level == Level::Easy) return optionTo(options, chooseEasy(k, rng));
    const int drawn = k.trackCount >= 1 ? drawIndex(rng, k.trackCount) : 0;
    return optionTo(options, chooseStrategic(k, drawn));
}

int strategicDraws(const Board& b, int team, const Options& options) {
    return options.size() < 2 ? 0 : gather(b, team, options).trackCount;
}

int strategicPick(const Board& b, int team, const Options& options, int drawn) {
    if (options.size() < 2) return options.empty() ? -1 : 0;
    return optionTo(options, chooseStrategic(gather(b, team, options), drawn));
}

}  // namespace rules
