// Board vocabulary: team names, space names and numbers, routes, who stands where.
#include <gtest/gtest.h>

#include <set>

#include "rules/board.h"
#include "rules/test_boards.h"

using namespace rules;
using rules_test::boardWith;

// Pins down the vocabulary the rules are written in: teams, spaces, their names and numbers, the
// way round the ring and the pawns on it. The name tests go from value to text and back, and also
// feed in near misses. The route tests hold routeSpace against trackAfter, stepsToFinish,
// startSpace and finishSpace, so a change to one of these has to keep the others in step. The
// board tests place pawns by space name and read back their records, the occupants and the winner.
// Each test builds the values it needs, so their order does not matter.
TEST(RulesNames, TeamNamesAndLetters) {
    const char* names[] = {"Blue", "Green", "Red", "Yellow"};
    const char letters[] = {'B', 'G', 'R', 'Y'};
    for (int t = 0; t < kTeams; ++t) {
        EXPECT_EQ(teamName(t), names[t]);
        EXPECT_EQ(teamLetter(t), letters[t]);
        EXPECT_EQ(teamFromName(names[t]), t);
        EXPECT_EQ(teamFromLetter(letters[t]), t);
    }
    // Colour names are exact and case-sensitive.
    EXPECT_FALSE(teamFromName("blue"));
    EXPECT_FALSE(teamFromName("Blue "));
    EXPECT_FALSE(teamFromLetter('b'));
    // A number past the last team gives an empty name.
    EXPECT_EQ(teamName(4), "");
}

TEST(RulesNames, TrackNamesUseTwoDigits) {
    struct Row { int n; const char* name; };
    // The rows sit on both sides of the step from one digit to two: 9 needs the leading zero, 10
    // does not.
    for (Row r : {Row{1, "node01"}, Row{9, "node09"}, Row{10, "node10"}, Row{19, "node19"}, Row{28, "node28"}}) {
        EXPECT_EQ(trackName(r.n), r.name);
        EXPECT_EQ(spaceName(trackSpace(r.n)), r.name);
    }
}

TEST(RulesNames, GoalAndPitNames) {
    EXPECT_EQ(spaceName(goalSpace(kBlue, 1)), "goalB1");
    EXPECT_EQ(spaceName(goalSpace(kYellow, 4)), "goalY4");
    EXPECT_EQ(spaceName(pitSpace(kRed, 3)), "pitR3");
    // Pawn i waits in pit i + 1.
    EXPECT_EQ(spaceName(homePit({kGreen, 0})), "pitG1");
    EXPECT_EQ(spaceName(homePit({kBlue, 3})), "pitB4");
}

TEST(RulesNames, EverySpaceNameParsesBackToItsSpace) {
    // Collects the track, then four goal and four pit spaces per team: with 28 on the track and
    // four teams, 60 in all.
    std::vector<Space> all;
    for (int n = 1; n <= kTrackSpaces; ++n) all.push_back(trackSpace(n));
    for (int t = 0; t < kTeams; ++t)
        for (int k = 1; k <= 4; ++k) {
            all.push_back(goalSpace(t, k));
            all.push_back(pitSpace(t, k));
        }
    // A set drops repeats, so its size falls short of the list's if two spaces share a name.
    std::set<std::string> names;
    for (Space s : all) {
        const std::string name = spaceName(s);
        names.insert(name);
        EXPECT_EQ(parseSpace(name), s) << name;
    }
    EXPECT_EQ(names.size(), all.size());  // no two spaces share a name
}

TEST(RulesNames, RejectsNamesNoSpaceHas) {
    // Near misses of several kinds: numbers just out of range, too few or too many digits, wrong
    // case, an unknown team letter and a team letter on a track name.
    for (const char* bad : {"", "node", "node00", "node29", "node5", "node123", "Node05", "node0a", "goalX1",
                            "goalB0", "goalB5", "goalb1", "goalB12", "pitB", "pitB9", "pitY0", "nodeB1"})
        EXPECT_FALSE(parseSpace(bad)) << bad;
}

TEST(RulesNames, SpaceNumbersOfPawnPlaces) {
    // Pawn places are plain numbers: 0 is the pit, 1 to 28 the track, and 90 + k goal space k. The
    // pawn supplies what the number leaves out, its team and its pit.
    const PawnRef redPawn{kRed, 2};
    EXPECT_EQ(spaceOf(redPawn, 0), pitSpace(kRed, 3));
    EXPECT_EQ(spaceOf(redPawn, 7), trackSpace(7));
    EXPECT_EQ(spaceOf(redPawn, 93), goalSpace(kRed, 3));
    // 29 and 90 are the two ends of the gap between track and goal, and 95 lies just past the
    // fourth goal space.
    for (int bad : {-1, 29, 90, 95})
        EXPECT_FALSE(spaceOf(redPawn, bad)) << bad;
    EXPECT_EQ(spaceNumber(goalSpace(kRed, 3)), 93);
    EXPECT_EQ(spaceNumber(trackSpace(12)), 12);
    // Pits share the number 0, so the way back from a number needs the pawn too.
    EXPECT_EQ(spaceNumber(pitSpace(kRed, 3)), 0);
}

TEST(RulesRoute, Node01FollowsNode28) {
    EXPECT_EQ(trackAfter(28, 1), 1);
    // Three steps on from 27 are 28, 1 and 2: the ring has no space 0.
    EXPECT_EQ(trackAfter(27, 3), 2);
    EXPECT_EQ(trackAfter(5, 0), 5);
    EXPECT_EQ(trackAfter(5, 4), 9);
}

TEST(RulesRoute, BlueRunsFromNode22RoundToNode21ThenIntoItsGoal) {
    Board b = newBoard();
    // The index counts steps from the starting space: 22 + 6 is node28, step 7 wraps to node01,
    // step 27 reaches node21, and 28 to 31 are the four goal spaces.
    struct Row { int index; const char* space; };
    for (Row r : {Row{0, "node22"}, Row{6, "node28"}, Row{7, "node01"}, Row{27, "node21"}, Row{28, "goalB1"},
                  Row{31, "goalB4"}})
        EXPECT_EQ(spaceName(routeSpace(b, kBlue, r.index)), r.space) << r.index;
    EXPECT_EQ(spaceName(startSpace(b, kBlue)), "node22");
    EXPECT_EQ(spaceName(finishSpace(b, kBlue)), "node21");
}

TEST(RulesRoute, EveryRouteCoversTheRingOnceFromStartToFinish) {
    Board b = newBoard();
    for (int t = 0; t < kTeams; ++t) {
        std::set<int> seen;
        // The end is included: 27 steps join 28 spaces, the number expected in `seen`.
        for (int i = 0; i <= kStepsOnTrack; ++i) {
            Space s = routeSpace(b, t, i);
            ASSERT_EQ(s.kind, SpaceKind::Track);
            seen.insert(s.number);
            // 27 steps to go on the starting space, one less per space, 0 on the finish space.
            EXPECT_EQ(stepsToFinish(b, t, s.number), kStepsOnTrack - i);
            // The starting space has no space before it on the route, so the neighbour check
            // begins at index 1.
            if (i > 0) {
                EXPECT_EQ(s.number, trackAfter(routeSpace(b, t, i - 1).number, 1));
            }
        }
        EXPECT_EQ(seen.size(), 28u) << teamName(t);
        EXPECT_EQ(routeSpace(b, t, 0), startSpace(b, t));
        EXPECT_EQ(routeSpace(b, t, kStepsOnTrack), finishSpace(b, t));
        // The goal follows the finish space without a gap in the numbering of the route.
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(routeSpace(b, t, kStepsOnTrack + k), goalSpace(t, k));
    }
}

TEST(RulesRoute, TheFinishOfATeamStartingOnNode01IsNode28) {
    Board b = newBoard();
    // Moves Green's start on this board alone. The finish is the space before the start, and from
    // 1 that has to wrap to 28 rather than give 0.
    b.startTrack[kGreen] = 1;
    EXPECT_EQ(spaceName(finishSpace(b, kGreen)), "node28");
    EXPECT_EQ(stepsToFinish(b, kGreen, 28), 0);
    EXPECT_EQ(stepsToFinish(b, kGreen, 1), 27);
}

TEST(RulesRoute, StartingSpacesAreDistinctTrackSpaces) {
    std::set<int> starts(kStartTracks.begin(), kStartTracks.end());
    // Equal entries would collapse in the set and make it smaller than four.
    EXPECT_EQ(starts.size(), 4u);
    EXPECT_EQ(kStartTracks[kBlue], 22);
}

TEST(RulesBoard, PlaceGivesTheStepsOfTheRoute) {
    // The tutorial's board: Blue on node28 with 21 steps and on node25 with 24.
    Board b = boardWith({{kBlue, 0, "node28"}, {kBlue, 1, "node25"}, {kBlue, 2, "goalB3"}, {kRed, 0, "node08"}});
    // A pawn holds its state, the steps left to its finish space and its space number. For Blue,
    // node28 is 6 steps from node22, so 27 - 6 = 21 are left.
    EXPECT_EQ(b.at(kBlue, 0), (Pawn{kOnTrack, 21, 28}));
    EXPECT_EQ(b.at(kBlue, 1), (Pawn{kOnTrack, 24, 25}));
    EXPECT_EQ(b.at(kBlue, 2), (Pawn{kInGoal, 0, 93}));
    // A pawn not named in the list stays in its pit.
    EXPECT_EQ(b.at(kBlue, 3), (Pawn{kInPit, 0, 0}));
    // All 27 steps are still ahead, so node08 is Red's starting space.
    EXPECT_EQ(b.at(kRed, 0), (Pawn{kOnTrack, 27, 8}));
}

TEST(RulesBoard, OccupantOfEachKindOfSpace) {
    Board b = boardWith({{kRed, 1, "node10"}, {kRed, 2, "goalR2"}, {kBlue, 0, "goalB2"}});
    EXPECT_EQ(occupant(b, trackSpace(10)), (PawnRef{kRed, 1}));
    EXPECT_FALSE(occupant(b, trackSpace(11)));
    // Goal spaces with the same number belong to different teams.
    EXPECT_EQ(occupant(b, goalSpace(kRed, 2)), (PawnRef{kRed, 2}));
    EXPECT_EQ(occupant(b, goalSpace(kBlue, 2)), (PawnRef{kBlue, 0}));
    EXPECT_FALSE(occupant(b, goalSpace(kGreen, 2)));
    // A pit holds its own pawn until the pawn leaves.
    EXPECT_EQ(occupant(b, pitSpace(kRed, 1)), (PawnRef{kRed, 0}));
    // Red's pawn 1 belongs to pit 2 and stands on node10, so its pit is empty.
    EXPECT_FALSE(occupant(b, pitSpace(kRed, 2)));
}

TEST(RulesBoard, PawnsOfATeamOutOfPlayHoldNoSpace) {
    // The flags follow the team order Blue, Green, Red, Yellow, so Green is out. Its pawn is still
    // given node10, and occupant must disregard it.
    Board b = boardWith({{kGreen, 0, "node10"}}, {true, false, true, true});
    EXPECT_FALSE(occupant(b, trackSpace(10)));
    EXPECT_FALSE(occupant(b, pitSpace(kGreen, 2)));
}

TEST(RulesBoard, NextTeamInPlaySkipsTeamsOutOfPlayAndWraps) {
    struct Row { std::array<bool, 4> inPlay; int from; int next; };
    // The team asked from need not be in play itself, as Blue in the fifth row, and a team alone
    // in play is followed by itself, as Red in the last.
    for (Row r : {Row{{true, true, true, true}, kYellow, kBlue}, Row{{true, false, false, true}, kBlue, kYellow},
                  Row{{true, false, false, true}, kYellow, kBlue}, Row{{true, false, true, false}, kRed, kBlue},
                  Row{{false, true, false, true}, kBlue, kGreen}, Row{{false, false, true, false}, kRed, kRed}})
        EXPECT_EQ(nextTeamInPlay(newBoard(r.inPlay), r.from), r.next) << r.from;
}

TEST(RulesBoard, ATeamWinsWithAllFourPawnsInItsGoal) {
    Board b = boardWith({{kRed, 0, "goalR1"}, {kRed, 1, "goalR2"}, {kRed, 2, "goalR3"}, {kRed, 3, "node07"}});
    // Three pawns in the goal are not enough while the fourth is on the track.
    EXPECT_FALSE(hasWon(b, kRed));
    place(b, {kRed, 3}, goalSpace(kRed, 4));
    EXPECT_TRUE(hasWon(b, kRed));
    EXPECT_FALSE(hasWon(b, kBlue));
}
