// The searching levels and the hint: a table of positions where one move is
// plainly better, the die their options were listed for, and that they draw
// nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/random.h"
#include "rules/ai_choice.h"
#include "rules/hint.h"
#include "rules/move.h"
#include "rules/search_choice.h"
#include "test_boards.h"

using namespace rules;
using rules_test::boardWith;
using rules_test::Put;

namespace {

struct Blunder {
    const char* name;
    std::vector<Put> pawns;
    int die;
    const char* best;  // the option text Blue should play
};
void PrintTo(const Blunder& c, std::ostream* os) { *os << c.name; }

/// The option each searcher picks, by its text.
std::string pick(const Board& b, const Options& o, Level level) {
    zk::Random rng(1);
    return optionText(o[chooseOption(b, kBlue, o, level, rng)]);
}

class SearchBlunders : public ::testing::TestWithParam<Blunder> {};

}  // namespace

TEST_P(SearchBlunders, HardExpertAndTheHintPlayThePlainlyBetterMove) {
    const Blunder& c = GetParam();
    const Board b = boardWith(c.pawns);
    const Options o = moveOptions(b, kBlue, c.die);
    ASSERT_GE(o.size(), 2) << "a choice to make";
    EXPECT_EQ(pick(b, o, Level::Hard), c.best);
    EXPECT_EQ(pick(b, o, Level::Expert), c.best);
    // Knowing the others' level changes how their replies are expected, not a plain case.
    for (Level others : {Level::Strategic, Level::Hard}) {
        const ReplyModels models = replyModels({std::nullopt, others, others, others});
        zk::Random rng(1);
        EXPECT_EQ(optionText(o[chooseOption(b, kBlue, o, Level::Expert, rng, models)]), c.best)
            << "against " << levelText(others);
        EXPECT_EQ(optionText(o[hintFor(b, kBlue, o, models).best]), c.best) << "against " << levelText(others);
    }
    const Hint h = hintFor(b, kBlue, o);
    ASSERT_GE(h.best, 0);
    EXPECT_EQ(optionText(o[h.best]), c.best);
    EXPECT_TRUE(h.clear) << "a plain case is not called even";
}

// Blue starts on node22 and finishes on node21; Red starts on node08. The
// better move is never the first listed, so a tie would not pass for it.
INSTANTIATE_TEST_SUITE_P(
    Positions, SearchBlunders,
    ::testing::Values(
        // Blue on node05 can take Red on node08; its other pawn would step right in front of Red's.
        Blunder{"ACaptureBeatsMovingIntoDanger",
                {{kBlue, 1, "node05"}, {kRed, 0, "node08"}, {kBlue, 0, "node12"}, {kRed, 1, "node17"}},
                3, "eat,5,node08"},
        // Red on node08 is two behind Blue's node10 pawn; Blue's other pawn is out of everyone's reach.
        Blunder{"AThreatenedPawnEscapes", {{kBlue, 1, "node10"}, {kRed, 0, "node08"}, {kBlue, 0, "node24"}}, 5,
                "move,10,node15"},
        // Blue's node19 pawn walks into its goal; the other would walk past Green's node06 pawn into its reach.
        Blunder{"IntoTheGoalRatherThanPastAnEnemy",
                {{kBlue, 0, "node19"}, {kBlue, 1, "node03"}, {kGreen, 0, "node06"}}, 4, "move,19,goalB2"}),
    [](const ::testing::TestParamInfo<Blunder>& p) { return std::string(p.param.name); });

TEST(SearchChoice, TheLevelsDrawNothingSoAGameReplays) {
    const Board b = boardWith({{kBlue, 0, "node05"}, {kBlue, 1, "node12"}, {kRed, 0, "node08"}, {kGreen, 0, "node14"}});
    const Options o = moveOptions(b, kBlue, 3);
    for (Level level : {Level::Hard, Level::Expert}) {
        zk::Random used(7), fresh(7);
        const int first = chooseOption(b, kBlue, o, level, used);
        EXPECT_EQ(chooseOption(b, kBlue, o, level, used), first) << "the same board, the same choice";
        EXPECT_EQ(used.range(0, 1'000'000), fresh.range(0, 1'000'000)) << "no draw was taken";
    }
}

TEST(SearchChoice, TheStrategicReplyIsSpelledOutDrawByDraw) {
    // Whole seeded games among strategic teams: at every choice, the pick the
    // expert expects for the draw the strategic level is about to make is the
    // pick it makes.
    int checked = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        zk::Random rng(seed);
        Board b = newBoard();
        int team = 0;
        for (int turn = 0; turn < 2000 && !hasWon(b, team); ++turn) {
            const int die = rng.range(1, 7);
            const Options o = moveOptions(b, team, die);
            if (!o.empty()) {
                const int draws = strategicDraws(b, team, o);
                zk::Random ahead = rng;
                const int drawn = draws > 0 ? ahead.range(0, draws) : 0;
                const int expected = strategicPick(b, team, o, drawn);
                const int pick = chooseOption(b, team, o, Level::Strategic, rng);
                ASSERT_EQ(pick, expected) << "seed " << seed << " turn " << turn;
                checked += o.size() >= 2;
                applyOption(b, team, o[pick], die);
                if (hasWon(b, team)) break;
            }
            if (die != 6) team = nextTeamInPlay(b, team);
        }
    }
    EXPECT_GT(checked, 1000);
}

namespace {

/// Blue's option `i` valued as the mean over Green's six faces of the board
/// after Green's reply as `level` really plays it (strategic: each of its
/// draws alike; the others: their own choice, which draws nothing).
double meanAfterGreen(const Board& b, const Options& o, int i, Level level) {
    Board after = b;
    applyOption(after, kBlue, o[i], dieOfOptions(b, kBlue, o));
    double sum = 0.0;
    for (int die = 1; die <= 6; ++die) {
        const Options replies = moveOptions(after, kGreen, die);
        auto valueOf = [&](int pick) {
            Board a = after;
            if (pick >= 0) applyOption(a, kGreen, replies[pick], die);
            return boardValue(a, kBlue, kExpertWeights);
        };
        const int draws = strategicDraws(after, kGreen, replies);
        if (level != Level::Strategic || draws == 0) {
            zk::Random rng(1);
            const Level as = level == Level::Strategic ? level : level == Level::Hard ? Level::Hard : Level::Expert;
            const int pick = as == Level::Expert && replies.size() > 1
                                 ? chooseBySearch(after, kGreen, replies, 1, kExpertWeights)
                                 : chooseOption(after, kGreen, replies, as, rng);
            sum += valueOf(pick);
            continue;
        }
        double mean = 0.0;
        for (int d = 0; d < draws; ++d) mean += valueOf(strategicPick(after, kGreen, replies, d));
        sum += mean / draws;
    }
    return sum / 6.0;
}

}  // namespace

TEST(SearchChoice, TheNextTeamsReplyIsExpectedAsItsLevelPlays) {
    // Green moves next, with pawns all over the ring; Blue's options with a 2.
    const Board b = boardWith({{kBlue, 0, "node05"}, {kBlue, 1, "node12"}, {kBlue, 2, "node25"},
                               {kGreen, 0, "node03"}, {kGreen, 1, "node09"}, {kGreen, 2, "node16"},
                               {kRed, 0, "node14"}, {kYellow, 0, "node20"}});
    const Options o = moveOptions(b, kBlue, 2);
    ASSERT_GE(o.size(), 2);
    std::vector<double> firsts;
    // Easy stands for a level not modelled: Green replies by the searcher's own valuation.
    for (Level green : {Level::Strategic, Level::Hard, Level::Easy}) {
        std::array<std::optional<Level>, kTeams> seats{};
        seats[kGreen] = green;
        const auto v = optionValues(b, kBlue, o, 2, kExpertWeights, replyModels(seats));
        for (int i = 0; i < o.size(); ++i)
            EXPECT_NEAR(v[static_cast<size_t>(i)], meanAfterGreen(b, o, i, green), 1e-9)
                << levelText(green) << ", " << optionText(o[i]);
        firsts.push_back(v[0]);
    }
    EXPECT_TRUE(firsts[0] != firsts[1] || firsts[1] != firsts[2]) << "a board where the models differ";
}

TEST(SearchChoice, TheHintCallsEvenMovesEven) {
    // Two pawns alone on the ring: either step gains the same.
    const Board b = boardWith({{kBlue, 0, "node01"}, {kBlue, 1, "node10"}}, {true, false, true, false});
    const Options o = moveOptions(b, kBlue, 2);
    ASSERT_EQ(o.size(), 2);
    const Hint h = hintFor(b, kBlue, o);
    EXPECT_FALSE(h.clear);
    EXPECT_EQ(h.best, 0) << "the first of equals, as the expert plays it";
    EXPECT_EQ(h.second, 1);
}

TEST(SearchChoice, TheDieIsReadOffTheOptions) {
    const Board b = boardWith({{kBlue, 0, "node19"}, {kBlue, 1, "goalB1"}, {kBlue, 2, "node27"}});
    for (int die = 1; die <= 6; ++die) {
        const Options o = moveOptions(b, kBlue, die);
        if (o.empty()) continue;
        EXPECT_EQ(dieOfOptions(b, kBlue, o), die) << optionText(o[0]);
    }
    EXPECT_EQ(dieOfOptions(boardWith({}), kBlue, moveOptions(boardWith({}), kBlue, 6)), 6) << "out of the pit";
}

TEST(SearchChoice, ThePawnsAtRiskAreThoseAnotherTeamCanReach) {
    // Blue against Red alone: Red's pawn on node08 (its start), three more in its pit.
    const Board b = boardWith({{kRed, 0, "node08"}, {kBlue, 0, "node10"}, {kBlue, 1, "node14"}, {kBlue, 2, "node07"}},
                              {true, false, true, false});
    EXPECT_NEAR(captureChance(b, kBlue, 10), 1.0 / 6 + 1.0 / 36, 1e-9) << "a two, or a pawn out with a six and then a two";
    EXPECT_NEAR(captureChance(b, kBlue, 14), 1.0 / 6, 1e-9) << "a six";
    EXPECT_NEAR(captureChance(b, kBlue, 7), 0.0, 1e-9) << "behind every enemy";
    EXPECT_NEAR(captureChance(b, kBlue, 8 + 7), 1.0 / 36, 1e-9) << "a six and then a one";
    // Red's pit pawns come out onto node08 with a six: a pawn on Red's start is at risk from them.
    const Board onStart = boardWith({{kBlue, 0, "node08"}}, {true, false, true, false});
    EXPECT_NEAR(captureChance(onStart, kBlue, 8), 1.0 / 6, 1e-9);
}
