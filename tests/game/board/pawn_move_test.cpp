// A pawn's move in the game scene: the spaces it walks over, its step
// sounds, the camera view, how long it walks, where it ends, and the capture
// of the pawn it lands on.
#include <gtest/gtest.h>

#include <cmath>

#include "game/flow_fixture.h"
#include "platform/tween.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;

namespace {

// In these cases a walk lasts 0.3 s plus 0.5 s for each space, so five spaces take 2.8 s, and the
// camera is given 0.3 s more than that. The status is 1 on the track and 2 in the goal. Goal
// spaces are numbered from 91, so goalB2 is 92.
struct MoveCase {
    const char* name;
    const char* from;  // Blue pawn 0's space ("" in its pit)
    int die;
    const char* target;
    std::vector<std::string> path;
    std::vector<std::string> sounds;  // step sounds, in order
    int spot;                         // camera spot of the walk; -1: no camera call
    float lookSeconds;                // the time the walk gives the camera
    float walkSeconds;
    int status, steps, number;        // where the pawn ends
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// Keeps the names that begin with the step sound's prefix, in their order; rfind with position 0
// can match at the very start only. Other sounds heard during the walk, such as the selection's,
// drop out.
std::vector<std::string> stepSounds(const std::vector<std::string>& heard) {
    std::vector<std::string> out;
    for (const std::string& n : heard)
        if (n.rfind("sound_pawn_move", 0) == 0) out.push_back(n);
    return out;
}

/// The look target eases (in-out cubic) from `from` to `to`; the fraction it
/// has covered after `elapsed` seconds gives the tween's whole length.
double easedLength(const zk::Vec3& from, const zk::Vec3& to, const zk::Vec3& now, double elapsed) {
    zk::Vec3 d = to - from;
    double f = glm::dot(now - from, d) / glm::dot(d, d);
    double u = f < 0.5 ? std::cbrt(f / 4) : 1 - std::cbrt(2 * (1 - f)) / 2;
    return elapsed / u;
}

/// How much longer than the time a camera call gives its spot the look
/// target takes, by the stored game speed (the settings panel stores it at
/// scene start).
double lookLag() {
    // Without a stored speed the middle value, 4.5 s, applies.
    int speed = zk::prefs().getInt("s_speed", 1);
    return speed == 2 ? 6.0 : speed == 1 ? 4.5 : 3.5;
}

class PawnMove : public FlowFixture, public ::testing::WithParamInterface<MoveCase> {};

}  // namespace

TEST_P(PawnMove, WalksItsPathWithItsSoundsAndView) {
    const MoveCase& c = GetParam();
    startQuiet();
    playAs(kBlue, {kGreen});
    // An empty name leaves the pawn in its pit, where the start of the game put it.
    if (*c.from) put(kBlue, 0, c.from);
    playerRolls(c.die);
    ASSERT_EQ(targeting->m_AI_moveArray.size(), 1u);
    // The target is the text after the last comma of the option.
    ASSERT_EQ(targeting->m_AI_moveArray[0].substr(targeting->m_AI_moveArray[0].rfind(',') + 1), c.target);

    zk::GameObject* mover = pawnObj(kBlue, 0);
    zk::GameObject* target = spaceObj(c.target);
    // Remembered before the move, because m_currentNode will point to another space afterwards.
    zk::GameObject* left = pawn(kBlue, 0).m_currentNode;
    parkPositionTarget();
    listen();
    watchWalk(mover);
    const zk::Vec3 lookFrom = director->m_targetFollower->position();
    const double t0 = zk::time().time;
    zk::startRoutine(g, pawn(kBlue, 0).movePawn(target));  // as the click on the target does
    // No frame has run yet: the space is given up in the part of the routine before its first
    // wait.
    EXPECT_EQ(left->getComponent<zarnok::nodeCheck>()->m_visitingPawn, nullptr) << "the pawn leaves its space";
    EXPECT_FALSE(clickable(mover)) << "the player's pawn cannot be clicked while it walks";

    // The look target while the walk runs tells the time given to the camera.
    if (c.spot >= 0) {
        // Measured 0.15 s before the walk ends, since the deselection at the end sends the camera
        // elsewhere and the easing could no longer be read from this one target.
        runFor(c.walkSeconds - 0.15);
        double length = easedLength(lookFrom, target->position(), director->m_targetFollower->position(),
                                    zk::time().time - t0);
        // For OneStep at the middle speed the whole tween should last 5.6 s; less the lag of 4.5
        // s, that leaves the 1.1 s in the table.
        EXPECT_NEAR(length - lookLag(), c.lookSeconds, 0.05);
    }
    ASSERT_TRUE(runUntilTrue([&] { return space(c.target).m_visitingPawn == mover; }, 10));
    EXPECT_NEAR(zk::time().time - t0, c.walkSeconds, 0.03);

    EXPECT_EQ(walked, c.path);
    EXPECT_EQ(stepSounds(heardNames()), c.sounds);
    std::vector<int> views = jumpSpots();
    std::vector<int> expected{6};  // the deselection at the end turns to the whole board
    // The walk's view comes before the deselection's. The pawn leaving its pit makes no call of
    // its own, so there the 6 stands alone.
    if (c.spot >= 0) expected.insert(expected.begin(), c.spot);
    EXPECT_EQ(views, expected);

    const zarnok::pawnHandler& h = pawn(kBlue, 0);
    EXPECT_EQ(h.m_status, c.status);
    EXPECT_EQ(h.m_stepsToFinishLine, c.steps);
    EXPECT_EQ(h.m_currentNodeNumber, c.number);
    EXPECT_EQ(h.m_currentNode, target);
    EXPECT_FALSE(h.isSelected());
    // The check returns a description of what does not fit together in the scene, so an empty text
    // means that pawns and spaces agree.
    EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(markerShown(i) || clickable(pawnObj(kBlue, i)));

    runFor(1.0);
    EXPECT_NEAR(mover->position().y, kRestY, 1e-4f) << "the pawn rests after its move";
}

// The ring has 28 spaces, so node26 plus 5 is 31 and wraps to node03, while the steps left fall
// from 23 to 18. Blue leaves the ring after node21: four steps from node19 go over node20 and
// node21 into goalB1 and goalB2. On the track the last step sounds move6 and those before it count
// up from move1; inside the goal and out of the pit there are no step sounds.
INSTANTIATE_TEST_SUITE_P(
    PawnWalk, PawnMove,
    ::testing::Values(
        MoveCase{"OneStep", "node25", 1, "node26", {"node26"}, {"sound_pawn_move6"}, 3, 1.1f, 0.8f, 1, 23, 26},
        MoveCase{"OverTheEndOfTheRing", "node26", 5, "node03", {"node27", "node28", "node01", "node02", "node03"},
                 {"sound_pawn_move1", "sound_pawn_move2", "sound_pawn_move3", "sound_pawn_move4", "sound_pawn_move6"},
                 2, 3.1f, 2.8f, 1, 18, 3},
        MoveCase{"IntoTheGoal", "node19", 4, "goalB2", {"node20", "node21", "goalB1", "goalB2"},
                 {"sound_pawn_move1", "sound_pawn_move2", "sound_pawn_move3", "sound_pawn_move6"}, 2, 2.6f, 2.3f,
                 2, 0, 92},
        MoveCase{"OntoTheFinishSpace", "node17", 4, "node21", {"node18", "node19", "node20", "node21"},
                 {"sound_pawn_move1", "sound_pawn_move2", "sound_pawn_move3", "sound_pawn_move6"}, 3, 2.6f, 2.3f,
                 1, 0, 21},
        MoveCase{"InsideTheGoal", "goalB1", 3, "goalB4", {"goalB2", "goalB3", "goalB4"}, {}, 3, 2.1f, 1.8f, 2, 0, 94},
        MoveCase{"OutOfThePit", "", 6, "node22", {"node22"}, {}, -1, 0, 0.8f, 1, 27, 22}),
    [](const ::testing::TestParamInfo<MoveCase>& p) { return std::string(p.param.name); });

using PawnCapture = FlowFixture;

TEST_F(PawnCapture, TheCapturedPawnHopsHomeWhileTheMoverTakesItsSpace) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node25");
    put(kGreen, 1, "node28");
    playerRolls(3);
    ASSERT_EQ(targeting->m_AI_moveArray, std::vector<std::string>{"eat,25,node28"});
    zk::GameObject* mover = pawnObj(kBlue, 0);
    zk::GameObject* victim = pawnObj(kGreen, 1);
    // Pawn 1 belongs to pitG2, as the spaces' names count from 1. It is empty now because the pawn
    // was put on the track.
    zk::GameObject* pit = spaceObj("pitG2");
    ASSERT_EQ(pit->getComponent<zarnok::nodeCheck>()->m_visitingPawn, nullptr);
    const zarnok::pawnHandler& v = pawn(kGreen, 1);

    listen();
    const double t0 = zk::time().time;
    zk::startRoutine(g, pawn(kBlue, 0).movePawn(spaceObj("node28")));
    frames(1);
    EXPECT_EQ(plays("sound_pawn_eaten"), 1) << "the capture starts with the move";

    // Stops before 0.4 s, while the pawn is at the top of its hop and still counted as being on
    // the track.
    runFor(0.3);
    EXPECT_NEAR(victim->position().y, -1.04f, 1e-3f) << "the short hop";
    EXPECT_EQ(v.m_status, 1) << "still on the track until 0.4 s";

    ASSERT_TRUE(runUntilTrue([&] { return v.m_status == 0; }, 1));
    EXPECT_NEAR(zk::time().time - t0, 0.4, 0.03);
    EXPECT_EQ(v.m_currentNodeNumber, 0);
    EXPECT_EQ(v.m_stepsToFinishLine, 0);
    EXPECT_EQ(v.m_currentNode, pit);
    EXPECT_EQ(pit->getComponent<zarnok::nodeCheck>()->m_visitingPawn, victim);
    // For a while the captured pawn is entered in two spaces: its pit already has it, and node28
    // does not let go of it until the mover arrives and overwrites the entry.
    EXPECT_EQ(space("node28").m_visitingPawn, victim) << "the contested space keeps it until the mover arrives";

    ASSERT_TRUE(runUntilTrue([&] { return space("node28").m_visitingPawn == mover; }, 3));
    // Three spaces at 0.5 s plus 0.3 s, the same time as a walk without a capture.
    EXPECT_NEAR(zk::time().time - t0, 1.8, 0.03);

    const zk::Vec3 home{pit->position().x, kRestY, pit->position().z};
    // runFor takes a duration, so the time already passed is subtracted to stop at 1.85 s after
    // the start. The 0.1 s that follows leads to 1.95 s, and the landing at 1.9 s lies between the
    // two.
    runFor(t0 + 1.85 - zk::time().time);
    EXPECT_GT(glm::length(victim->position() - home), 1e-4f) << "not home before 1.9 s";
    runFor(0.1);
    EXPECT_LT(glm::length(victim->position() - home), 1e-4f);

    EXPECT_EQ(pawn(kBlue, 0).m_currentNodeNumber, 28);
    EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
    ASSERT_EQ(told.moves.size(), 1u);
    EXPECT_EQ(told.moves[0].captured, victim->name());
}

TEST_F(PawnCapture, ComingOutOfThePitOntoAnotherTeamsPawnSendsItHome) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kGreen, 2, "node22");
    playerRolls(6);
    // node22 is Blue's starting space, and the 0 stands for a pawn coming from its pit.
    ASSERT_EQ(targeting->m_AI_moveArray, std::vector<std::string>{"eat,0,node22"});
    zk::startRoutine(g, pawn(kBlue, 0).movePawn(spaceObj("node22")));
    // Long enough for both: the mover needs 0.8 s, and the captured pawn is home after 1.9 s.
    runFor(2.0);
    EXPECT_EQ(space("node22").m_visitingPawn, pawnObj(kBlue, 0));
    EXPECT_EQ(pawn(kBlue, 0).m_currentNodeNumber, 22);
    EXPECT_EQ(pawn(kGreen, 2).m_status, 0);
    EXPECT_EQ(pawn(kGreen, 2).m_currentNode, spaceObj("pitG3"));
    EXPECT_EQ(space("pitG3").m_visitingPawn, pawnObj(kGreen, 2));
    EXPECT_EQ(space("pitB1").m_visitingPawn, nullptr);
    EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
}

TEST_F(PawnCapture, TheCapturedPawnIsSeenFlyingHomeInAnArc) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node25");
    put(kGreen, 1, "node28");
    playerRolls(3);
    zk::GameObject* victim = pawnObj(kGreen, 1);
    const zk::Vec3 pit = spaceObj("pitG2")->position();
    const zk::Vec3 home{pit.x, kRestY, pit.z};
    const double t0 = zk::time().time;
    zk::startRoutine(g, pawn(kBlue, 0).movePawn(spaceObj("node28")));

    ASSERT_TRUE(runUntilTrue([&] { return pawn(kGreen, 1).m_status == 0; }, 1));
    const zk::Vec3 from = victim->position();  // the top of the short hop, where the way home begins
    EXPECT_NEAR(from.y, -1.04f, 1e-3f);
    // The ground plane is x and z; height is looked at separately, so that the arc does not
    // disturb the test for a straight way.
    const zk::Vec2 ground0{from.x, from.z}, ground1{home.x, home.z};
    float highest = 0;
    int inFlight = 0;
    zk::Vec3 last = from;
    float longestStep = 0;
    // The millisecond keeps rounding in the summed frame times from adding a frame after the
    // landing.
    while (zk::time().time < t0 + 1.9 - 1e-3) {
        frames(1);
        const zk::Vec3 p = victim->position();
        longestStep = std::max(longestStep, glm::length(p - last));
        last = p;
        // Seen from above it goes straight home; it rises over the straight line between.
        const zk::Vec2 ground{p.x, p.z};
        // The part of the way covered over the ground, 0 at the start and 1 at the pit. It gives
        // the nearest point on the line and, clamped, the height the pawn would have without an
        // arc.
        const float along = glm::dot(ground - ground0, ground1 - ground0) / glm::dot(ground1 - ground0, ground1 - ground0);
        const zk::Vec2 onLine = ground0 + (ground1 - ground0) * along;
        EXPECT_LT(glm::length(ground - onLine), 1e-3f);
        const float lineY = from.y + (home.y - from.y) * std::clamp(along, 0.f, 1.f);
        highest = std::max(highest, p.y - lineY);
        // Counts the frames in which the pawn is drawn away from its pit. A pawn that was simply
        // set down at home would leave this near zero.
        inFlight += glm::length(p - home) > 1e-3f;
    }
    EXPECT_GT(highest, 1.f) << "an arc high over the board";
    // The flight from 0.4 to 1.9 s is 1.5 s of game time, one real second at this speed. That is
    // about 60 frames at 60 a second, so 50 leaves some room.
    EXPECT_GT(inFlight, 50) << "drawn on its way for most of a second at 1.5 times real time";
    EXPECT_LT(longestStep, 0.25f) << "no jumps";
    runFor(0.1);
    // Compared exactly, without a tolerance: the last step of the flight has to set the end
    // position itself, not just come close to it.
    EXPECT_EQ(victim->position(), home) << "it lands exactly in its pit, 1.9 s after the move began";
}
