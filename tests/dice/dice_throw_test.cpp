// Whole throws through the dome: every launch gives exactly one result, the
// 8-second time-out reads a die that will not settle, a die is never read
// before its throw has acted, a roll read just before the time-out is read
// once, and a flying die tumbles rather than turning in place.
#include <vector>

#include "dice/dome_fixture.h"

using namespace dice_test;
using zk::Vec3;

namespace {

/// Counts the results the game controller receives, however many come.
struct Results {
    zarnok::gameEngine* game;
    std::vector<int> got;
    /// Call once per frame: takes a result handed over since the last call.
    void collect() {
        if (game->diceResult == 0) return;
        got.push_back(game->diceResult);
        game->diceResult = 0;
    }
};

class DiceThrow : public DomeTest {
protected:
    Results results{nullptr, {}};
    void SetUp() override {
        DomeTest::SetUp();
        results.game = game;
        game->diceResult = 0;
    }
    /// Runs `seconds` of game time, collecting results each frame.
    void run(float seconds) {
        double end = zk::time().time + seconds;
        while (zk::time().time < end) {
            engine.step();
            results.collect();
        }
    }
    /// Runs until a result came (or `seconds` passed), collecting.
    bool runToResult(float seconds) {
        size_t had = results.got.size();
        double end = zk::time().time + seconds;
        while (results.got.size() == had && zk::time().time < end) {
            engine.step();
            results.collect();
        }
        return results.got.size() > had;
    }
};

int linesStarting(const std::string& prefix) {
    int n = 0;
    for (const std::string& l : zk::Log::lines()) n += l.rfind(prefix, 0) == 0;
    return n;
}

}  // namespace

TEST_F(DiceThrow, EveryThrowGivesExactlyOneResultFromOneToSix) {
    game->difficulty = "easy";  // the six guarantee counts along, and steers from its third roll on
    int expectedCount = 0;
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE("throw " + std::to_string(i + 1));
        zk::Log::clear();
        throwDie(6 + i % 20);
        ASSERT_TRUE(f->waitingForDice);
        ASSERT_TRUE(runToResult(9)) << "no result";
        run(1.5f);  // a second reading would arrive in here
        ASSERT_EQ(results.got.size(), static_cast<size_t>(i + 1));
        int face = results.got.back();
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 6);
        EXPECT_EQ(die->diceside, std::to_string(face));
        EXPECT_EQ(die->topSideIndex() + 1, face) << "the die lies as it was read";
        EXPECT_EQ(zk::Log::count(kTimeOutLine), 0);
        expectedCount = face == 6 ? 0 : expectedCount + 1;
        EXPECT_EQ(die->noPlayerSixCount, expectedCount);
        EXPECT_EQ(linesStarting("player has not gotten 6"), face == 6 ? 0 : 1);
    }
}

TEST_F(DiceThrow, ADieThatNeverRestsIsReadAsItLiesAfterEightSeconds) {
    zk::physics().setDeactivationTime(0);  // this die never falls asleep
    zk::Log::clear();
    throwDie();
    ASSERT_TRUE(f->waitingForDice);
    const double launched = zk::time().time;
    ASSERT_TRUE(runUntil([&] { return zk::Log::contains(kTimeOutLine); }, 9));
    const double after = zk::time().time - launched;
    EXPECT_GE(after, 8.0);
    EXPECT_LT(after, 8.0 + engine.options().frameSeconds + 1e-4);
    EXPECT_FALSE(f->waitingForDice);
    EXPECT_FALSE(die->readDice);
    const int lying = die->topSideIndex() + 1;
    ASSERT_TRUE(runToResult(1));
    EXPECT_EQ(results.got.back(), lying);
    EXPECT_EQ(die->diceside, std::to_string(lying));
    run(3);
    EXPECT_EQ(results.got.size(), 1u);
    EXPECT_EQ(zk::Log::count(kTimeOutLine), 1);
}

// A die woken at rest (by the press, or by a throw whose force has not acted
// yet) lies still, awake, at exactly zero speed until physics steps it, with
// the face of the last roll on top: it must not be taken for a settled roll.
TEST_F(DiceThrow, AWokenDieIsNotReadBeforePhysicsHasMovedIt) {
    layDie(4);
    zk::time().timeScale = 0.01f;  // frames with no physics step
    engine.step();
    body->wakeUp();
    die->readDice = true;
    for (int i = 0; i < 5; ++i) {
        engine.step();
        results.collect();
        ASSERT_TRUE(die->readDice) << "read in frame " << i << " without a physics step";
    }
    EXPECT_EQ(die->diceside, "");
    zk::time().timeScale = 1;
    ASSERT_TRUE(runToResult(3));  // it falls asleep again and is read then
    EXPECT_EQ(results.got, std::vector<int>{4});
}

TEST_F(DiceThrow, ARollReadJustBeforeTheTimeOutIsReadOnce) {
    game->difficulty = "easy";
    layDie(2);
    zk::Log::clear();
    // The die rests armed 0.04 s before the time-out: the time-out falls in
    // the reading's tenth of a second.
    f->waitingForDice = true;
    f->timeLeft = 0.04f;
    die->readDice = true;
    run(1);
    EXPECT_EQ(results.got, std::vector<int>{2});
    EXPECT_EQ(die->noPlayerSixCount, 1);
    EXPECT_EQ(linesStarting("player has not gotten 6"), 1);
    EXPECT_EQ(zk::Log::count(kTimeOutLine), 0);
    EXPECT_FALSE(f->waitingForDice);
}

// Spun about its upright axis a thrown die would only turn in place and land
// on the face it left: in flight it tumbles about an axis between its own
// right and up axes, at the spin limit.
TEST_F(DiceThrow, AFlyingDieTumblesAboutATiltedAxis) {
    layDie(2);
    throwDie();
    engine.step(3);
    ASSERT_GT(glm::length(body->velocity()), zarnok::zuppDice::kFastSpeed);
    const Vec3 w = body->angularVelocity();
    EXPECT_NEAR(glm::length(w), 7.f, 1e-3f);
    const Vec3 axis = glm::inverse(dome.die->rotation()) * glm::normalize(w);
    EXPECT_GT(std::abs(axis.x), 0.5f);
    EXPECT_GT(std::abs(axis.y), 0.4f);
    EXPECT_LT(std::abs(axis.z), 0.1f);
}
