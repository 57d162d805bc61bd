// Reading the die: the highest marker wins (the earlier one on a tie), the
// result is handed over and shown; the knocks of the die by how hard it hits;
// the six guarantee's count, its log lines and its steering.
#include <array>

#include "dice/dome_fixture.h"
#include "platform/collision.h"
#include "platform/text_mesh.h"

using namespace dice_test;
using zk::Vec3;

namespace {

// The height at index i belongs to the marker named "m" plus i + 1, so result is both the face
// number and the winning index plus one.
struct TieCase {
    std::array<float, 6> heights;
    int result;
};

class DiceReadingTies : public DomeTest, public ::testing::WithParamInterface<TieCase> {};
using DiceReading = DomeTest;

}  // namespace

TEST_P(DiceReadingTies, TheHighestMarkerWinsAndTheEarlierOneOnATie) {
    zk::Scene& scene = *dome.die->scene();
    // The die's own markers give way to six free-standing ones, so their heights can be set
    // exactly, ties included, without turning the die.
    die->m_dicesides.clear();
    for (int i = 0; i < 6; ++i) {
        zk::GameObject* m = scene.createObject("m" + std::to_string(i + 1));
        m->setPosition({0.3f * static_cast<float>(i), GetParam().heights[static_cast<size_t>(i)], 4});
        die->m_dicesides.push_back(m);
    }
    // Zero stands for "no result yet": a value left from before would end the wait below at once.
    game->diceResult = 0;
    // Starting the routine directly skips the arming and the wait for the die to rest, leaving
    // only the choice of marker under test.
    zk::startRoutine(die, die->GetDiceCount());
    ASSERT_TRUE(runUntil([&] { return game->diceResult != 0; }, 1));
    EXPECT_EQ(game->diceResult, GetParam().result);
    EXPECT_EQ(die->diceside, "m" + std::to_string(GetParam().result));
}

// In the first case markers 2 and 3 tie at 0.3 and 2 wins. The last case has only negative
// heights, so a search that began from a best height of zero would find no marker; -1 at markers 1
// and 4 must give 1.
INSTANTIATE_TEST_SUITE_P(Dice, DiceReadingTies,
                         ::testing::Values(TieCase{{0.1f, 0.3f, 0.3f, 0.2f, 0, 0}, 2},
                                           TieCase{{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 1},
                                           TieCase{{0.2f, 0.1f, 0.2f, 0.3f, 0.3f, 0.1f}, 4},
                                           TieCase{{0, 0, 0, 0, 0, 0.2f}, 6},
                                           TieCase{{-1, -2, -3, -1, -5, -6}, 1}));

TEST_F(DiceReading, HandsTheResultOverAfterATenthAndShowsIt) {
    layDie(5);
    // Both flags are needed for different ends: readDice arms the reading, and waitingForDice must
    // be seen to fall once the result is out.
    f->waitingForDice = true;
    die->readDice = true;
    game->diceResult = 0;
    engine.step();
    ASSERT_FALSE(die->readDice) << "the reading starts the frame the die rests armed";
    EXPECT_EQ(die->diceside, "5");
    // The face is known in the first frame, but the result follows a tenth of a second later in
    // game time, so the clock is read between the two.
    const double started = zk::time().time;
    ASSERT_TRUE(runUntil([&] { return game->diceResult != 0; }, 1));
    EXPECT_NEAR(zk::time().time - started, 0.1, 0.02);
    EXPECT_EQ(game->diceResult, 5);
    EXPECT_FALSE(f->waitingForDice);
    auto* text = dome.resultText->getComponent<zk::TextMesh>();
    // The number is shown by two text meshes, the second on the first child, and both must be
    // switched on and carry the same digit.
    auto* second = dome.resultText->child(0)->getComponent<zk::TextMesh>();
    EXPECT_TRUE(text->enabled());
    EXPECT_TRUE(second->enabled());
    EXPECT_EQ(text->text, "5");
    EXPECT_EQ(second->text, "5");
    EXPECT_EQ(text->color, (zk::Color{1, 1, 1, 1}));
}

TEST_F(DiceReading, AnUnarmedDieAtRestIsNotRead) {
    layDie(3);
    game->diceResult = 0;
    // 120 frames give a resting die ample chance to be read; an empty diceside shows that the
    // reading did not even begin.
    engine.step(120);
    EXPECT_EQ(game->diceResult, 0);
    EXPECT_EQ(die->diceside, "");
}

// --- knocks ---

namespace {

// A knock has three outcomes: one hard sound, one sound from each of the two soft groups, or
// silence.
struct KnockCase {
    Vec3 relativeVelocity;
    int hard, soft;  // plays of ids 32..40, and of each of 24..31 and 0..8
};

class DiceKnocks : public DomeTest, public ::testing::WithParamInterface<KnockCase> {};

}  // namespace

TEST_P(DiceKnocks, SoundByHowHardTheDieHits) {
    // Plays are compared before and after, so sounds made while the dome was set up do not count.
    const int hard = plays(32, 40), knock = plays(24, 31), rattle = plays(0, 8), all = allPlays();
    // The collision is made by hand and passed straight to the handler, since the physics could
    // not deliver speeds as exact as 6.99 and 7.01.
    zk::Collision c;
    c.gameObject = dome.shell;
    c.relativeVelocity = GetParam().relativeVelocity;
    die->onCollisionEnter(c);
    EXPECT_EQ(plays(32, 40) - hard, GetParam().hard);
    EXPECT_EQ(plays(24, 31) - knock, GetParam().soft);
    EXPECT_EQ(plays(0, 8) - rattle, GetParam().soft);
    // The total catches a sound outside the three groups: a hard hit may add one play, a soft one
    // two.
    EXPECT_EQ(allPlays() - all, GetParam().hard + 2 * GetParam().soft);
}

// The length of the velocity decides, whatever its direction. Above 7 is hard and below 7 is soft,
// while exactly 7 falls between the two strict comparisons and is silent, so the whole numbers in
// the last two cases matter.
INSTANTIATE_TEST_SUITE_P(Dice, DiceKnocks,
                         ::testing::Values(KnockCase{{7.01f, 0, 0}, 1, 0}, KnockCase{{0, -12, 3}, 1, 0},
                                           KnockCase{{0, -6.99f, 0}, 0, 1}, KnockCase{{0.2f, 0, 0}, 0, 1},
                                           KnockCase{{7, 0, 0}, 0, 0}, KnockCase{{0, 0, -7}, 0, 0}));

namespace {
class DiceKnockDrop : public DomeTest, public ::testing::WithParamInterface<float> {};
}  // namespace

TEST_P(DiceKnockDrop, AThrownDieKnocksByItsRealImpact) {
    const float downSpeed = GetParam();
    layDie(2);
    // Starting 0.4 above its resting height, the die meets the floor in a real collision, so the
    // handler gets its speed from the physics.
    dome.die->setPosition({kCentre.x, dome.restHeight + 0.4f, kCentre.z});
    body->setVelocity({0, -downSpeed, 0});
    const int hard = plays(32, 40), soft = plays(24, 31);
    // The wait ends at the first knock of either kind, before later bounces can add softer ones to
    // the counts.
    ASSERT_TRUE(runUntil([&] { return plays(32, 40) != hard || plays(24, 31) != soft; }, 1));
    // The 8 only separates the listed speeds 1, 5 and 10. The game's own limit is 7, and the throw
    // at 5 must stay below it even with the speed gained in falling.
    const bool expectHard = downSpeed > 8;  // it still gains a little speed on the way down
    EXPECT_EQ(plays(32, 40) - hard, expectHard ? 1 : 0);
    EXPECT_EQ(plays(24, 31) - soft, expectHard ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Dice, DiceKnockDrop, ::testing::Values(1.f, 5.f, 10.f));

// --- the six guarantee ---

namespace {

using DiceSix = DomeTest;

int linesStarting(const std::string& prefix) {
    int n = 0;
    // Searching backward from position 0 can match only at the start of the line, and each match
    // adds one.
    for (const std::string& l : zk::Log::lines()) n += l.rfind(prefix, 0) == 0;
    return n;
}

void setStatus(zarnok::gameEngine* g, int pawn, int status) {
    g->m_pawnBlue[static_cast<size_t>(pawn)]->getComponent<zarnok::pawnHandler>()->m_status = status;
}

}  // namespace

// The rolls 1, 4 and 6 take the count through 1, 2 and 0. The six logs no line of its own, so two
// lines remain in all.
TEST_F(DiceSix, ThePlayersRollsWithoutASixCountUpAndASixClearsThem) {
    game->difficulty = "easy";
    zk::Log::clear();
    EXPECT_EQ(readLyingDie(1), 1);
    EXPECT_EQ(die->noPlayerSixCount, 1);
    EXPECT_TRUE(zk::Log::contains("player has not gotten 6 for 1 turns. (without pawns on board)"));
    EXPECT_EQ(readLyingDie(4), 4);
    EXPECT_EQ(die->noPlayerSixCount, 2);
    EXPECT_TRUE(zk::Log::contains("player has not gotten 6 for 2 turns. (without pawns on board)"));
    EXPECT_EQ(readLyingDie(6), 6);
    EXPECT_EQ(die->noPlayerSixCount, 0);
    EXPECT_EQ(linesStarting("player has not gotten 6"), 2);
}

TEST_F(DiceSix, PawnsOnTheTrackHoldTheCount) {
    game->difficulty = "easy";
    // Starting from 1 tells a held count from one that rose to 2 or was cleared to 0. Status 1
    // means on the track, so pawns 1 and 3 give the two log lines and pawn 0 gives none.
    die->noPlayerSixCount = 1;
    setStatus(game, 0, 2);  // in the goal: not on the track
    setStatus(game, 1, 1);
    setStatus(game, 3, 1);
    zk::Log::clear();
    EXPECT_EQ(readLyingDie(3), 3);
    EXPECT_EQ(die->noPlayerSixCount, 1);
    EXPECT_EQ(zk::Log::count("Blue pawn on board."), 2);
    EXPECT_EQ(linesStarting("player has not gotten 6"), 0);
}

TEST_F(DiceSix, AllPawnsInTheGoalStillCount) {
    game->difficulty = "easy";
    // Status 2 does not hold the count, so with all four pawns in the goal a roll of 2 raises it
    // from 0 to 1.
    for (int i = 0; i < 4; ++i) setStatus(game, i, 2);
    readLyingDie(2);
    EXPECT_EQ(die->noPlayerSixCount, 1);
}

namespace {

struct NotCountedCase {
    const char* difficulty;
    int currentTeam;
};

class DiceSixNotCounted : public DomeTest, public ::testing::WithParamInterface<NotCountedCase> {};

}  // namespace

TEST_P(DiceSixNotCounted, OnlyThePlayersEasyRollsCount) {
    game->difficulty = GetParam().difficulty;
    game->m_currentTeamNumber = GetParam().currentTeam;
    // The count starts above zero so that a wrongly counted six would show too: the 2 would raise
    // it to 4 and the 6 would clear it.
    die->noPlayerSixCount = 3;
    zk::Log::clear();
    for (int face : {2, 6}) readLyingDie(face);
    EXPECT_EQ(die->noPlayerSixCount, 3);
    EXPECT_EQ(linesStarting("player has not gotten 6"), 0);
    EXPECT_EQ(zk::Log::count("Blue pawn on board."), 0);
}

// The difficulty is compared with regard to case, so "Easy" does not switch the guarantee on.
INSTANTIATE_TEST_SUITE_P(Dice, DiceSixNotCounted,
                         ::testing::Values(NotCountedCase{"strategic", 0}, NotCountedCase{"easy", 2},
                                           NotCountedCase{"Easy", 0}));

namespace {

// The first four fields set up the throw; steered and bounciness are what one frame must then
// show.
struct SteerCase {
    const char* difficulty;
    int currentTeam;
    int count;
    float speed;
    bool steered;
    float bounciness;
};

class DiceSixSteering : public DomeTest, public ::testing::WithParamInterface<SteerCase> {};

}  // namespace

TEST_P(DiceSixSteering, ASettlingDieSlewsTowardSixOnlyUnderTheGuarantee) {
    const SteerCase& c = GetParam();
    // The die starts on a face other than six, so that steering has a turn to make.
    layDie(2);
    game->difficulty = c.difficulty;
    game->m_currentTeamNumber = c.currentTeam;
    die->noPlayerSixCount = c.count;
    // Nearly stopped time: frames with no physics step show the steering alone.
    zk::time().timeScale = 0.01f;
    const float dt = engine.options().frameSeconds * 0.01f;
    body->setVelocity({c.speed, 0, 0});
    // The die is moving, so a physics step shows as a changed position. Such a frame may also have
    // turned the die and cannot be judged; the first frame without one decides the test.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Vec3 at = dome.die->position();
        const zk::Quat before = dome.die->rotation();
        engine.step();
        if (dome.die->position() != at) continue;  // a physics step ran in this frame: again
        // The steering covers a share of 4 * dt of the remaining turn in each frame. With a frame
        // of 1/60 second, dt is about 0.00017 and the share about 0.0007, hence the tight
        // tolerance.
        const zk::Quat expected = zk::slerp(before, zk::fromEuler({0, 0, 90}), 4 * dt);
        if (c.steered) {
            EXPECT_LT(zk::angleBetween(dome.die->rotation(), expected), 1e-3f);
            EXPECT_GT(zk::angleBetween(dome.die->rotation(), before), 0.03f);
        } else {
            EXPECT_EQ(dome.die->rotation(), before);
        }
        // The bounciness follows the speed and not the guarantee: 0.5 in the cases up to 2.5,
        // steered or not, and 0.9 at 3.
        EXPECT_FLOAT_EQ(dome.die->getComponent<zk::BoxCollider>()->sharedMaterial()->bounciness, c.bounciness);
        return;
    }
    FAIL() << "every frame ran a physics step";
}

// Two rolls without a six are enough and one is not. The speed must lie in a band: 1 and 2.5 are
// steered, while 0.05 is too slow and 3 too fast.
INSTANTIATE_TEST_SUITE_P(Dice, DiceSixSteering,
                         ::testing::Values(SteerCase{"easy", 0, 2, 1.f, true, 0.5f},
                                           SteerCase{"easy", 0, 5, 2.5f, true, 0.5f},
                                           SteerCase{"easy", 0, 1, 1.f, false, 0.5f},
                                           SteerCase{"strategic", 0, 2, 1.f, false, 0.5f},
                                           SteerCase{"easy", 1, 2, 1.f, false, 0.5f},
                                           SteerCase{"easy", 0, 2, 0.05f, false, 0.5f},
                                           SteerCase{"easy", 0, 2, 3.f, false, 0.9f}));

// --- the six guarantee among friends: each person's rolls count apart ---

namespace {

class DiceSixFriends : public DomeTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides the game that the lines below change.
        DomeTest::SetUp();
        game->difficulty = "easy";
        game->m_withFriends = true;
        game->m_friendTeams[1] = true;          // Green: a friend of Blue, the player
        game->m_inGameOpponentsArray[2] = true;  // Red: the computer
    }
    int rollAs(int team, int face) {
        // The team is set before the reading, since the roll is credited to whoever's turn it is.
        game->m_currentTeamNumber = team;
        return readLyingDie(face);
    }
    /// A frame of a settling die of this team's throw, nearly stopped in time: did it slew toward six?
    bool steersFor(int team) {
        layDie(2);
        game->m_currentTeamNumber = team;
        zk::time().timeScale = 0.01f;
        for (int attempt = 0; attempt < 3; ++attempt) {
            // The velocity is set anew for each attempt, because a physics step in the last one
            // may have changed it out of the steered band.
            body->setVelocity({1, 0, 0});
            const Vec3 at = dome.die->position();
            const zk::Quat before = dome.die->rotation();
            engine.step();
            if (dome.die->position() != at) continue;  // a physics step ran in this frame: again
            // Normal time is restored before returning, so the next call lays its die at full
            // speed.
            zk::time().timeScale = 1;
            return zk::angleBetween(dome.die->rotation(), before) > 0.03f;
        }
        ADD_FAILURE() << "every frame ran a physics step";
        return false;
    }
};

}  // namespace

// Blue's count lives in noPlayerSixCount and is also what noSixCountOf(0) returns. After one roll
// by Blue and two by Green the counts are 1 and 2, and each six clears only its thrower's.
TEST_F(DiceSixFriends, EachPersonsRollsCountApartAndTheComputersNot) {
    rollAs(0, 1);
    rollAs(1, 2);
    rollAs(1, 3);
    rollAs(2, 4);
    EXPECT_EQ(die->noPlayerSixCount, 1);
    EXPECT_EQ(die->noSixCountOf(0), 1);
    EXPECT_EQ(die->noSixCountOf(1), 2);
    EXPECT_EQ(die->noSixCountOf(2), 0) << "a computer team's rolls are not counted";
    rollAs(0, 6);  // the player's six clears the player's count only
    EXPECT_EQ(die->noSixCountOf(0), 0);
    EXPECT_EQ(die->noSixCountOf(1), 2);
    rollAs(1, 6);
    EXPECT_EQ(die->noSixCountOf(1), 0);
}

TEST_F(DiceSixFriends, TheGuaranteeSteersTheThrowOfThePersonWhoseCountIsDue) {
    // The counts are written directly, with no rolls. Green is due while Blue stands at 0, so
    // steering that looked at the wrong person's count would fail one of the checks below.
    die->m_friendNoSixCounts[1] = 2;
    die->m_friendNoSixCounts[2] = 2;  // never counted for a computer; not steered even so
    die->noPlayerSixCount = 0;
    EXPECT_TRUE(steersFor(1));
    EXPECT_FALSE(steersFor(0)) << "the player's own count is not due";
    EXPECT_FALSE(steersFor(2));
    die->noPlayerSixCount = 2;
    EXPECT_TRUE(steersFor(0));
}
