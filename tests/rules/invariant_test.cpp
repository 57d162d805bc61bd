// The board invariant: each kind of broken board is caught and named.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rules/invariant.h"
#include "rules/test_boards.h"

using namespace rules;
using rules_test::boardWith;

namespace {

/// A sound mid-game board: pawns in pits, on the track, on the finish space and in goals.
Board midGame() {
    // Several expected texts below depend on these exact pawns, so a change here can break table
    // rows. Pawns not listed stay in their pits, such as Red 0 to 2 and Yellow 2 and 3. Blue 1
    // stands on its finish, node21, the space just before Blue's start on node22.
    return boardWith({{kBlue, 0, "node28"}, {kBlue, 1, "node21"}, {kBlue, 2, "goalB2"}, {kGreen, 0, "node22"},
                      {kGreen, 1, "goalG1"}, {kRed, 3, "node08"}, {kYellow, 0, "node14"}, {kYellow, 1, "goalY4"}});
}

struct BrokenCase {
    // Becomes part of the test's name through caseName, so it must be unique in the table and hold
    // just letters, digits or underscores.
    const char* name;
    // Changes the board in place. Each case gets its own fresh midGame board, so no damage carries
    // over to the next case.
    std::function<void(Board&)> breakIt;
    const char* expected;  // the whole description of the first fault
};

// GoogleTest finds this overload by argument-dependent lookup; a std::function member has no
// readable printed form.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

TEST(RulesInvariant, SoundBoardsPass) {
    // An empty text is the result for a sound board; a fault gives a description instead.
    EXPECT_EQ(checkInvariant(newBoard()), "");
    EXPECT_EQ(checkInvariant(midGame()), "");
    EXPECT_EQ(checkInvariant(newBoard({true, false, false, true})), "");
}

TEST(RulesInvariant, PawnsOfATeamOutOfPlayAreNotChecked) {
    Board b = boardWith({{kRed, 0, "node05"}, {kRed, 1, "node05"}}, {true, true, false, true});
    // Two Red pawns on node05 and a status of 7 would each be a fault for a team in play. The
    // third flag above is Red's, and it is false, so both pass.
    b.at(kRed, 2).status = 7;
    EXPECT_EQ(checkInvariant(b), "");
}

class RulesInvariantFault : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(RulesInvariantFault, IsNamed) {
    // The board is a local copy because breakIt takes a non-const reference.
    Board b = midGame();
    GetParam().breakIt(b);
    EXPECT_EQ(checkInvariant(b), GetParam().expected);
}

// Most rows write one field directly, so that it disagrees with the others. The shared-space rows
// use place() instead, which keeps each pawn consistent by itself and leaves the sharing as the
// one fault. Steps count down to the finish: Blue starts on node22 with 27, and node28 is 6 spaces
// on, so its route says 21.
INSTANTIATE_TEST_SUITE_P(
    RulesTable, RulesInvariantFault,
    ::testing::Values(
        BrokenCase{"UnknownStatus", [](Board& b) { b.at(kRed, 1).status = 3; }, "Red pawn 1: status 3 is not 0, 1 or 2"},
        BrokenCase{"OnTrackWithPitNumber", [](Board& b) { b.at(kRed, 1).status = kOnTrack; },
                   "Red pawn 1: status 1 with space number 0"},
        BrokenCase{"InPitWithTrackNumber", [](Board& b) { b.at(kYellow, 2).space = 5; },
                   "Yellow pawn 2: status 0 with space number 5"},
        BrokenCase{"InGoalWithTrackNumber", [](Board& b) { b.at(kBlue, 2).space = 21; },
                   "Blue pawn 2: status 2 with space number 21"},
        BrokenCase{"OnTrackWithGoalNumber", [](Board& b) { b.at(kBlue, 0).space = 92; },
                   "Blue pawn 0: status 1 with space number 92"},
        BrokenCase{"GoalNumberBelowGoal1", [](Board& b) { b.at(kGreen, 1).space = 90; },
                   "Green pawn 1: status 2 with space number 90"},
        BrokenCase{"GoalNumberPastGoal4", [](Board& b) { b.at(kGreen, 1).space = 95; },
                   "Green pawn 1: status 2 with space number 95"},
        BrokenCase{"TrackNumberPast28", [](Board& b) { b.at(kBlue, 0).space = 29; },
                   "Blue pawn 0: status 1 with space number 29"},
        BrokenCase{"StepsOffTheRoute", [](Board& b) { b.at(kBlue, 0).steps = 20; },
                   "Blue pawn 0 on node28: steps 20, its route says 21"},
        BrokenCase{"StepsOnTheFinishSpace", [](Board& b) { b.at(kBlue, 1).steps = 28; },
                   "Blue pawn 1 on node21: steps 28, its route says 0"},
        BrokenCase{"StepsInThePit", [](Board& b) { b.at(kRed, 0).steps = 27; },
                   "Red pawn 0 on pitR1: steps 27, its route says 0"},
        BrokenCase{"StepsInTheGoal", [](Board& b) { b.at(kYellow, 1).steps = 1; },
                   "Yellow pawn 1 on goalY4: steps 1, its route says 0"},
        BrokenCase{"TwoTeamsOnATrackSpace", [](Board& b) { place(b, {kRed, 0}, trackSpace(14)); },
                   "node14 holds both Red pawn 0 and Yellow pawn 0"},
        BrokenCase{"OneTeamTwiceOnATrackSpace", [](Board& b) { place(b, {kGreen, 2}, trackSpace(22)); },
                   "node22 holds both Green pawn 0 and Green pawn 2"},
        BrokenCase{"TwoPawnsInAGoalSpace", [](Board& b) { place(b, {kBlue, 3}, goalSpace(kBlue, 2)); },
                   "goalB2 holds both Blue pawn 2 and Blue pawn 3"},
        BrokenCase{"StartOffTheTrack", [](Board& b) { b.startTrack[kRed] = 0; },
                   "Red starts on track number 0, which is no track space"},
        BrokenCase{"TwoTeamsShareAStart", [](Board& b) { b.startTrack[kYellow] = 22; },
                   "Blue and Yellow both start on node22"},
        // Faults are reported in order: the start first, then pawns in team order.
        BrokenCase{"FirstFaultWins",
                   [](Board& b) {
                       // Yellow's fault is written first on purpose: the report has to follow team
                       // order, not the order of the changes.
                       b.at(kYellow, 3).status = 9;
                       // Green 3 is still in its pit with status 0, where the space number has to
                       // be 0.
                       b.at(kGreen, 3).space = 4;
                   },
                   "Green pawn 3: status 0 with space number 4"}),
    rules_test::caseName<BrokenCase>);
