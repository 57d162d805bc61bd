// Pressing the dome: where the finger goes down and comes up decides between
// a throw, a cancel and nothing; the dome and its floor sink and spring back
// by their easing; a locked dome ignores the player but not the computer.
#include "dice/dome_fixture.h"

using namespace dice_test;
using zk::Vec3;

namespace {

// StaysDown and Nothing are both silent and leave the dome unlocked. They differ in
// moveBottomDown, which is still set after the release for StaysDown and clear for Nothing.
enum class Outcome { Launch, Cancel, Nothing, StaysDown };

struct PressCase {
    Spot down, up;
    Outcome outcome;
};

// The name joins the two spots, as in X_to_Y, and leaves the outcome out. GoogleTest needs unique
// names, so a down/up pair may appear once in the table.
std::string caseName(const ::testing::TestParamInfo<PressCase>& info) {
    return std::string(spotName(info.param.down)) + "_to_" + spotName(info.param.up);
}

class DomePressTable : public DomeTest, public ::testing::WithParamInterface<PressCase> {};
using DomePress = DomeTest;

}  // namespace

TEST_P(DomePressTable, TheReleaseDecides) {
    const PressCase& c = GetParam();
    expectAims(c.down);
    expectAims(c.up);
    auto* ring = ringMesh->getComponent<zk::MeshRenderer>();
    // Switched on by hand, so that the check further down can tell a launch, which turns the ring
    // off, from the other outcomes, which leave it on.
    ring->setEnabled(true);
    f->canPress = true;
    press(c.down);
    engine.step(6);
    // Taken after six frames of holding, as the height the die must not rise above by more than
    // 0.01 when nothing is thrown.
    const Vec3 heldAt = dome.die->position();
    release(c.up);

    const bool launched = c.outcome == Outcome::Launch;
    EXPECT_EQ(f->waitingForDice, launched);
    EXPECT_EQ(die->readDice, launched);
    // A launch uses up the permission to press. After a cancel, a miss or a release in the sky the
    // player may press again.
    EXPECT_EQ(f->canPress, !launched);
    EXPECT_EQ(f->moveBottomDown, c.outcome == Outcome::StaysDown);
    EXPECT_EQ(plays(14, 22), launched ? 1 : 0) << "launch sounds";
    EXPECT_EQ(plays(42, 44), c.outcome == Outcome::Cancel ? 1 : 0) << "cancel sounds";
    EXPECT_EQ(ring->enabled(), !launched);
    if (launched) {
        EXPECT_FLOAT_EQ(f->timeLeft, 8.f);
        EXPECT_GT(body->velocity().y, 5.f);  // the throw acts at once
    } else {
        EXPECT_LT(std::abs(body->velocity().y), 1.f);
        EXPECT_LT(dome.die->position().y, heldAt.y + 0.01f);
    }
}

// Read as a rule: a release Inside launches from each of the three starting spots. A release
// Outside launches unless the finger went down on the Board. A release on the Board cancels a
// press begun Inside or Outside and does nothing after one begun on the Board. A release in the
// Sky decides nothing, so the dome stays down.
INSTANTIATE_TEST_SUITE_P(Dome, DomePressTable,
                         ::testing::Values(PressCase{Spot::Inside, Spot::Inside, Outcome::Launch},
                                           PressCase{Spot::Outside, Spot::Inside, Outcome::Launch},
                                           PressCase{Spot::Inside, Spot::Outside, Outcome::Launch},
                                           PressCase{Spot::Outside, Spot::Outside, Outcome::Launch},
                                           PressCase{Spot::Board, Spot::Inside, Outcome::Launch},
                                           PressCase{Spot::Board, Spot::Outside, Outcome::Nothing},
                                           PressCase{Spot::Board, Spot::Board, Outcome::Nothing},
                                           PressCase{Spot::Inside, Spot::Board, Outcome::Cancel},
                                           PressCase{Spot::Outside, Spot::Board, Outcome::Cancel},
                                           PressCase{Spot::Inside, Spot::Sky, Outcome::StaysDown}),
                         caseName);

TEST_F(DomePress, AHeldDomeStaysDownUntilAReleaseHitsSomething) {
    f->canPress = true;
    press(Spot::Inside);
    release(Spot::Sky);
    engine.step(30);
    EXPECT_TRUE(f->moveBottomDown);
    EXPECT_NEAR(dome.shell->position().y, kCentre.y - 0.1f, 1e-5f);
    EXPECT_NEAR(dome.floor->position().y, f->m_bCtarget.y, 1e-5f);
    // A later press in the sky and a release over the board cancel it.
    press(Spot::Sky);
    // Board to Board does nothing in the table above, so what makes this release a cancel is
    // moveBottomDown, still set from the first press, and not where the latest press began.
    release(Spot::Board);
    EXPECT_FALSE(f->moveBottomDown);
    EXPECT_EQ(plays(42, 44), 1);
    EXPECT_FALSE(f->waitingForDice);
    // One frame is enough for the way up: at normal time scale the dome's easing fraction is
    // clamped to 1.
    engine.step();
    EXPECT_NEAR(dome.shell->position().y, kCentre.y, 1e-5f);
}

TEST_F(DomePress, ALockedDomeIgnoresThePlayer) {
    f->canPress = false;
    const Vec3 domeAt = dome.shell->position(), floorAt = dome.floor->position();
    press(Spot::Inside);
    engine.step(6);
    EXPECT_FALSE(f->moveBottomDown);
    EXPECT_EQ(dome.shell->position(), domeAt);
    EXPECT_EQ(dome.floor->position(), floorAt);
    release(Spot::Inside);
    engine.step(30);
    EXPECT_FALSE(f->waitingForDice);
    EXPECT_FALSE(die->readDice);
    EXPECT_EQ(plays(14, 22) + plays(42, 44), 0);
    EXPECT_LT(dome.die->position().y, dome.restHeight + 0.01f);
}

TEST_F(DomePress, TheComputersPressMovesALockedDomeAndThrowsSilently) {
    f->canPress = false;
    auto* ring = ringMesh->getComponent<zk::MeshRenderer>();
    ring->setEnabled(true);
    // The routine runs up to its first wait inside startRoutine, which is why moveBottomDown can
    // be checked before a frame has passed.
    zk::startRoutine(f, f->simulateClick());
    EXPECT_TRUE(f->moveBottomDown);
    engine.step(2);
    EXPECT_NEAR(dome.shell->position().y, kCentre.y - 0.1f, 1e-5f);
    EXPECT_NEAR(dome.floor->position().y, f->m_bCreset.y - 0.05f, 1e-5f);
    // Read two frames after the press began, so the measured hold comes out slightly short; the
    // 0.05 s of slack below covers that.
    const double pressed = zk::time().time;
    // Zero means "not seen yet". If no throw is seen before the reading is armed, thrown stays 0
    // and the difference to pressed turns negative, which fails the first check.
    double thrown = 0, armed = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (!thrown && body->velocity().y > 2) thrown = zk::time().time;
            if (!armed && f->waitingForDice) armed = zk::time().time;
            return armed != 0;
        },
        2));
    EXPECT_GE(thrown - pressed, 0.4 - 0.05);  // held 0.4 to 0.6 s
    EXPECT_LE(thrown - pressed, 0.6 + 0.05);
    EXPECT_NEAR(armed - thrown, 0.1, 0.04);   // the reading is armed 0.1 s after the throw
    EXPECT_TRUE(die->readDice);
    EXPECT_FALSE(f->canPress);
    // Here the computer's throw differs from the player's, which plays one launch sound and turns
    // the ring off.
    EXPECT_EQ(plays(14, 22), 0);
    EXPECT_TRUE(ring->enabled());
}

namespace {

class DomeEasing : public DomeTest, public ::testing::WithParamInterface<float> {};

/// One frame's easing step from p toward q.
float eased(float p, float q, float t) { return p + (q - p) * zk::clamp01(t); }

}  // namespace

TEST_P(DomeEasing, DomeAndFloorMoveByTheirFractionOfTheFrame) {
    const float scale = GetParam();
    zk::time().timeScale = scale;
    engine.step();  // the new scale counts from here
    const float dt = engine.options().frameSeconds * scale;
    f->canPress = true;
    press(Spot::Inside);  // the dome starts sinking in the next frame
    ASSERT_TRUE(f->moveBottomDown);
    // Both heights are read after the press and before the frame, since the expected step is
    // worked out from where the parts stand when that frame begins.
    float dome0 = dome.shell->position().y, floor0 = dome.floor->position().y;
    engine.step();
    EXPECT_NEAR(dome.shell->position().y, eased(dome0, f->m_kuputarget.y, 5950 * dt), 1e-6f);
    EXPECT_NEAR(dome.floor->position().y, eased(floor0, f->m_bCtarget.y, 5950 * dt), 1e-6f);
    for (zk::GameObject* part : f->m_kupu) EXPECT_EQ(part->position(), dome.shell->position()) << part->name();

    release(Spot::Board);  // a cancel: both head back up from the next frame on
    dome0 = dome.shell->position().y;
    floor0 = dome.floor->position().y;
    engine.step();
    EXPECT_NEAR(dome.shell->position().y, eased(dome0, f->m_kupureset.y, 5950 * dt), 1e-6f);
    // The floor rises with the factor 150, not the 5950 of the other three moves, so at small time
    // scales it lags behind the dome.
    EXPECT_NEAR(dome.floor->position().y, eased(floor0, f->m_bCreset.y, 150 * dt), 1e-6f);
    if (scale < 0.1f) {
        EXPECT_LT(dome.floor->position().y, f->m_bCreset.y - 1e-4f) << "part of the way only";
    } else {
        EXPECT_FLOAT_EQ(dome.floor->position().y, f->m_bCreset.y);
    }
}

// With frames of 1/60 s, for example, 5950 * dt is about 99, 0.99 and 0.099 at these scales, and
// 150 * dt is 2.5, 0.025 and 0.0025. Values above 1 are clamped, so the first scale covers the
// full jump and the others a partial step.
INSTANTIATE_TEST_SUITE_P(Dome, DomeEasing, ::testing::Values(1.f, 0.01f, 0.001f));
