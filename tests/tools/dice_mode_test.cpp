// zarnok-sim's dice mode throws the die through the real dome press again and
// again, as many times as asked, and its counts add up: the faces to the
// throws, the transitions to one fewer; steered throws come up six.
#include <gtest/gtest.h>

#include <numeric>

#include "sim/dice_mode.h"

namespace {

struct DiceModeCase {
    const char* name;
    bool steer;
    long minSixes;     // of kThrows
    int minFacesSeen;  // distinct faces that came up
};
void PrintTo(const DiceModeCase& c, std::ostream* os) { *os << c.name; }

constexpr long kThrows = 24;

long sum(const std::array<long, 6>& a) { return std::accumulate(a.begin(), a.end(), 0L); }

class DiceMode : public ::testing::TestWithParam<DiceModeCase> {};

}  // namespace

TEST_P(DiceMode, EveryThrowAskedForIsThrownAndCounted) {
    const DiceModeCase& c = GetParam();
    sim::DiceRun run;
    run.throws = kThrows;
    run.seed = 5;
    run.steer = c.steer;
    const sim::DiceReport r = sim::runDice(run);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.throws, kThrows);
    EXPECT_EQ(sum(r.faces), kThrows);
    long transitions = 0;
    for (size_t from = 0; from < 6; ++from) {
        transitions += sum(r.transitions[from]);
        // Every throw but the last leads on to the next one from its face.
        EXPECT_LE(sum(r.transitions[from]), r.faces[from]) << "from " << from + 1;
        EXPECT_GE(sum(r.transitions[from]), r.faces[from] - 1) << "from " << from + 1;
    }
    EXPECT_EQ(transitions, kThrows - 1);
    EXPECT_GE(r.faces[5], c.minSixes);
    int seen = 0;
    for (long n : r.faces) seen += n > 0;
    EXPECT_GE(seen, c.minFacesSeen);
    EXPECT_EQ(r.timeouts, 0);
    EXPECT_GT(r.medianSettle, 0.5);
    EXPECT_LT(r.medianSettle, 8);
    EXPECT_GT(r.apexEdges, 1) << "the die leaves the floor";
}

INSTANTIATE_TEST_SUITE_P(Sim, DiceMode,
                         ::testing::Values(DiceModeCase{"Fair", false, 0, 5}, DiceModeCase{"Steered", true, kThrows - 2, 1}),
                         [](const ::testing::TestParamInfo<DiceModeCase>& p) { return std::string(p.param.name); });
