// The targeting pass of a player's roll in the game scene: which markers
// show, at what height, which pawns become clickable, and the option list.
#include <gtest/gtest.h>

#include "game/flow_fixture.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;

namespace {

struct Put {
    int team, pawn;
    const char* space;
};

// An option reads as action, space the pawn leaves, target. The pit counts as 0, the track spaces
// by their number, and Blue's goal spaces from 91 up, so "move,92,goalB4" starts on goalB2.
// Options stand in pawn order.
struct MarkCase {
    const char* name;
    std::vector<Put> board;  // every other pawn in its pit
    int die;
    std::vector<std::string> options;
    // Zero can mean hidden because the shown markers stand below it, at -1.7 over a pit pawn and
    // -1.8 over one on the track or in the goal.
    std::array<float, 4> marker;  // height of Blue's marker i, 0: hidden
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class TargetingMarks : public FlowFixture, public ::testing::WithParamInterface<MarkCase> {};

}  // namespace

// The list of options, the two flags, the markers and the colliders all come from one roll and
// must agree: a pawn has a marker exactly when it can be clicked, and the player is choosing
// exactly when the list is not empty.
TEST_P(TargetingMarks, MarksTheMovablePawnsAndListsTheirMoves) {
    const MarkCase& c = GetParam();
    startQuiet();
    playAs(kBlue, {kGreen});
    for (const Put& p : c.board) put(p.team, p.pawn, p.space);
    playerRolls(c.die);

    // Compared as a whole, so a wrong order, a duplicate or an extra option fails as well as a
    // missing one.
    EXPECT_EQ(targeting->m_AI_moveArray, c.options);
    EXPECT_EQ(targeting->ableToMove, !c.options.empty());
    EXPECT_EQ(g->isChoosingMove(), !c.options.empty());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("pawn " + std::to_string(i));
        const float h = c.marker[static_cast<size_t>(i)];
        EXPECT_EQ(markerShown(i), h != 0);
        EXPECT_EQ(clickable(pawnObj(kBlue, i)), h != 0);
        // A hidden marker may be left anywhere, so its position is not checked.
        if (h == 0) continue;
        zk::Vec3 p = pawnObj(kBlue, i)->position();
        EXPECT_LT(glm::length(markerAt(i) - zk::Vec3(p.x, h, p.z)), 1e-4f);
    }
    EXPECT_TRUE(clickableSpaces().empty()) << "no space is clickable before a pawn is chosen";
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(clickable(pawnObj(kGreen, i)));
}

// Blue enters on node22, and after node21 turns off into its goal. Counting examples: node26 with
// a 5 passes 27, 28, 1, 2 and stops on node03; node20 with a 2 passes node21 and stops on goalB1.
// Passing an own pawn is allowed, landing on one is not, and a roll beyond goalB4 gives no move.
// In the last case three pawns would land on their own team, while the one on goalB3 would
// overshoot.
INSTANTIATE_TEST_SUITE_P(
    TargetingScene, TargetingMarks,
    ::testing::Values(
        MarkCase{"SixOnlyTheFirstPitPawnEnters", {}, 6, {"move,0,node22"}, {-1.7f, 0, 0, 0}},
        MarkCase{"SixEntryCapturesOnTheStart", {{kGreen, 2, "node22"}}, 6, {"eat,0,node22"}, {-1.7f, 0, 0, 0}},
        MarkCase{"SixOwnPawnOnTheStartKeepsThePitShut",
                 {{kBlue, 1, "node22"}},
                 6,
                 {"move,22,node28"},
                 {0, -1.8f, 0, 0}},
        MarkCase{"NoSixAllInThePit", {}, 3, {}, {0, 0, 0, 0}},
        MarkCase{"IntoTheGoalAndOnInIt",
                 {{kBlue, 0, "node20"}, {kBlue, 2, "goalB2"}, {kBlue, 3, "goalB3"}},
                 2,
                 {"move,20,goalB1", "move,92,goalB4"},
                 {-1.8f, 0, -1.8f, 0}},
        MarkCase{"AcrossTheEndOfTheRingAndACapture",
                 {{kBlue, 0, "node26"}, {kBlue, 1, "node10"}, {kGreen, 0, "node15"}},
                 5,
                 {"move,26,node03", "eat,10,node15"},
                 {-1.8f, -1.8f, 0, 0}},
        MarkCase{"PastAnOwnPawnInTheGoal",
                 {{kBlue, 0, "goalB1"}, {kBlue, 1, "goalB2"}},
                 2,
                 {"move,91,goalB3", "move,92,goalB4"},
                 {-1.8f, -1.8f, 0, 0}},
        MarkCase{"FromTheFinishSpaceToTheLastGoal", {{kBlue, 0, "node21"}}, 4, {"move,21,goalB4"}, {-1.8f, 0, 0, 0}},
        MarkCase{"FromTheFinishSpaceBeyondTheGoal", {{kBlue, 0, "node21"}, {kBlue, 1, "goalB1"}}, 5, {}, {0, 0, 0, 0}},
        MarkCase{"EveryPawnBlockedByItsOwnTeam",
                 {{kBlue, 0, "node18"}, {kBlue, 1, "node20"}, {kBlue, 2, "goalB3"}, {kBlue, 3, "goalB1"}},
                 2,
                 {},
                 {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<MarkCase>& p) { return std::string(p.param.name); });

using TargetingPass = FlowFixture;

// The answer depends on the team whose turn it is, not on the occupant alone: "no" on a space held
// by the current team, "yes" on one held by another, "move" on an empty one.
TEST_F(TargetingPass, ASpaceIsBlockedOnlyForTheTeamWhoseTurnItIs) {
    startQuiet();
    put(rules::kRed, 0, "node10");
    for (int t = 0; t < 4; ++t) {
        g->m_currentTeamNumber = t;
        EXPECT_EQ(space("node10").getEatStatus(), t == rules::kRed ? "no" : "yes") << t;
        EXPECT_EQ(space("node11").getEatStatus(), "move") << t;
    }
}

// Changing the current team number does not reload the context. Code that reads it between the
// change of turn and the next targeting pass still sees the previous team's pawns, start and goal.
TEST_F(TargetingPass, TheTeamContextStaysWithTheLastLoadedTeamUntilTheNextPass) {
    startQuiet();
    playAs(kBlue, {kGreen});
    playerRolls(3);
    ASSERT_EQ(ctx->colour, "Blue");
    g->m_currentTeamNumber = kGreen;
    EXPECT_EQ(ctx->colour, "Blue");
    EXPECT_EQ(ctx->startingNode, g->m_startNodeBlue);
    targeting->assignTargetMarkers();
    EXPECT_EQ(ctx->colour, "Green");
    EXPECT_EQ(ctx->pawn(0), pawnObj(kGreen, 0));
    EXPECT_EQ(ctx->startingNode, g->m_startNodeGreen);
    EXPECT_EQ(ctx->goalNodes, &g->m_goalNodeGreen);
}

// With a 2, pawn 0 on node22 would land on pawn 1 on node24 and gets no option. The pass leaves
// its collider alone instead of switching it off, so a live collider does not prove that a pawn
// may move; the marker does.
TEST_F(TargetingPass, APawnThatCannotMoveKeepsTheColliderItHad) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node22");
    put(kBlue, 1, "node24");
    zarnok::setClickable(pawnObj(kBlue, 0), true);  // left on by an earlier pass
    playerRolls(2);
    EXPECT_EQ(targeting->m_AI_moveArray, std::vector<std::string>{"move,24,node26"});
    EXPECT_FALSE(markerShown(0));
    EXPECT_TRUE(clickable(pawnObj(kBlue, 0)));
}

// The 6 marks pawn 0 on the track and pawn 1, the first in the pit. Choosing pawn 0 then opens its
// target space too, so clearing has a marker, pawn colliders and a space collider to switch off.
TEST_F(TargetingPass, ClearingHidesEveryMarkerAndSwitchesTheTeamsPawnsOff) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node25");
    playerRolls(6);
    ASSERT_TRUE(markerShown(0) && markerShown(1));
    ASSERT_TRUE(clickPawn(kBlue, 0));
    ASSERT_FALSE(clickableSpaces().empty());
    targeting->clearMarkers();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(markerShown(i));
        EXPECT_FALSE(clickable(pawnObj(kBlue, i)));
    }
    EXPECT_TRUE(clickableSpaces().empty());
}

namespace {
struct ChoiceCase {
    const char* name;
    const char* from;  // Blue pawn 0 ("" in its pit)
    int die;
    const char* target;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
class TargetingChoice : public FlowFixture, public ::testing::WithParamInterface<ChoiceCase> {};
}  // namespace

// Pawn 3 on node12 can move with each roll in the table (to node18, node15 or node14), so its
// marker is there to disappear when pawn 0 is chosen.
TEST_P(TargetingChoice, ChoosingAPawnMarksOnlyItsTargetAndMakesOnlyThatSpaceClickable) {
    const ChoiceCase& c = GetParam();
    startQuiet();
    playAs(kBlue, {kGreen});
    if (*c.from) put(kBlue, 0, c.from);
    put(kBlue, 3, "node12");  // a second movable pawn, whose marker goes
    playerRolls(c.die);
    ASSERT_TRUE(markerShown(3));
    ASSERT_TRUE(clickPawn(kBlue, 0));
    EXPECT_EQ(clickableSpaces(), std::vector<std::string>{c.target});
    EXPECT_TRUE(clickable(pawnObj(kBlue, 0))) << "a second click deselects it";
    EXPECT_TRUE(markerShown(0));
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(markerShown(i));
    // The chosen pawn's marker leaves the pawn and floats 0.3 above the target space.
    EXPECT_LT(glm::length(markerAt(0) - (spaceObj(c.target)->position() + zk::Vec3(0, 0.3f, 0))), 1e-4f);
}

// Each case reaches its target by another kind of path. From node25 a 6 runs 26, 27, 28, 1, 2, 3;
// from node20 a 3 runs node21, goalB1, goalB2.
INSTANTIATE_TEST_SUITE_P(TargetingScene, TargetingChoice,
                         ::testing::Values(ChoiceCase{"Entry", "", 6, "node22"},
                                           ChoiceCase{"OverTheEndOfTheRing", "node25", 6, "node03"},
                                           ChoiceCase{"IntoTheGoal", "node20", 3, "goalB2"},
                                           ChoiceCase{"InsideTheGoal", "goalB2", 2, "goalB4"}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& p) { return std::string(p.param.name); });
