// Move targeting: eat status, each pawn's target, and the option list of a turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/targeting.h"
#include "rules/test_boards.h"

using namespace rules;
using rules_test::boardWith;
using rules_test::optionTexts;
using rules_test::Put;

// ---- eat status ------------------------------------------------------------

TEST(RulesEatStatus, AFreeSpaceIsMoveForEveryTeam) {
    Board b = boardWith({{kRed, 0, "node10"}});
    for (int t = 0; t < kTeams; ++t) {
        EXPECT_EQ(eatStatus(b, trackSpace(11), t), EatStatus::Move);
        // Each team is asked about its own first goal space, which is empty on this board.
        EXPECT_EQ(eatStatus(b, goalSpace(t, 1), t), EatStatus::Move);
    }
}

TEST(RulesEatStatus, ARedPawnBlocksRedAndMayBeEatenByTheOthers) {
    Board b = boardWith({{kRed, 0, "node10"}});
    EXPECT_EQ(eatStatus(b, trackSpace(10), kRed), EatStatus::No);
    // The same space gives a different answer for each asking team: the status depends on who asks
    // as well as on who stands there.
    for (int t : {kBlue, kGreen, kYellow}) EXPECT_EQ(eatStatus(b, trackSpace(10), t), EatStatus::Yes);
}

TEST(RulesEatStatus, Texts) {
    EXPECT_EQ(eatText(EatStatus::Move), "move");
    EXPECT_EQ(eatText(EatStatus::No), "no");
    EXPECT_EQ(eatText(EatStatus::Yes), "yes");
    EXPECT_TRUE(isLegal(EatStatus::Move));
    EXPECT_TRUE(isLegal(EatStatus::Yes));
    // No is the one status that rules a move out; moving to a free space and capturing are both
    // legal.
    EXPECT_FALSE(isLegal(EatStatus::No));
}

// ---- one pawn's target -----------------------------------------------------

struct TargetCase {
    // Serves as the test name as well, so it has to be unique within its table and free of spaces
    // and punctuation.
    const char* name;
    Put pawn;           // the pawn asked, on an otherwise empty board
    int die;
    const char* target;  // "" for none
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class RulesTargetOf : public ::testing::TestWithParam<TargetCase> {};

TEST_P(RulesTargetOf, Target) {
    const TargetCase& c = GetParam();
    Board b = boardWith({c.pawn});
    // The result is optional: it is empty when the die is out of range or would carry the pawn
    // past goal 4.
    auto t = targetOf(b, {c.pawn.team, c.pawn.pawn}, c.die);
    // An empty result becomes an empty string, which is how the table writes "no target". Real
    // targets are compared by space name, so a failure is easy to read.
    EXPECT_EQ(t ? spaceName(*t) : std::string(), c.target);
}

// Track numbers wrap after 28: node26 with a 5 gives 31 - 28 = 3. A team turns into its goal after
// its own finish, the space before its start. Blue on node20 needs one step to node21 and four
// more to goalB4, so a 5 just fits and a 6 has no target. A pawn in the goal follows the same
// limit: goalB1 with a 3 reaches goalB4, and a 4 goes too far.
INSTANTIATE_TEST_SUITE_P(
    RulesTable, RulesTargetOf,
    ::testing::Values(
        // A pit pawn aims at its starting space whatever the die; the six is the option pass's rule.
        TargetCase{"PitAnyDie", {kBlue, 0, "pitB1"}, 3, "node22"},
        TargetCase{"PitRedSix", {kRed, 2, "pitR3"}, 6, "node08"},
        TargetCase{"Node05Die4", {kBlue, 0, "node05"}, 4, "node09"},
        TargetCase{"Node05Die5", {kBlue, 0, "node05"}, 5, "node10"},
        TargetCase{"Node26Die5Wraps", {kBlue, 0, "node26"}, 5, "node03"},
        TargetCase{"Node28Die1Wraps", {kBlue, 0, "node28"}, 1, "node01"},
        TargetCase{"Node23Die6Wraps", {kBlue, 0, "node23"}, 6, "node01"},
        TargetCase{"Node22Die6", {kBlue, 0, "node22"}, 6, "node28"},
        TargetCase{"ExactFinish", {kBlue, 0, "node17"}, 4, "node21"},
        TargetCase{"Node19Die4IntoGoal2", {kBlue, 0, "node19"}, 4, "goalB2"},
        TargetCase{"FinishDie1", {kBlue, 0, "node21"}, 1, "goalB1"},
        TargetCase{"FinishDie4", {kBlue, 0, "node21"}, 4, "goalB4"},
        TargetCase{"FinishDie5", {kBlue, 0, "node21"}, 5, ""},
        TargetCase{"FinishDie6", {kBlue, 0, "node21"}, 6, ""},
        TargetCase{"Node20Die5ToGoal4", {kBlue, 0, "node20"}, 5, "goalB4"},
        TargetCase{"Node20Die6PastGoal4", {kBlue, 0, "node20"}, 6, ""},
        // Green starts on node01, so its finish is node28 and it never wraps into its goal.
        TargetCase{"GreenFinishDie2", {kGreen, 0, "node28"}, 2, "goalG2"},
        TargetCase{"GreenNode27Die3", {kGreen, 0, "node27"}, 3, "goalG2"},
        // Yellow starts on node15: node14 is its finish, while Blue runs on past node15.
        TargetCase{"YellowNode13Die2IntoGoal1", {kYellow, 0, "node13"}, 2, "goalY1"},
        TargetCase{"BlueNode13Die2", {kBlue, 0, "node13"}, 2, "node15"},
        TargetCase{"Goal1Die3", {kBlue, 0, "goalB1"}, 3, "goalB4"},
        TargetCase{"Goal1Die4", {kBlue, 0, "goalB1"}, 4, ""},
        TargetCase{"Goal3Die1", {kBlue, 0, "goalB3"}, 1, "goalB4"},
        TargetCase{"Goal3Die2", {kBlue, 0, "goalB3"}, 2, ""},
        TargetCase{"Goal4Die1", {kBlue, 0, "goalB4"}, 1, ""},
        TargetCase{"DieZero", {kBlue, 0, "node05"}, 0, ""},
        TargetCase{"DieSeven", {kBlue, 0, "node05"}, 7, ""}),
    rules_test::caseName<TargetCase>);

// ---- the option list -------------------------------------------------------

struct OptionsCase {
    const char* name;
    // Pawns not listed are in their pits, so an empty list means that all four pawns of each team
    // wait there.
    std::vector<Put> board;
    int team;
    int die;
    // Each text is kind, source, target. The source is 0 for the pit, the track number on the
    // track, or 91 to 94 in the goal. The vectors are compared whole, so the order of the options
    // counts too.
    std::vector<std::string> options;
};

// Without this overload GoogleTest would print the raw bytes of the struct, as it has no printer
// for it.
void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

class RulesOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(RulesOptions, List) {
    const OptionsCase& c = GetParam();
    // No flags are passed to boardWith, so all four teams are in play in each row.
    EXPECT_EQ(optionTexts(boardWith(c.board), c.team, c.die), c.options);
}

// Options come in pawn order, and the pit adds one at most, on a six, at the place of its first
// pawn. With pawns 0, 1 and 3 on the track, pawn 2's exit is therefore third. Pawns on the way
// don't block; an own pawn on the target does. In FinishDie2GoalTaken, pawn 0 wants goalB2, where
// pawn 1 stands, so just pawn 1 can move, from 92 to goalB4. In EveryPawnBlocked, three pawns each
// land on the next one, and the fourth would pass goal 4.
INSTANTIATE_TEST_SUITE_P(
    RulesTable, RulesOptions,
    ::testing::Values(
        // Coming out of the pit.
        OptionsCase{"SixAllInPitOnlyPawn0", {}, kBlue, 6, {"move,0,node22"}},
        OptionsCase{"SixRedAllInPit", {}, kRed, 6, {"move,0,node08"}},
        OptionsCase{"SixGreenOnStartIsEaten", {{kGreen, 0, "node22"}}, kBlue, 6, {"eat,0,node22"}},
        OptionsCase{"SixOwnPawnOnStartBlocksEveryPitPawn",
                    {{kBlue, 1, "node22"}}, kBlue, 6, {"move,22,node28"}},
        OptionsCase{"SixFirstPitPawnIsNotPawn0",
                    {{kBlue, 0, "node05"}}, kBlue, 6, {"move,5,node11", "move,0,node22"}},
        OptionsCase{"SixPitPawnAfterTrackPawnsInPawnOrder",
                    {{kBlue, 0, "node05"}, {kBlue, 1, "node10"}, {kBlue, 3, "node02"}},
                    kBlue, 6, {"move,5,node11", "move,10,node16", "move,0,node22", "move,2,node08"}},
        OptionsCase{"NoSixAllInPit", {}, kBlue, 5, {}},
        OptionsCase{"OneAllInPit", {}, kBlue, 1, {}},
        // On the track.
        OptionsCase{"Node26Die5", {{kBlue, 0, "node26"}}, kBlue, 5, {"move,26,node03"}},
        OptionsCase{"Node26Die5Eats", {{kBlue, 0, "node26"}, {kRed, 0, "node03"}}, kBlue, 5, {"eat,26,node03"}},
        OptionsCase{"Node25SixEats", {{kBlue, 0, "node25"}, {kYellow, 2, "node03"}}, kBlue, 6,
                    {"eat,25,node03", "move,0,node22"}},
        OptionsCase{"PassesOverPawns", {{kBlue, 0, "node05"}, {kBlue, 1, "node06"}, {kRed, 0, "node07"}},
                    kBlue, 3, {"move,5,node08", "move,6,node09"}},
        OptionsCase{"OwnPawnOnTargetBlocks", {{kBlue, 0, "node05"}, {kBlue, 1, "node08"}}, kBlue, 3,
                    {"move,8,node11"}},
        OptionsCase{"EveryPawnBlocked",
                    {{kBlue, 0, "node06"}, {kBlue, 1, "node11"}, {kBlue, 2, "node16"}, {kBlue, 3, "node21"}},
                    kBlue, 5, {}},
        OptionsCase{"ExactFinish", {{kBlue, 0, "node17"}}, kBlue, 4, {"move,17,node21"}},
        // Into the goal: always "move", blocked by an own pawn on the goal space.
        OptionsCase{"Node19Die4", {{kBlue, 0, "node19"}}, kBlue, 4, {"move,19,goalB2"}},
        OptionsCase{"Node20Die1ToFinish", {{kBlue, 0, "node20"}}, kBlue, 1, {"move,20,node21"}},
        OptionsCase{"FinishDie2", {{kBlue, 0, "node21"}}, kBlue, 2, {"move,21,goalB2"}},
        OptionsCase{"FinishDie2GoalTaken", {{kBlue, 0, "node21"}, {kBlue, 1, "goalB2"}}, kBlue, 2,
                    {"move,92,goalB4"}},
        OptionsCase{"FinishDie5", {{kBlue, 0, "node21"}}, kBlue, 5, {}},
        OptionsCase{"FinishDie6OffersThePit", {{kBlue, 0, "node21"}}, kBlue, 6, {"move,0,node22"}},
        OptionsCase{"GreenIntoGoal", {{kGreen, 1, "node27"}}, kGreen, 3, {"move,27,goalG2"}},
        // Inside the goal.
        OptionsCase{"Goal1Die3", {{kBlue, 0, "goalB1"}}, kBlue, 3, {"move,91,goalB4"}},
        OptionsCase{"Goal1Die4", {{kBlue, 0, "goalB1"}}, kBlue, 4, {}},
        OptionsCase{"Goal1PassesOwnGoal2", {{kBlue, 0, "goalB1"}, {kBlue, 1, "goalB2"}}, kBlue, 2,
                    {"move,91,goalB3", "move,92,goalB4"}},
        OptionsCase{"GoalTargetTakenByOwnPawn", {{kBlue, 0, "goalB1"}, {kBlue, 1, "goalB3"}}, kBlue, 2,
                    {}},
        OptionsCase{"AllInGoal",
                    {{kBlue, 0, "goalB1"}, {kBlue, 1, "goalB2"}, {kBlue, 2, "goalB3"}, {kBlue, 3, "goalB4"}},
                    kBlue, 1, {}},
        // Another team's goal spaces never block.
        OptionsCase{"OtherTeamsGoalDoesNotBlock", {{kBlue, 0, "node21"}, {kRed, 0, "goalR1"}}, kBlue, 1,
                    {"move,21,goalB1"}},
        OptionsCase{"DieZero", {{kBlue, 0, "node05"}, {kBlue, 1, "goalB1"}}, kBlue, 0, {}}),
    rules_test::caseName<OptionsCase>);

// Sharing the name with the fixture above causes no clash, because the table's tests run under the
// prefixed suite name RulesTable/RulesOptions.
TEST(RulesOptions, APawnOfATeamOutOfPlayIsNoObstacle) {
    Board b = boardWith({{kBlue, 0, "node05"}, {kRed, 0, "node08"}}, {true, true, false, true});
    // Red's flag is false, so its pawn on node08 counts as absent: the option reads "move", where
    // a Red pawn in play would make it "eat".
    EXPECT_EQ(optionTexts(b, kBlue, 3), std::vector<std::string>{"move,5,node08"});
}

TEST(RulesOptions, EachOptionNamesItsPawnAndTarget) {
    Board b = boardWith({{kBlue, 0, "node25"}, {kYellow, 2, "node03"}, {kBlue, 2, "goalB1"}});
    // Pawn 0 goes from node25 to 31 - 28 = 3 and meets Yellow there. Pawn 1 is the first in the
    // pit. Pawn 2 on goalB1 can't use a 6, and pawn 3 is in the pit behind pawn 1, so neither adds
    // an option.
    Options o = moveOptions(b, kBlue, 6);
    // Asserted rather than expected, because the next lines index both entries.
    ASSERT_EQ(o.size(), 2);
    // The fields are kind, pawn, source number and target.
    EXPECT_EQ(o[0], (Option{OptionKind::Eat, 0, 25, trackSpace(3)}));
    EXPECT_EQ(o[1], (Option{OptionKind::Move, 1, 0, trackSpace(22)}));
}

// ---- option texts ----------------------------------------------------------

TEST(RulesOptionText, ReadsBackTheOptionsOfTheBoard) {
    // Pawn 1 stays in the pit, so the four Blue pawns cover each kind of source: pit, track,
    // finish and goal. The Yellow pawn on node03 turns the six from node25 into a capture, so both
    // kinds of text are read back.
    Board b = boardWith({{kBlue, 0, "node25"}, {kYellow, 2, "node03"}, {kBlue, 2, "node21"}, {kBlue, 3, "goalB1"}});
    for (int die = 1; die <= 6; ++die)
        for (const Option& o : moveOptions(b, kBlue, die)) {
            // The text holds no pawn number; parseOption finds the pawn again from the source
            // space, which is why it needs the board and the team.
            auto back = parseOption(b, kBlue, optionText(o));
            // Has to end the test on failure, since the next line dereferences the result.
            ASSERT_TRUE(back) << optionText(o);
            EXPECT_EQ(*back, o) << optionText(o);
        }
}

TEST(RulesOptionText, RejectsMalformedTexts) {
    Board b = boardWith({{kBlue, 0, "node05"}});
    // The format is strict: the kind must be known, all three parts present, and numbers written
    // without sign, space or leading zeros. Space names need their two digits, so "node9" fails
    // where "node09" would do.
    for (const char* bad : {"", "move", "move,5", "move,5,", "jump,5,node09", "move,x,node09", "move,-5,node09",
                            "move,5,node9", "move, 5,node09", "move,005,node09"})
        EXPECT_FALSE(parseOption(b, kBlue, bad)) << bad;
    // A source space with no pawn of the team on it names no move.
    EXPECT_FALSE(parseOption(b, kBlue, "move,6,node10"));
    // The text is well formed and a pawn does stand on node05, but it is Blue's, so for Red it
    // names no move.
    EXPECT_FALSE(parseOption(b, kRed, "move,5,node09"));
}

TEST(RulesOptionText, SourceZeroIsTheFirstPitPawn) {
    // Pawns 0 and 1 are on the track, which leaves pawn 2 as the lowest-numbered one in the pit.
    Board b = boardWith({{kBlue, 0, "node05"}, {kBlue, 1, "node06"}});
    auto o = parseOption(b, kBlue, "move,0,node22");
    // Guards the o->pawn below, which must not be read from an empty result.
    ASSERT_TRUE(o);
    EXPECT_EQ(o->pawn, 2);
}
