// The computer's choice among a turn's options, at both levels, with the
// random draws it makes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/random.h"
#include "rules/ai_choice.h"
#include "rules/test_boards.h"

using namespace rules;
using rules_test::boardWith;

namespace {

// Checks which option chooseOption picks at a given level and how much randomness it uses up. A
// typical case sets pawns with boardWith, lists the options for a die with moveOptions and passes
// both to the fixture's choose(). That runs the choice on one seeded source, replays the expected
// draws on a twin and demands that both go on alike. The number of draws is thus part of the
// tested rule: a needless draw fails even when the pick is right. Cases that must hold whatever is
// drawn repeat over seeds 1 to 40.
constexpr uint32_t kSeeds = 40;

/// The source after a choice has drawn exactly what `ref` has drawn.
void expectSameStream(zk::Random& rng, zk::Random& ref) {
    // Three draws from a very wide range make it unlikely that two sources at different positions
    // agree by chance.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rng.range(0, 1 << 30), ref.range(0, 1 << 30));
}

// Turns the "no choice" result of -1 into an empty text instead of using it as an index.
std::string chosenText(const Options& o, int pick) { return pick < 0 ? "" : optionText(o[pick]); }

class RulesAiChoice : public ::testing::Test {
protected:
    /// Chooses for Blue with a source seeded `seed`, and checks the choice drew
    /// `draws` indices below `L`.
    int choose(const Board& b, const Options& o, Level level, uint32_t seed, int draws, int L) {
        zk::Random rng(seed);
        const int pick = chooseOption(b, kBlue, o, level, rng);
        // The twin starts from the same seed and makes only the expected draws. With `draws` at 0
        // the loop is skipped, `L` plays no part, and the choice must have left its source
        // untouched.
        zk::Random ref(seed);
        for (int i = 0; i < draws; ++i) ref.range(0, L);
        expectSameStream(rng, ref);
        return pick;
    }
    /// The random index the choice draws first and second for a seed.
    static std::pair<int, int> draws(uint32_t seed, int L) {
        zk::Random ref(seed);
        // Order matters: the first number decides where one draw is made, the second where the
        // choice draws again.
        const int first = ref.range(0, L);
        return {first, ref.range(0, L)};
    }
};

}  // namespace

TEST(RulesAiLevel, AnythingButEasyHardOrExpertIsStrategic) {
    EXPECT_EQ(levelFromText("easy"), Level::Easy);
    EXPECT_EQ(levelFromText("hard"), Level::Hard);
    EXPECT_EQ(levelFromText("expert"), Level::Expert);
    // Matching is exact, so a capital or a trailing space falls back to Strategic, just as the
    // proper text "strategic" does.
    for (const char* other : {"strategic", "Easy", "", "Hard", "expert "}) EXPECT_EQ(levelFromText(other), Level::Strategic);
}

TEST(RulesAiLevel, OnlyTheFourStoredTextsNameALevel) {
    for (Level l : {Level::Easy, Level::Strategic, Level::Hard, Level::Expert}) {
        EXPECT_EQ(levelFromText(levelText(l)), l);
        // isLevelText is needed because levelFromText gives Strategic both for "strategic" and for
        // an unknown text.
        EXPECT_TRUE(isLevelText(levelText(l)));
    }
    for (const char* other : {"Easy", "", "strategic2", "EXPERT"}) EXPECT_FALSE(isLevelText(other)) << other;
}

TEST_F(RulesAiChoice, ASingleOptionIsTakenWithoutADraw) {
    Board b = boardWith({});
    Options o = moveOptions(b, kBlue, 6);
    ASSERT_EQ(optionText(o[0]), "move,0,node22");
    // The last argument has no effect here, since no draw is expected.
    for (Level level : {Level::Easy, Level::Strategic}) EXPECT_EQ(choose(b, o, level, 7, 0, 1), 0);
}

TEST_F(RulesAiChoice, NoOptionsNoChoice) {
    zk::Random rng(1);
    EXPECT_EQ(chooseOption(boardWith({}), kBlue, Options{}, Level::Easy, rng), -1);
}

// ---- strategic ---------------------------------------------------------------

TEST_F(RulesAiChoice, StrategicTakesARandomTrackMoveOverTheEntryWhenThreeAreListed) {
    // With a six the pawns go to node08, node11 and node16 and fill indices 0 to 2; the entry
    // follows at 3. A draw below 3 is therefore directly the index of a track move.
    Board b = boardWith({{kBlue, 0, "node02"}, {kBlue, 1, "node05"}, {kBlue, 2, "node10"}});
    Options o = moveOptions(b, kBlue, 6);
    ASSERT_EQ(o.size(), 4);
    ASSERT_EQ(optionText(o[3]), "move,0,node22");
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const int pick = choose(b, o, Level::Strategic, seed, 1, 3);
        EXPECT_EQ(pick, draws(seed, 3).first) << seed;
        seen.insert(pick);
    }
    // All three moves must turn up over the seeds, which shows that the choice really varies.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(RulesAiChoice, StrategicEntersWhenAtMostTwoTrackMovesAreListed) {
    Board b = boardWith({{kBlue, 0, "node02"}, {kBlue, 1, "node05"}});
    Options o = moveOptions(b, kBlue, 6);
    ASSERT_EQ(chosenText(o, 2), "move,0,node22");
    // The entry wins whatever is drawn, yet one draw below 2, the number of track moves, is still
    // used up.
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) EXPECT_EQ(choose(b, o, Level::Strategic, seed, 1, 2), 2);
}

TEST_F(RulesAiChoice, StrategicPrefersATrackCaptureToAFreeEntry) {
    // Five and six make eleven, so the second pawn captures Red on node11 while node22 is free to
    // enter.
    Board b = boardWith({{kBlue, 0, "node02"}, {kBlue, 1, "node05"}, {kRed, 0, "node11"}});
    Options o = moveOptions(b, kBlue, 6);
    for (uint32_t seed = 1; seed <= kSeeds; ++seed)
        EXPECT_EQ(chosenText(o, choose(b, o, Level::Strategic, seed, 1, 2)), "eat,5,node11");
}

TEST_F(RulesAiChoice, StrategicPrefersAnEntryThatCapturesToEverything) {
    // Two captures compete here: Red on node11 by a track move and Green on node22 by the entry.
    Board b = boardWith({{kBlue, 0, "node02"}, {kBlue, 1, "node05"}, {kRed, 0, "node11"}, {kGreen, 3, "node22"}});
    Options o = moveOptions(b, kBlue, 6);
    for (uint32_t seed = 1; seed <= kSeeds; ++seed)
        EXPECT_EQ(chosenText(o, choose(b, o, Level::Strategic, seed, 1, 2)), "eat,0,node22");
}

TEST_F(RulesAiChoice, StrategicTakesTheLastCaptureInListOrder) {
    // A three takes node04 to Red on node07 and node14 to Green on node17. Both are captures, and
    // the one listed later is expected.
    Board b = boardWith({{kBlue, 0, "node02"}, {kBlue, 1, "node04"}, {kBlue, 2, "node14"}, {kBlue, 3, "node24"},
                         {kRed, 0, "node07"}, {kGreen, 0, "node17"}});
    Options o = moveOptions(b, kBlue, 3);
    ASSERT_EQ(o.size(), 4);
    ASSERT_EQ(chosenText(o, 1), "eat,4,node07");
    for (uint32_t seed = 1; seed <= kSeeds; ++seed)
        EXPECT_EQ(chosenText(o, choose(b, o, Level::Strategic, seed, 1, 4)), "eat,14,node17");
}

TEST_F(RulesAiChoice, StrategicMovesInsideTheGoalOnlyWhenNothingElseIsListed) {
    Board mixed = boardWith({{kBlue, 0, "goalB1"}, {kBlue, 1, "node05"}});
    Options o = moveOptions(mixed, kBlue, 2);
    ASSERT_EQ(o.size(), 2);
    // The draw is below 1 because goal moves do not count as track moves, and a single track move
    // still costs a draw.
    EXPECT_EQ(chosenText(o, choose(mixed, o, Level::Strategic, 3, 1, 1)), "move,5,node07");

    // A two takes goalB1 to goalB3 and goalB2 to goalB4, leaving no move on the track.
    Board goalOnly = boardWith({{kBlue, 0, "goalB1"}, {kBlue, 1, "goalB2"}});
    Options g = moveOptions(goalOnly, kBlue, 2);
    ASSERT_EQ(g.size(), 2);
    // The last goal move listed; no track move, so nothing is drawn.
    EXPECT_EQ(chosenText(g, choose(goalOnly, g, Level::Strategic, 3, 0, 0)), "move,92,goalB4");
}

// ---- easy --------------------------------------------------------------------

TEST_F(RulesAiChoice, EasyAlwaysEntersOntoAFreeStartingSpace) {
    // The capture on node11 is there as a temptation: Easy must pass it over for the entry.
    Board b = boardWith({{kBlue, 0, "node02"}, {kBlue, 1, "node05"}, {kBlue, 2, "node10"}, {kRed, 0, "node11"}});
    Options o = moveOptions(b, kBlue, 6);
    for (uint32_t seed = 1; seed <= kSeeds; ++seed)
        EXPECT_EQ(chosenText(o, choose(b, o, Level::Easy, seed, 1, 3)), "move,0,node22");
}

TEST_F(RulesAiChoice, EasyPrefersTheLastGoalMoveToTrackMoves) {
    // A one offers goalB2, goalB4 and node06. Only the last is a track move, hence a draw below 1
    // that does not affect the pick.
    Board b = boardWith({{kBlue, 0, "goalB1"}, {kBlue, 1, "goalB3"}, {kBlue, 2, "node05"}});
    Options o = moveOptions(b, kBlue, 1);
    ASSERT_EQ(o.size(), 3);
    for (uint32_t seed = 1; seed <= kSeeds; ++seed)
        EXPECT_EQ(chosenText(o, choose(b, o, Level::Easy, seed, 1, 1)), "move,93,goalB4");
}

TEST_F(RulesAiChoice, EasyPicksAnyTrackMoveAtRandomAndNeverPrefersACapture) {
    Board b = boardWith({{kBlue, 0, "node02"}, {kBlue, 1, "node06"}, {kBlue, 2, "node10"}, {kRed, 0, "node09"}});
    Options o = moveOptions(b, kBlue, 3);
    ASSERT_EQ(chosenText(o, 1), "eat,6,node09");
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const int pick = choose(b, o, Level::Easy, seed, 1, 3);
        // The capture at index 1 is taken when the draw says 1 and not otherwise.
        EXPECT_EQ(pick, draws(seed, 3).first) << seed;
        seen.insert(pick);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(RulesAiChoice, EasyRedrawsBeforeACapturingEntryAndTheSecondDrawDecides) {
    Board b = boardWith({{kBlue, 0, "node02"}, {kBlue, 1, "node05"}, {kBlue, 2, "node10"}, {kGreen, 0, "node22"}});
    Options o = moveOptions(b, kBlue, 6);
    ASSERT_EQ(chosenText(o, 3), "eat,0,node22");
    int decidedBySecond = 0;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const auto [first, second] = draws(seed, 3);
        // The entry at index 3 captures, but it is not the pick: two draws below 3 are used and
        // the second is the index of the track move taken.
        EXPECT_EQ(choose(b, o, Level::Easy, seed, 2, 3), second) << seed;
        decidedBySecond += first != second;
    }
    EXPECT_GT(decidedBySecond, 0);  // the seeds tell the two draws apart
}

TEST_F(RulesAiChoice, EasyPrefersAGoalMoveToACapturingEntry) {
    // A list put together by hand: one die never offers both.
    Board b = boardWith({{kBlue, 1, "goalB1"}, {kGreen, 0, "node22"}});
    // The fields are kind, pawn, number of the space left and target. The option text leaves out
    // the pawn, so pawn 1 leaving 91 reads "move,91,goalB2".
    Options o;
    o.push({OptionKind::Eat, 0, 0, trackSpace(22)});
    o.push({OptionKind::Move, 1, 91, goalSpace(kBlue, 2)});
    EXPECT_EQ(chosenText(o, choose(b, o, Level::Easy, 5, 0, 0)), "move,91,goalB2");
    // Strategic takes the capture.
    EXPECT_EQ(chosenText(o, choose(b, o, Level::Strategic, 5, 0, 0)), "eat,0,node22");
}

// ---- which pawn moves ---------------------------------------------------------

TEST_F(RulesAiChoice, TheFirstOptionToTheChosenSpaceDecidesWhichPawnMoves) {
    // A track pawn whose steps disagree with its space reaches node22 with the six.
    const Board pitFirst = boardWith({{kBlue, 1, "node16", 20}});
    // By the route, node16 has 5 steps left for Blue and a six would lead into the goal. The 20
    // steps given here keep the pawn on the track, so it lands on node22, where the entry also
    // leads.
    const Board trackFirst = boardWith({{kBlue, 0, "node16", 20}});
    for (Level level : {Level::Easy, Level::Strategic}) {
        Options o = moveOptions(pitFirst, kBlue, 6);
        ASSERT_EQ(o.size(), 2);
        ASSERT_EQ(chosenText(o, 1), "move,16,node22");
        // The text of option 1 matches as well, but option 0 leads to the same space and comes
        // first, so the pawn in the pit moves.
        EXPECT_EQ(o[choose(pitFirst, o, level, 9, 1, 1)].pawn, 0);

        Options t = moveOptions(trackFirst, kBlue, 6);
        ASSERT_EQ(t.size(), 2);
        ASSERT_EQ(chosenText(t, 0), "move,16,node22");
        EXPECT_EQ(t[choose(trackFirst, t, level, 9, 1, 1)].pawn, 0);  // the track pawn
    }
}
