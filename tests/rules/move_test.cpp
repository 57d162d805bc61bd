// Pawn movement on the board value: the walk, the values after it, captures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random.h"
#include "rules/ai_choice.h"
#include "rules/invariant.h"
#include "rules/move.h"
#include "rules/test_boards.h"

using namespace rules;
using rules_test::boardWith;
using rules_test::Put;

namespace {

// Checks how a pawn moves on the board value. A table of walks compares the path from walkPath
// with the pawn that applyMove leaves behind, and single tests cover captures, refused moves and
// the wrap from node28 to node01. Seeded games then chain moveOptions, chooseOption, walkPath and
// applyOption until a team wins. Moves change the board in place, so paths, occupants and copies
// to compare with are taken before the move. After nearly every kind of move checkInvariant must
// return an empty string, its sign for a sound board.
std::vector<std::string> names(const Path& p) {
    std::vector<std::string> out;
    for (Space s : p) out.push_back(spaceName(s));
    return out;
}

// One walk: `path` lists the spaces stepped on, without the one the pawn leaves and with the
// target last. `after` is status, steps left and space.
struct WalkCase {
    const char* name;
    Put pawn;
    int die;
    const char* target;
    std::vector<std::string> path;
    Pawn after;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class RulesWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(RulesWalk, PathAndValuesAfterTheMove) {
    const WalkCase& c = GetParam();
    Board b = boardWith({c.pawn});
    const PawnRef p{c.pawn.team, c.pawn.pawn};
    const Space target = *parseSpace(c.target);
    // The path has to be asked for first, since applyMove shifts the pawn it starts from.
    EXPECT_EQ(names(walkPath(b, p, target, c.die)), c.path);
    MoveResult r = applyMove(b, p, target, c.die);
    EXPECT_TRUE(r.moved);
    EXPECT_FALSE(r.captured);
    EXPECT_EQ(b.at(p), c.after);
    EXPECT_EQ(checkInvariant(b), "");
}

// Steps count down to the team's finish, 0 on it: Blue finishes on node21, so node05 has 16 left
// and one step leaves 15. From node26 a 5 wraps to node03 with 18 left. Leaving the pit takes a 6
// but is a single step. Goal spaces are stored as 90 plus their number for each team, so goalB2
// and goalG2 are both 92.
INSTANTIATE_TEST_SUITE_P(
    RulesTable, RulesWalk,
    ::testing::Values(
        WalkCase{"OutOfThePit", {kBlue, 0, "pitB1"}, 6, "node22", {"node22"}, {kOnTrack, 27, 22}},
        WalkCase{"RedOutOfThePit", {kRed, 3, "pitR4"}, 6, "node08", {"node08"}, {kOnTrack, 27, 8}},
        WalkCase{"OneStep", {kBlue, 0, "node05"}, 1, "node06", {"node06"}, {kOnTrack, 15, 6}},
        WalkCase{"PastNode28", {kBlue, 0, "node26"}, 5, "node03",
                 {"node27", "node28", "node01", "node02", "node03"}, {kOnTrack, 18, 3}},
        WalkCase{"OntoTheFinish", {kBlue, 0, "node17"}, 4, "node21", {"node18", "node19", "node20", "node21"},
                 {kOnTrack, 0, 21}},
        WalkCase{"IntoTheGoal", {kBlue, 0, "node19"}, 4, "goalB2", {"node20", "node21", "goalB1", "goalB2"},
                 {kInGoal, 0, 92}},
        WalkCase{"FinishToGoal4", {kBlue, 0, "node21"}, 4, "goalB4", {"goalB1", "goalB2", "goalB3", "goalB4"},
                 {kInGoal, 0, 94}},
        WalkCase{"GreenFromNode28IntoGoal", {kGreen, 1, "node27"}, 3, "goalG2", {"node28", "goalG1", "goalG2"},
                 {kInGoal, 0, 92}},
        WalkCase{"InsideTheGoal", {kBlue, 0, "goalB1"}, 3, "goalB4", {"goalB2", "goalB3", "goalB4"},
                 {kInGoal, 0, 94}},
        WalkCase{"InsideTheGoalOneStep", {kYellow, 2, "goalY2"}, 1, "goalY3", {"goalY3"}, {kInGoal, 0, 93}}),
    rules_test::caseName<WalkCase>);

TEST(RulesMove, ACapturedPawnGoesBackToItsOwnPit) {
    Board b = boardWith({{kBlue, 0, "node05"}, {kRed, 2, "node08"}});
    MoveResult r = applyMove(b, {kBlue, 0}, trackSpace(8), 3);
    EXPECT_EQ(r.captured, (PawnRef{kRed, 2}));
    EXPECT_EQ(b.at(kRed, 2), (Pawn{kInPit, 0, 0}));
    // Pawns count from 0 and pit spaces from 1, so pawn 2 belongs on pit space 3.
    EXPECT_EQ(occupant(b, pitSpace(kRed, 3)), (PawnRef{kRed, 2}));
    EXPECT_EQ(occupant(b, trackSpace(8)), (PawnRef{kBlue, 0}));
    EXPECT_EQ(b.at(kBlue, 0), (Pawn{kOnTrack, 13, 8}));
    EXPECT_EQ(checkInvariant(b), "");
}

TEST(RulesMove, ComingOutOfThePitCapturesOnTheStartingSpace) {
    Board b = boardWith({{kGreen, 0, "node22"}});
    Options o = moveOptions(b, kBlue, 6);
    // Four pawns wait in the pit, yet a six lists one way out, and it moves pawn 0.
    ASSERT_EQ(o.size(), 1);
    MoveResult r = applyOption(b, kBlue, o[0], 6);
    EXPECT_EQ(r.captured, (PawnRef{kGreen, 0}));
    EXPECT_EQ(b.at(kGreen, 0), (Pawn{kInPit, 0, 0}));
    EXPECT_EQ(b.at(kBlue, 0), (Pawn{kOnTrack, 27, 22}));
    EXPECT_EQ(checkInvariant(b), "");
}

TEST(RulesMove, AnEmptyWalkChangesNothing) {
    const Board before = boardWith({{kBlue, 0, "node05"}, {kBlue, 1, "goalB2"}});
    // The targets, node05 and node12, lie exactly `die` spaces on, so it is the die that is
    // refused and not the distance.
    for (int die : {0, 7}) {
        Board b = before;
        EXPECT_FALSE(applyMove(b, {kBlue, 0}, trackSpace(5 + die), die).moved);
        EXPECT_EQ(b, before);
    }
    // A goal pawn only walks forward to a goal space of its own team.
    for (Space target : {goalSpace(kBlue, 1), goalSpace(kRed, 4), trackSpace(3)}) {
        Board b = before;
        EXPECT_FALSE(applyMove(b, {kBlue, 1}, target, 2).moved);
        EXPECT_EQ(b, before);
    }
}

TEST(RulesMove, StepForwardWrapsFromNode28ToNode01) {
    Pawn p{kOnTrack, 5, 28};
    EXPECT_EQ(stepForward(p), 1);
    EXPECT_EQ(p, (Pawn{kOnTrack, 4, 1}));
    EXPECT_EQ(stepForward(p), 2);
    EXPECT_EQ(p.steps, 3);
    // One step on from anywhere on the track, the last space included.
    struct Case {
        int number, steps, next;
    } cases[] = {{28, 5, 1}, {5, 16, 6}, {27, 2, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Pawn takes steps before space, the reverse of the order in Case.
        Pawn q{kOnTrack, c.steps, c.number};
        EXPECT_EQ(stepForward(q), c.next);
        EXPECT_EQ(q, (Pawn{kOnTrack, c.steps - 1, c.next}));
    }
}

// Whole games played by the rules alone: every option's walk ends on its
// target, and the board stays sound after every move.
TEST(RulesMove, RandomGamesKeepTheBoardSound) {
    zk::Random rng(20240601);
    const std::array<std::array<bool, 4>, 3> setups{{{true, true, true, true}, {true, false, true, false},
                                                     {false, true, true, true}}};
    for (int game = 0; game < 60; ++game) {
        Board b = newBoard(setups[static_cast<size_t>(game % 3)]);
        // Asking for the team after Yellow finds an opening team even when the setup leaves slot 0
        // out.
        int team = nextTeamInPlay(b, kYellow);
        bool won = false;
        // The cap turns a game that never finishes into a failure below instead of a hang.
        for (int turn = 0; turn < 20000 && !won; ++turn) {
            // The upper bound is exclusive, so this throws 1 to 6.
            const int die = rng.range(1, 7);
            const Options options = moveOptions(b, team, die);
            if (!options.empty()) {
                const Level level = team % 2 ? Level::Easy : Level::Strategic;
                const int pick = chooseOption(b, team, options, level, rng);
                ASSERT_GE(pick, 0);
                const Option& o = options[pick];
                const Path path = walkPath(b, {team, o.pawn}, o.target, die);
                ASSERT_FALSE(path.empty()) << optionText(o);
                EXPECT_EQ(path.back(), o.target) << optionText(o);
                // Read before the move; when the target is empty, this also checks that no capture
                // is reported.
                const auto victim = occupant(b, o.target);
                const MoveResult r = applyOption(b, team, o, die);
                EXPECT_EQ(r.captured, victim);
                EXPECT_EQ(occupant(b, o.target), (PawnRef{team, o.pawn}));
                ASSERT_EQ(checkInvariant(b), "") << "after " << optionText(o) << " in game " << game;
                won = hasWon(b, team);
            }
            // A six keeps the turn, even when it gave no option to play.
            if (die != 6) team = nextTeamInPlay(b, team);
        }
        EXPECT_TRUE(won) << "game " << game << " did not end";
    }
}
