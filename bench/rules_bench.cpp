// Whole games played by the board rules alone (targeting, the computer's
// choice, movement), with no scene: games per second, and the cost of one
// targeting pass and one choice.
#include <benchmark/benchmark.h>

#include "platform/random.h"
#include "rules/ai_choice.h"
#include "rules/move.h"
#include "rules/targeting.h"

using namespace rules;

namespace {

constexpr int kTurnLimit = 100000;  // a safety net; real games end far sooner

/// Plays one game from the pits to a winner; returns the number of rolls.
int playGame(zk::Random& rng, std::array<bool, kTeams> inPlay, Level level) {
    Board b = newBoard(inPlay);
    int team = nextTeamInPlay(b, kYellow);
    for (int roll = 1; roll <= kTurnLimit; ++roll) {
        const int die = rng.range(1, 7);
        const Options options = moveOptions(b, team, die);
        if (!options.empty()) {
            applyOption(b, team, options[chooseOption(b, team, options, level, rng)], die);
            if (hasWon(b, team)) return roll;
        }
        if (die != 6) team = nextTeamInPlay(b, team);
    }
    return kTurnLimit;
}

/// Arguments: level (0 easy, 1 strategic), teams in play (2 or 4).
void BM_WholeGames(benchmark::State& state) {
    const Level level = state.range(0) ? Level::Strategic : Level::Easy;
    const std::array<bool, kTeams> inPlay =
        state.range(1) == 4 ? std::array<bool, kTeams>{true, true, true, true}
                            : std::array<bool, kTeams>{true, false, true, false};
    zk::Random rng(20240601);
    int64_t rolls = 0;
    for (auto _ : state) rolls += playGame(rng, inPlay, level);
    const auto games = static_cast<double>(state.iterations());
    state.counters["games/s"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
    state.counters["rolls/game"] = static_cast<double>(rolls) / games;
}
BENCHMARK(BM_WholeGames)->ArgNames({"strategic", "teams"})->ArgsProduct({{0, 1}, {2, 4}});

/// A busy board: every Blue pawn can move, some capture, one sits in the goal.
Board busyBoard() {
    Board b = newBoard();
    place(b, {kBlue, 0}, trackSpace(25));
    place(b, {kBlue, 1}, trackSpace(2));
    place(b, {kBlue, 2}, trackSpace(19));
    place(b, {kBlue, 3}, goalSpace(kBlue, 1));
    place(b, {kRed, 0}, trackSpace(3));
    place(b, {kGreen, 1}, trackSpace(8));
    place(b, {kYellow, 2}, trackSpace(5));
    return b;
}

void BM_MoveOptions(benchmark::State& state) {
    const Board b = busyBoard();
    int die = 0;
    for (auto _ : state) {
        die = die % 6 + 1;
        benchmark::DoNotOptimize(moveOptions(b, kBlue, die));
    }
}
BENCHMARK(BM_MoveOptions);

void BM_StrategicChoice(benchmark::State& state) {
    const Board b = busyBoard();
    const Options options = moveOptions(b, kBlue, 3);
    zk::Random rng(7);
    for (auto _ : state) benchmark::DoNotOptimize(chooseOption(b, kBlue, options, Level::Strategic, rng));
}
BENCHMARK(BM_StrategicChoice);

}  // namespace
