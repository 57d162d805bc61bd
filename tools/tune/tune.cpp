// zarnok-tune: tunes the searching levels' weights by self-play.
//
//   zarnok-tune [--games N] [--seed S] [--depth 1|2] [--rounds R] [--threads T] [--models 0|1]
//
// A candidate set of weights plays N games as one team against three
// strategic teams and N games against three teams that move at random
// (depth 1, the hard level) or three hard teams (depth 2 or 3, the expert level);
// its score is the mean of its two win rates. From depth 2 the tuned team
// expects each opponent's reply as that opponent's level plays (--models 0:
// by its own valuation, as before the levels were modelled); --rounds 0 only
// scores the weights in level_weights.h. Game i of every candidate throws
// the same dice (its own die stream, seeded from S and i) and the opponents
// draw from a second stream of their own, so two candidates differ by their
// play far more than by luck. Each round tries every weight a step up and a
// step down, keeps whatever scores best, and halves the steps when nothing
// did. Prints each improvement and, at the end, the weights as the lines of
// src/rules/level_weights.h.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/random.h"
#include "rules/ai_choice.h"
#include "rules/board.h"
#include "rules/level_weights.h"
#include "rules/move.h"
#include "rules/search_choice.h"
#include "rules/targeting.h"

namespace {

struct Config {
    long games = 20000;
    uint32_t seed = 2026;
    int depth = 1;
    int rounds = 6;
    int threads = 4;
    bool models = true;  // from depth 2, expects each opponent's reply as its level plays
};

enum class Opponents { Strategic, Random, Hard };

/// What the tuned team knows of the others: their level (random movers are none).
rules::ReplyModels opponentModels(Opponents opp, int player) {
    std::array<std::optional<rules::Level>, rules::kTeams> seats{};
    for (int t = 0; t < rules::kTeams; ++t)
        if (t != player && opp != Opponents::Random)
            seats[static_cast<size_t>(t)] = opp == Opponents::Hard ? rules::Level::Hard : rules::Level::Strategic;
    return rules::replyModels(seats);
}

/// One game of four teams, the tuned team `player` against three others; true when it wins.
bool playGame(const rules::Weights& w, const Config& c, Opponents opp, long index) {
    zk::Random dice(c.seed + static_cast<uint32_t>(index) * 2654435761u);
    zk::Random draws(c.seed ^ (static_cast<uint32_t>(index) * 40503u + 17u));
    rules::Board b = rules::newBoard();
    const int player = static_cast<int>(index % 4);
    const rules::ReplyModels models = c.models ? opponentModels(opp, player) : rules::kOwnReplies;
    int team = dice.range(0, 4);
    for (long turn = 0; turn < 100'000; ++turn) {
        const int die = dice.range(1, 7);
        const rules::Options options = rules::moveOptions(b, team, die);
        if (!options.empty()) {
            int pick = 0;
            if (team == player)
                pick = rules::chooseBySearch(b, team, options, c.depth, w, models);
            else if (opp == Opponents::Random)
                pick = draws.range(0, options.size());
            else if (opp == Opponents::Hard)
                pick = rules::chooseOption(b, team, options, rules::Level::Hard, draws);
            else
                pick = rules::chooseOption(b, team, options, rules::Level::Strategic, draws);
            rules::applyOption(b, team, options[pick], die);
            if (rules::hasWon(b, team)) return team == player;
        }
        if (die != 6) team = rules::nextTeamInPlay(b, team);
    }
    return false;
}

double winRate(const rules::Weights& w, const Config& c, Opponents opp) {
    std::vector<long> wins(static_cast<size_t>(c.threads), 0);
    std::vector<std::thread> pool;
    for (int t = 0; t < c.threads; ++t)
        pool.emplace_back([&, t] {
            for (long i = t; i < c.games; i += c.threads) wins[static_cast<size_t>(t)] += playGame(w, c, opp, i);
        });
    for (auto& th : pool) th.join();
    long sum = 0;
    for (long n : wins) sum += n;
    return static_cast<double>(sum) / static_cast<double>(c.games);
}

/// The opponents a depth is measured against: hard against strategic and
/// random teams, expert against strategic and hard ones.
Opponents secondOpponents(const Config& c) { return c.depth == 1 ? Opponents::Random : Opponents::Hard; }

double score(const rules::Weights& w, const Config& c) {
    return (winRate(w, c, Opponents::Strategic) + winRate(w, c, secondOpponents(c))) / 2.0;
}

constexpr int kFields = 8;
double& field(rules::Weights& w, int i) {
    std::array<double*, kFields> f{&w.step, &w.onTrack, &w.inGoal, &w.goalDepth, &w.danger, &w.threat, &w.leader, &w.others};
    return *f[static_cast<size_t>(i)];
}
constexpr std::array<const char*, kFields> kNames{"step", "onTrack", "inGoal", "goalDepth", "danger", "threat", "leader", "others"};

void print(const rules::Weights& w, const char* prefix) {
    std::printf("%s", prefix);
    for (int i = 0; i < kFields; ++i) std::printf(" %s=%.3f", kNames[static_cast<size_t>(i)], field(const_cast<rules::Weights&>(w), i));
    std::printf("\n");
    std::fflush(stdout);
}

long number(const char* text, long low, long high) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < low || v > high) {
        std::fprintf(stderr, "zarnok-tune: %s is not a number from %ld to %ld\n", text, low, high);
        std::exit(2);
    }
    return v;
}

bool readArgs(int argc, char** argv, Config& c) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--games") c.games = number(v, 100, 10'000'000);
        else if (a == "--seed") c.seed = static_cast<uint32_t>(number(v, 0, 2'000'000'000));
        else if (a == "--depth") c.depth = static_cast<int>(number(v, 1, 3));
        else if (a == "--rounds") c.rounds = static_cast<int>(number(v, 0, 100));
        else if (a == "--models") c.models = number(v, 0, 1) == 1;
        else if (a == "--threads") c.threads = static_cast<int>(number(v, 1, 64));
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Config c;
    if (!readArgs(argc, argv, c)) {
        std::fprintf(stderr, "usage: zarnok-tune [--games N] [--seed S] [--depth 1|2] [--rounds R] [--threads T] [--models 0|1]\n");
        return 2;
    }
    rules::Weights best = c.depth == 1 ? rules::kHardWeights : rules::kExpertWeights;
    double bestScore = score(best, c);
    print(best, "start");
    std::printf("score %.4f\n", bestScore);
    std::fflush(stdout);
    std::array<double, kFields> steps{};
    for (int i = 0; i < kFields; ++i) steps[static_cast<size_t>(i)] = std::max(0.1, 0.25 * field(best, i));
    for (int round = 0; round < c.rounds; ++round) {
        bool improved = false;
        for (int i = 0; i < kFields; ++i) {
            for (double sign : {1.0, -1.0}) {
                rules::Weights trial = best;
                field(trial, i) = std::max(0.0, field(trial, i) + sign * steps[static_cast<size_t>(i)]);
                const double s = score(trial, c);
                if (s <= bestScore) continue;
                best = trial, bestScore = s, improved = true;
                std::printf("round %d: %s %+.3f -> score %.4f\n", round, kNames[static_cast<size_t>(i)],
                            sign * steps[static_cast<size_t>(i)], s);
                print(best, "  now");
                break;
            }
        }
        if (!improved)
            for (double& s : steps) s /= 2.0;
    }
    std::printf("final score %.4f (vs 3 strategic %.4f, vs 3 %s %.4f)\n", bestScore,
                winRate(best, c, Opponents::Strategic), c.depth == 1 ? "random" : "hard",
                winRate(best, c, secondOpponents(c)));
    print(best, "weights");
    return 0;
}
