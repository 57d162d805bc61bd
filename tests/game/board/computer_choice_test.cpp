// The computer opponent in the game scene: it takes one of the listed moves
// and shows that pawn's choice before the move starts.
#include <gtest/gtest.h>

#include "game/flow_fixture.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;

namespace {

// One pawn placement, handed field by field to `put`, which clears the space the pawn leaves and
// asserts that the new one is free.
struct Put {
    int team, pawn;
    const char* space;
};

// Each case gives a board and a roll, then the list that must come out of them, then the choice
// made from that list. The pawn is stated separately because an entry such as "move,0,node01" does
// not say which pit pawn comes out.
struct ChoiceCase {
    const char* name;
    const char* level;
    std::vector<Put> board;  // every other pawn in its pit
    int die;
    // Each entry reads kind, space number the pawn leaves (0 for the pit), target: "eat,10,node16"
    // is the pawn on node10 capturing with a 6.
    std::vector<std::string> options;  // what the targeting lists (checked first)
    int pawn;                          // Green's pawn that moves
    const char* target;
    const char* captured;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// FlowFixture is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ComputerChoice : public FlowFixture, public ::testing::WithParamInterface<ChoiceCase> {};

}  // namespace

TEST_P(ComputerChoice, ShowsTheChosenPawnForASecondAndMovesIt) {
    const ChoiceCase& c = GetParam();
    startQuiet();
    playAs(kBlue, {kGreen});
    for (const Put& p : c.board) put(p.team, p.pawn, p.space);
    computerRolled(kGreen, c.die);
    // The order counts as well as the content, and a different list would make the expected choice
    // meaningless, so the test stops here.
    ASSERT_EQ(targeting->m_AI_moveArray, c.options);

    // A copy of the generator, taken before the decision. If the decision draws nothing, the copy
    // and the live generator still give the same next number; the wide range makes a chance match
    // very unlikely.
    zk::Random before = zk::random();
    computer->moveDecision(rules::levelFromText(c.level));  // as the game reads its difficulty
    if (c.options.size() == 1) {
        EXPECT_EQ(before.range(0, 1 << 30), zk::random().range(0, 1 << 30)) << "a single option draws nothing";
    }
    // No frame has run since the decision, so the selection must be made within the call itself.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pawn(kGreen, i).isSelected(), i == c.pawn) << "pawn " << i;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(clickable(pawnObj(kGreen, i))) << "nothing of it is clickable";
    EXPECT_TRUE(clickableSpaces().empty());

    // Together with the wait below this brackets the start of the move: not told by 0.95 s, told
    // by about 1.05 s.
    runFor(0.95);
    EXPECT_TRUE(told.moves.empty()) << "the choice shows for one second first";
    // This must be an assertion, since the next lines read the first recorded move.
    ASSERT_TRUE(runUntilTrue([&] { return !told.moves.empty(); }, 0.1));
    EXPECT_EQ(told.moves[0].pawn, pawnObj(kGreen, c.pawn)->name());
    EXPECT_EQ(told.moves[0].target, c.target);
    EXPECT_EQ(told.moves[0].captured, c.captured);
    ASSERT_TRUE(runUntilTrue([&] { return pawn(kGreen, c.pawn).m_currentNode == spaceObj(c.target); }, 4));
}

// Captured names count from 1 while pawn indices count from 0, so Blue's pawn 0 is "pBlue1". In
// the case with two captures, Green's pawns 0 and 3 are put in the goal to empty the pit;
// otherwise the 6 would list an entry too.
INSTANTIATE_TEST_SUITE_P(
    ComputerScene, ComputerChoice,
    ::testing::Values(
        // The only option: the first pit pawn in pawn order comes out.
        ChoiceCase{"SingleEntryEasy", "easy", {{kGreen, 0, "goalG4"}}, 6, {"move,0,node01"}, 1, "node01", ""},
        ChoiceCase{"SingleEntryStrategic", "strategic", {{kGreen, 0, "goalG4"}}, 6, {"move,0,node01"}, 1, "node01", ""},
        ChoiceCase{"SingleTrackMove", "strategic", {{kGreen, 2, "node05"}}, 3, {"move,5,node08"}, 2, "node08", ""},
        // Strategic: a capture on the track beats the entry a short list would take.
        ChoiceCase{"StrategicPrefersTheCapture",
                   "strategic",
                   {{kGreen, 1, "node05"}, {kGreen, 2, "node10"}, {kBlue, 0, "node16"}},
                   6,
                   {"move,0,node01", "move,5,node11", "eat,10,node16"},
                   2,
                   "node16",
                   "pBlue1"},
        ChoiceCase{"AnyOtherTextIsStrategic",
                   "hard",
                   {{kGreen, 1, "node05"}, {kGreen, 2, "node10"}, {kBlue, 0, "node16"}},
                   6,
                   {"move,0,node01", "move,5,node11", "eat,10,node16"},
                   2,
                   "node16",
                   "pBlue1"},
        ChoiceCase{"StrategicTakesTheLaterOfTwoCaptures",
                   "strategic",
                   {{kGreen, 0, "goalG4"},
                    {kGreen, 3, "goalG3"},
                    {kGreen, 1, "node05"},
                    {kGreen, 2, "node10"},
                    {kBlue, 0, "node11"},
                    {kBlue, 1, "node16"}},
                   6,
                   {"eat,5,node11", "eat,10,node16"},
                   2,
                   "node16",
                   "pBlue2"},
        ChoiceCase{"StrategicEntersWhenTwoTrackMovesAreListed",
                   "strategic",
                   {{kGreen, 1, "node05"}, {kGreen, 2, "node10"}},
                   6,
                   {"move,0,node01", "move,5,node11", "move,10,node16"},
                   0,
                   "node01",
                   ""},
        ChoiceCase{"StrategicEntryCaptureBeatsATrackCapture",
                   "strategic",
                   {{kGreen, 1, "node05"}, {kBlue, 0, "node11"}, {kBlue, 1, "node01"}},
                   6,
                   {"eat,0,node01", "eat,5,node11"},
                   0,
                   "node01",
                   "pBlue2"},
        // Easy: the entry onto a free starting space, capture or not elsewhere.
        ChoiceCase{"EasyEntersOntoAFreeStart",
                   "easy",
                   {{kGreen, 1, "node05"}, {kGreen, 2, "node10"}, {kBlue, 0, "node16"}},
                   6,
                   {"move,0,node01", "move,5,node11", "eat,10,node16"},
                   0,
                   "node01",
                   ""}),
    [](const ::testing::TestParamInfo<ChoiceCase>& p) { return std::string(p.param.name); });

using ComputerStrategic = FlowFixture;

// The counterpart of the case with two track moves, where the entry wins. Here pawns 1, 2 and 3
// can go to node11, node16 and node20, and pawn 0 can enter, which makes four options.
TEST_F(ComputerStrategic, WithThreeTrackMovesListedItMovesOneOfThemNotTheEntry) {
    // The test accepts any of the three track pawns, so several seeds are tried. Each round begins
    // a game anew, so a pawn selected in the last round cannot count.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        startQuiet();
        playAs(kBlue, {kGreen});
        put(kGreen, 1, "node05");
        put(kGreen, 2, "node10");
        put(kGreen, 3, "node14");
        computerRolled(kGreen, 6);
        ASSERT_EQ(targeting->m_AI_moveArray.size(), 4u);
        // Seeded right before the decision, so that nothing drawn during the set-up shifts its
        // outcome.
        zk::random().seed(seed);
        computer->moveDecision(rules::Level::Strategic);
        EXPECT_FALSE(pawn(kGreen, 0).isSelected());
        EXPECT_TRUE(pawn(kGreen, 1).isSelected() || pawn(kGreen, 2).isSelected() || pawn(kGreen, 3).isSelected());
    }
}

using ComputerEntry = FlowFixture;

TEST_F(ComputerEntry, AnEntryTurnsTheCameraToTheStartingSpace) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kGreen, 0, "goalG4");
    computerRolled(kGreen, 6);
    // A jump is recorded only when the target moves more than 0.2 in a frame. Parked off every
    // spot, it shows a jump even to the spot where it already stood.
    parkPositionTarget();
    listen();
    computer->moveDecision(rules::Level::Easy);
    // Sounds and jumps are gathered by the polling after a frame, so without this frame both lists
    // would be empty.
    frames(1);
    EXPECT_EQ(jumpSpots(), std::vector<int>{6});
    // Sounds found in the same frame are listed in the order of `watchedSounds`, so this does not
    // prove which one started first.
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"sound_pawn_select", "sound_pawn_select2"}));
}
