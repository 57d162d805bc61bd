/*
 * Plays whole games on the board rules alone, with dice from a random generator, and prints the
 * results as JSON lines. Each game draws its teams and starting seat, then loops over roll, choice
 * and move until a team wins or the turn limit is hit; the entry point adds up the outcomes. One
 * generator, seeded once, serves the set-up, dice and choices of all the games, so an extra draw
 * anywhere changes everything that follows for that seed. Decision times gather in a list shared
 * by all the games and are summarised at the end.
 */
#include "fast_mode.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "args.h"
#include "game_driver.h"
#include "platform/json.h"
#include "platform/random.h"
#include "rules/ai_choice.h"
#include "rules/board.h"
#include "rules/hint.h"
#include "rules/invariant.h"
#include "rules/move.h"
#include "rules/targeting.h"

namespace sim {

using zk::Json;

namespace {

struct FastConfig {
    long games = 1;
    uint32_t seed = 1;
    int opponents = 3;
    int colour = -1;  // -1: each game the next colour
    rules::Level level = rules::Level::Easy;
    bool randomOpponents = false;  // --difficulty random: computer teams that move at random
    driver::Policy player = driver::Policy::Easy;
    bool hintPlayer = false;       // --player hint: a person who follows every hint
    bool trace = false;
    bool check = false;  // the board invariant after every move (slower)
    bool think = false;  // time each decision of a searching level
};

/// Thinking times of the searching levels' decisions with two options or more, in microseconds.
struct ThinkTimes {
    std::vector<double> hard, expert;
};
// Filled by chooseLevel under --think, across all games and seats, and sorted in place by thinkRow
// once the games are over.
ThinkTimes thinkTimes;

bool readConfig(Args& a, FastConfig& c) {
    a.allowOnly({"--fast", "--trace", "--check", "--think"},
                {"--games", "--seed", "--opponents", "--difficulty", "--player", "--color"});
    c.games = a.integer("--games", 1, 1, 100'000'000);
    c.seed = static_cast<uint32_t>(a.integer("--seed", 1, 0, 4294967295LL));
    c.opponents = static_cast<int>(a.integer("--opponents", 3, 1, 3));
    std::string d = a.value("--difficulty").value_or("easy");
    c.randomOpponents = d == "random";
    if (!rules::isLevelText(d) && !c.randomOpponents)
        a.fail("--difficulty must be easy, strategic, hard, expert or random");
    // With "random" this level goes unused: choose, seatModels and traceSeats all look at
    // randomOpponents first.
    c.level = rules::levelFromText(d);
    const std::string p = a.value("--player").value_or("easy");
    c.hintPlayer = p == "hint";
    // "hint" is no driver policy, so "expert" is passed to get through the parsing. The resulting
    // c.player is not consulted for a hint player, since choose and seatModels test hintPlayer
    // first.
    auto policy = driver::policyFromText(c.hintPlayer ? "expert" : p);
    if (!policy) a.fail("--player must be easy, strategic, hard, expert, random or hint");
    c.player = policy.value_or(driver::Policy::Easy);
    if (auto col = a.value("--color")) {
        auto t = rules::teamFromName(*col);
        if (!t) a.fail("--color must be Blue, Green, Red or Yellow");
        c.colour = t.value_or(-1);
    }
    c.trace = a.has("--trace");
    c.check = a.has("--check");
    c.think = a.has("--think");
    return a.ok();
}

/// The teams in play as the set-up picks them: the player, and the opponents
/// with a left-out team x drawn as the game draws it (never the player).
std::array<bool, 4> teamsInPlay(int player, int opponents, zk::Random& rng) {
    // The drawn x is the team left out with two opponents but the only opponent with one. For
    // player 0 and x = 2, three opponents give all four teams, two give 0, 1 and 3, and one gives
    // 0 and 2. It is drawn even for three opponents, where it has no effect on the teams but still
    // advances the generator.
    std::array<bool, 4> in{true, true, true, true};
    int x;
    do x = rng.range(0, 4);
    while (x == player);
    if (opponents == 2) in[static_cast<size_t>(x)] = false;
    if (opponents == 1)
        for (int t = 0; t < 4; ++t) in[static_cast<size_t>(t)] = t == player || t == x;
    return in;
}

// Redraws until it hits a team in play, so at least one must be; teamsInPlay always keeps the
// player in.
int firstTeam(const std::array<bool, 4>& in, zk::Random& rng) {
    int s;
    do s = rng.range(0, 4);
    while (!in[static_cast<size_t>(s)]);
    return s;
}

// Called before the choice, so the pawns are shown as they stood when the die fell. Each is an
// array of status, steps and space, and pawn names count from 1 while the board's index counts
// from 0.
void traceRoll(const rules::Board& b, int team, int die, const rules::Options& options) {
    Json j;
    j.beginObject().key("event").value("roll").key("team").value(rules::teamName(team)).key("die").value(die);
    j.key("pawns").beginObject();
    for (int t = 0; t < 4; ++t) {
        if (!b.inPlay[static_cast<size_t>(t)]) continue;
        for (int i = 0; i < 4; ++i) {
            const rules::Pawn& p = b.at(t, i);
            j.key("p" + std::string(rules::teamName(t)) + std::to_string(i + 1));
            j.beginArray().value(p.status).value(p.steps).value(p.space).endArray();
        }
    }
    j.endObject().key("options").beginArray();
    for (const rules::Option& o : options) j.value(rules::optionText(o));
    std::printf("%s\n", j.endArray().endObject().str().c_str());
}

void traceMove(int team, const rules::Option& o, const rules::MoveResult& r) {
    Json j;
    j.beginObject().key("event").value("move").key("team").value(rules::teamName(team));
    j.key("pawn").value("p" + std::string(rules::teamName(team)) + std::to_string(o.pawn + 1));
    j.key("target").value(rules::spaceName(o.target)).key("captured");
    if (r.captured)
        j.value("p" + std::string(rules::teamName(r.captured->team)) + std::to_string(r.captured->pawn + 1));
    else
        j.null();
    std::printf("%s\n", j.endObject().str().c_str());
}

/// Who plays each team in play: "person" or the computer's level.
void traceSeats(const FastConfig& c, const rules::Board& b, int player) {
    Json j;
    j.beginObject().key("event").value("seats");
    for (int t = 0; t < 4; ++t) {
        if (!b.inPlay[static_cast<size_t>(t)]) continue;
        j.key(rules::teamName(t));
        // The player's seat reads "person" whichever policy moves it.
        if (t == player)
            j.value("person");
        else
            j.value(c.randomOpponents ? std::string_view("random") : rules::levelText(c.level));
    }
    std::printf("%s\n", j.endObject().str().c_str());
}

void traceTeam(const char* event, int team) {
    Json j;
    std::printf("%s\n", j.beginObject().key("event").value(event).key("team").value(rules::teamName(team)).endObject().str().c_str());
}

struct FastGame {
    // Stays -1 when the turn limit ends the game, which runFastMode counts as unfinished.
    int winner = -1;
    // Counts rolls, so the extra roll after a six is a turn of its own.
    long turns = 0;
    std::array<long, 6> rolls{};
    long violations = 0;
};

/// What each seat's player is known as: the opponents' level, and the
/// player's own for a computer player (none for a person or random movers).
rules::ReplyModels seatModels(const FastConfig& c, int player) {
    // A seat left empty has no known level; that covers random movers and a player who follows
    // hints.
    std::array<std::optional<rules::Level>, rules::kTeams> seats{};
    for (int t = 0; t < rules::kTeams; ++t)
        if (t != player && !c.randomOpponents) seats[static_cast<size_t>(t)] = c.level;
    if (!c.hintPlayer && c.player != driver::Policy::Random) seats[static_cast<size_t>(player)] = driver::levelOf(c.player);
    return rules::replyModels(seats);
}

// Only Expert is given the models of how the other seats play; the other levels get kOwnReplies.
// The timed and untimed paths make the same call with the same generator, so --think does not
// alter which moves are played. Lone options and non-searching levels are left out of the timings.
int chooseLevel(const FastConfig& c, const rules::Board& b, int team, const rules::Options& options,
                rules::Level level, zk::Random& rng, int player) {
    const bool search = level == rules::Level::Hard || level == rules::Level::Expert;
    const rules::ReplyModels models = level == rules::Level::Expert ? seatModels(c, player) : rules::kOwnReplies;
    if (!c.think || !search || options.size() < 2) return rules::chooseOption(b, team, options, level, rng, models);
    const auto start = std::chrono::steady_clock::now();
    const int pick = rules::chooseOption(b, team, options, level, rng, models);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    (level == rules::Level::Hard ? thinkTimes.hard : thinkTimes.expert).push_back(us);
    return pick;
}

// Returns an index into `options`, which must not be empty; playFast checks that before calling.
int choose(const FastConfig& c, const rules::Board& b, int team, int player, const rules::Options& options,
           zk::Random& rng) {
    if (team != player) {
        if (c.randomOpponents) return rng.range(0, options.size());
        return chooseLevel(c, b, team, options, c.level, rng, player);
    }
    if (c.hintPlayer) {
        // Where the hint says both moves are about as good, the person takes either.
        const rules::Hint h = rules::hintFor(b, team, options, seatModels(c, player));
        // A clear hint or a lone option takes `best` without a draw. Otherwise an even draw picks
        // between `best` and `second`, which is read only when there are at least two options.
        return h.clear || options.size() < 2 ? h.best : (rng.range(0, 2) == 0 ? h.best : h.second);
    }
    if (c.player == driver::Policy::Random) return rng.range(0, options.size());
    return chooseLevel(c, b, team, options, driver::levelOf(c.player), rng, player);
}

// Runs one game from the draw of teams to a win or the turn limit. The generator is passed by
// reference, so the next game carries on where this one stopped drawing.
FastGame playFast(const FastConfig& c, int player, zk::Random& rng) {
    FastGame g;
    rules::Board b = rules::newBoard(teamsInPlay(player, c.opponents, rng));
    int team = firstTeam(b.inPlay, rng);
    if (c.trace) traceSeats(c, b, player);
    if (c.trace) traceTeam("turn", team);
    constexpr long kMaxTurns = 100'000;  // a game that never ends is a fault, not a hang
    while (g.turns < kMaxTurns) {
        ++g.turns;
        // The upper bound is exclusive, so this gives 1 to 6.
        int die = rng.range(1, 7);
        ++g.rolls[static_cast<size_t>(die - 1)];
        rules::Options options = rules::moveOptions(b, team, die);
        if (c.trace) traceRoll(b, team, die, options);
        // A roll with no legal move leaves the board as it is and falls through to the turn change
        // below.
        if (!options.empty()) {
            const rules::Option& o = options[choose(c, b, team, player, options, rng)];
            rules::MoveResult r = rules::applyOption(b, team, o, die);
            if (c.trace) traceMove(team, o, r);
            if (c.check && !rules::checkInvariant(b).empty()) ++g.violations;
            // Only the team that has just moved is tested, and before the turn passes, so `team`
            // is still the winner's.
            if (rules::hasWon(b, team)) {
                g.winner = team;
                if (c.trace) traceTeam("win", team);
                return g;
            }
        }
        // A six keeps the turn with the same team even when it had no move to make, and no new
        // "turn" event is traced.
        if (die == 6) continue;
        team = rules::nextTeamInPlay(b, team);
        if (c.trace) traceTeam("turn", team);
    }
    return g;
}

/// A win rate with its 95 % Wilson interval.
struct Interval {
    double rate = 0, low = 0, high = 0;
};

// Unlike the plain normal interval, this one keeps some width at 0 or 100 % wins. 50 wins in 100
// games give 0.5 with about 0.404 to 0.596; 0 wins in 100 give 0 with about 0 to 0.037. No games
// give all zeros, avoiding the division.
Interval winRate(long wins, long games) {
    if (games <= 0) return {};
    const double n = static_cast<double>(games), p = static_cast<double>(wins) / n, z = 1.959964;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    return {p, centre - half, centre + half};
}

/// One level's thinking times: how many, the median, p99 and the longest.
void thinkRow(Json& j, const char* level, std::vector<double>& times) {
    // A level that made no timed decision gets no key at all, and the calls below can rely on at
    // least one element.
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    // The position is cut down to a whole index, with no interpolation: for 200 times, 0.5 * 199 =
    // 99.5 picks index 99, the lower of the middle two, and 0.99 * 199 = 197.01 picks index 197.
    auto at = [&times](double q) { return times[static_cast<size_t>(q * static_cast<double>(times.size() - 1))]; };
    j.key(level).beginObject().key("decisions").value(static_cast<long>(times.size()));
    j.key("median").value(at(0.5)).key("p99").value(at(0.99)).key("max").value(times.back()).endObject();
}

}  // namespace

int runFastMode(Args& args) {
    FastConfig c;
    if (!readConfig(args, c)) return 2;
    zk::Random rng(c.seed);
    std::array<long, 4> wins{};
    long unfinished = 0, violations = 0, turns = 0, playerWins = 0;
    std::clock_t start = std::clock();
    for (long i = 0; i < c.games; ++i) {
        // Without --color the player's seat rotates with the game number, so the four colours get
        // equal shares only when the number of games is a multiple of 4.
        int player = c.colour >= 0 ? c.colour : static_cast<int>(i % 4);
        FastGame g = playFast(c, player, rng);
        if (g.winner == player) ++playerWins;
        if (g.winner >= 0)
            ++wins[static_cast<size_t>(g.winner)];
        else
            ++unfinished;
        violations += g.violations;
        turns += g.turns;
        // Above 1000 games the line for each game is left out unless tracing is on; the summary at
        // the end is printed either way.
        if (c.trace || c.games <= 1000) {
            Json j;
            j.beginObject().key("game").value(i).key("winner");
            if (g.winner >= 0)
                j.value(rules::teamName(g.winner));
            else
                j.null();
            j.key("player").value(rules::teamName(player)).key("opponents").value(c.opponents).key("turns").value(g.turns);
            j.key("rolls").beginArray();
            for (long r : g.rolls) j.value(r);
            j.endArray().key("violations").value(g.violations);
            std::printf("%s\n", j.endObject().str().c_str());
        }
    }
    // Processor time, not wall time, so waiting for other programs does not count. A very short
    // run may measure as 0, which the games-per-second figure below guards against.
    double cpu = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    Json j;
    j.beginObject().key("games").value(c.games).key("wins").beginObject();
    for (int t = 0; t < 4; ++t) j.key(rules::teamName(t)).value(wins[static_cast<size_t>(t)]);
    j.endObject().key("player_wins").value(playerWins);
    const Interval rate = winRate(playerWins, c.games);
    j.key("player_win_rate").value(rate.rate).key("interval95").beginArray().value(rate.low).value(rate.high).endArray();
    j.key("unfinished").value(unfinished).key("violations").value(violations);
    if (c.think) {
        j.key("think_us").beginObject();
        thinkRow(j, "hard", thinkTimes.hard);
        thinkRow(j, "expert", thinkTimes.expert);
        j.endObject();
    }
    j.key("turns_per_game").value(static_cast<double>(turns) / static_cast<double>(c.games));
    j.key("games_per_cpu_second").value(cpu > 0 ? static_cast<double>(c.games) / cpu : 0.0);
    std::printf("%s\n", j.endObject().str().c_str());
    // Violations are counted only under --check, so without it exit code 0 says just that each
    // game found a winner.
    return unfinished || violations ? 1 : 0;
}

}  // namespace sim
