// The board input through the real scene: presses and releases at screen
// pixels, cast through the camera, make pawn and space clicks.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "game/inputLimiter.h"
#include "platform/camera.h"
#include "platform/physics_world.h"
#include "platform/screen.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;

namespace {

/// Blue (the player) against Green; Blue's pawns 0 and 1 on node22 and
/// node25, the others in the pit. A roll of 2 offers node24 and node27.
class BoardInput : public FlowFixture {
protected:
    // The roll is left to the tests, so that one can add pawns first and another can click before
    // there is any roll.
    void SetUp() override {
        startQuiet();
        playAs(kBlue, {kGreen});
        put(kBlue, 0, "node22");
        put(kBlue, 1, "node25");
    }
    // A name with no visible point fails the test but does not stop it; the press then goes to
    // pixel (0, 0).
    zk::Vec2 pixelOf(const std::string& name) {
        auto at = driver::visiblePointOf(zk::find(name));
        EXPECT_TRUE(at.has_value()) << name << " cannot be pressed";
        return at.value_or(zk::Vec2(0));
    }
    // A pixel close to the screen's edge, used as a place to release where no pawn is met. It is
    // worked out from the current screen height at each call.
    static zk::Vec2 sky() { return {4, static_cast<float>(zk::screen().height() - 4)}; }
    bool selected(int team, int i) const { return pawn(team, i).isSelected(); }
    // Looks at all sixteen pawns, so a selection on the wrong team is noticed too.
    bool noneSelected() const {
        for (int t = 0; t < 4; ++t)
            for (int i = 0; i < 4; ++i)
                if (pawn(t, i).isSelected()) return false;
        return true;
    }
};

}  // namespace

// The two gestures that must fail come first and are checked one by one, so the selection at the
// end can only come from the press and release on the same pawn.
TEST_F(BoardInput, PressAndReleaseMustMeetTheSamePawn) {
    playerRolls(2);
    pressRelease(pixelOf("pBlue1"), pixelOf("pBlue2"));
    EXPECT_TRUE(noneSelected());
    pressRelease(pixelOf("pBlue1"), sky());
    EXPECT_TRUE(noneSelected());
    pressRelease(pixelOf("pBlue1"), pixelOf("pBlue1"));
    EXPECT_TRUE(selected(kBlue, 0));
    EXPECT_EQ(g->m_currentPawn, pawnObj(kBlue, 0));
}

TEST_F(BoardInput, ASpaceClickWithNoPawnSelectedDoesNothing) {
    playerRolls(2);
    // Before a pawn is chosen the space takes no clicks, so its collider is switched on by hand.
    // What is tested is then the missing selection, not a ray that meets nothing.
    zarnok::setClickable(spaceObj("node24"), true);
    ASSERT_TRUE(click("node24"));
    EXPECT_TRUE(told.moves.empty());
    EXPECT_EQ(g->m_currentPawn, nullptr);
    // The ignored click must not start the lock that follows a real move command.
    EXPECT_TRUE(g->ableToClickForTests());
}

// One click does both halves of the change: pawn 0 is put down and pawn 1 picked up, with node27
// (25 and 2) now the single space to click.
TEST_F(BoardInput, ASecondPawnClickMovesTheSelectionToIt) {
    playerRolls(2);
    ASSERT_TRUE(clickPawn(kBlue, 0));
    ASSERT_TRUE(selected(kBlue, 0));
    // Leaves out the sounds of the first selection, so that each of the four sounds below is
    // counted once for the change alone.
    listen();
    ASSERT_TRUE(clickPawn(kBlue, 1));
    EXPECT_FALSE(selected(kBlue, 0));
    EXPECT_TRUE(selected(kBlue, 1));
    EXPECT_EQ(g->m_currentPawn, pawnObj(kBlue, 1));
    EXPECT_EQ(clickableSpaces(), std::vector<std::string>{"node27"});
    for (const char* sound : {"sound_pawn_deselect", "sound_pawn_deselect2", "sound_pawn_select", "sound_pawn_select2"})
        EXPECT_EQ(plays(sound), 1) << sound;
}

// After the second click the scene is back in the state just after the roll, markers included, and
// the same pawn can be taken up again without a new roll.
TEST_F(BoardInput, ClickingTheSelectedPawnAgainDeselectsIt) {
    playerRolls(2);
    ASSERT_TRUE(clickPawn(kBlue, 0));
    ASSERT_TRUE(clickPawn(kBlue, 0));
    EXPECT_TRUE(noneSelected());
    EXPECT_EQ(g->m_currentPawn, nullptr);
    EXPECT_TRUE(markerShown(0) && markerShown(1));
    ASSERT_TRUE(clickPawn(kBlue, 0)) << "and it may be chosen again";
    EXPECT_TRUE(selected(kBlue, 0));
}

// A live collider is not enough for a click to count. A pawn also has to belong to the current
// team and have a marker, and a space has to be the chosen pawn's own target.
TEST_F(BoardInput, OnlyTheCurrentTeamsMarkedPawnsAndTheChosenTargetTakeClicks) {
    put(kBlue, 2, "node23");  // blocked by pawn 1 on node25
    put(kGreen, 0, "node10");
    playerRolls(2);
    ASSERT_FALSE(markerShown(2));
    // Colliders left on, as an earlier pass may leave them: still no click.
    zarnok::setClickable(pawnObj(kBlue, 2), true);
    zarnok::setClickable(pawnObj(kGreen, 0), true);
    ASSERT_TRUE(clickPawn(kBlue, 2));
    ASSERT_TRUE(clickPawn(kGreen, 0));
    EXPECT_TRUE(noneSelected());

    ASSERT_TRUE(clickPawn(kBlue, 0));
    // Pawn 0 goes to node24 and pawn 1 would go to node27. Both spaces now take rays, but only
    // node24 may produce a move.
    zarnok::setClickable(spaceObj("node27"), true);  // the other pawn's target
    ASSERT_TRUE(click("node27"));
    EXPECT_TRUE(told.moves.empty());
    ASSERT_TRUE(click("node24"));
    ASSERT_EQ(told.moves.size(), 1u);
    EXPECT_EQ(told.moves[0].pawn, "pBlue1");
    EXPECT_EQ(told.moves[0].target, "node24");
}

// The pawn's collider is on and it is the player's turn, so the missing roll is what must turn the
// click away.
TEST_F(BoardInput, NoClickCountsBeforeTheRoll) {
    // The team has to be set before the hand-over, which starts the turn of the team found here.
    g->m_currentTeamNumber = kBlue;
    g->turnHandOver();  // the player's turn waits for the dome
    frames(1);
    zarnok::setClickable(pawnObj(kBlue, 0), true);
    ASSERT_TRUE(clickPawn(kBlue, 0));
    EXPECT_TRUE(noneSelected());
}

// The lock runs for a fixed time from the move command and does not depend on the walk: two spaces
// are done after 1.3 seconds, yet clicks stay off until 2.0.
TEST_F(BoardInput, TheBoardIsLockedForTwoSecondsAfterTheMoveCommand) {
    playerRolls(2);
    ASSERT_TRUE(clickPawn(kBlue, 0));
    ASSERT_TRUE(click("node24"));
    ASSERT_EQ(told.moves.size(), 1u);
    // The moment the move was reported, in game time, from which the lock is measured. The
    // tolerance of 0.03 leaves room for the lock ending between two frames.
    const double t0 = told.moves[0].at;
    EXPECT_FALSE(g->ableToClickForTests());
    ASSERT_TRUE(runUntilTrue([&] { return g->ableToClickForTests(); }, 3));
    EXPECT_NEAR(zk::time().time - t0, 2.0, 0.03) << "though the walk took 1.3 seconds";
}

// The same pawn is seen at different pixels by the two cameras. While the top camera is on, its
// pixel must select the pawn and the main camera's must not.
TEST_F(BoardInput, RaysComeFromTheTopCameraWhileItIsOn) {
    playerRolls(2);
    zk::Camera* top = g->m_topCamera;
    top->setEnabled(true);
    frames(1);
    zk::GameObject* p = pawnObj(kBlue, 0);
    zk::Vec3 s = top->worldToScreenPoint(p->position() + zk::Vec3(0, 0.4f, 0));
    const zk::Vec2 fromTop{s.x, s.y};
    const zk::Vec3 m = g->m_mainCamera->worldToScreenPoint(p->position() + zk::Vec3(0, 0.4f, 0));
    const zk::Vec2 fromMain{m.x, m.y};
    zk::RaycastHit hit;
    // These two casts make sure the case can tell the cameras apart: from the top camera the first
    // pixel meets the pawn and the second does not.
    ASSERT_TRUE(zk::physics().raycast(top->screenPointToRay(fromTop), 100.f, hit) && hit.gameObject == p);
    ASSERT_FALSE(zk::physics().raycast(top->screenPointToRay(fromMain), 100.f, hit) && hit.gameObject == p);

    pressRelease(fromMain, fromMain);
    EXPECT_TRUE(noneSelected()) << "the main camera's view of the pawn does not count";
    pressRelease(fromTop, fromTop);
    EXPECT_TRUE(selected(kBlue, 0));
}

// The camera is placed straight above the pawn, 102 and then 98 units from its top. The far case
// has to come first, as a selection made at 98 would still be there when 102 is checked.
TEST_F(BoardInput, NothingFartherThanAHundredUnitsIsClicked) {
    playerRolls(2);
    zk::GameObject* p = pawnObj(kBlue, 0);
    // The top of the pawn, as a ray from straight above meets it.
    zk::RaycastHit top;
    // Distance counts to the point where the ray meets the collider, not to the pawn's origin, so
    // that point is found by a cast from 5 units above.
    ASSERT_TRUE(zk::physics().raycast(p->position() + zk::Vec3(0, 5, 0), {0, -1, 0}, 10.f, top));
    ASSERT_EQ(top.gameObject, p);
    zk::GameObject* cam = director->gameObject();
    for (float distance : {102.f, 98.f}) {
        SCOPED_TRACE(distance);
        cam->setPosition(top.point + zk::Vec3(0, distance, 0));
        frames(1);  // the camera turns to its look target
        zk::Vec3 s = g->m_mainCamera->worldToScreenPoint(top.point);
        pressRelease({s.x, s.y}, {s.x, s.y});
        EXPECT_EQ(selected(kBlue, 0), distance < 100);
    }
}

// The input remembers the name of the last pawn pressed, and a press on an untagged object such as
// the dome does not clear it. A release is compared with that name, so a press on the dome let go
// over pBlue1 selects it if pBlue1 was the last pawn pressed.
TEST_F(BoardInput, APressOnAnUntaggedObjectKeepsTheNameOfTheLastPawnPressed) {
    playerRolls(2);
    const zk::Vec2 domePixel = pixelOf("kupu_inside");
    pressRelease(pixelOf("pBlue1"), sky());
    ASSERT_TRUE(noneSelected());
    pressRelease(domePixel, pixelOf("pBlue1"));
    EXPECT_TRUE(selected(kBlue, 0)) << "the release on the pawn pressed before counts";

    // Puts pawn 0 down again, so the second half starts with nothing selected; the remembered name
    // is then replaced by pressing pBlue2.
    ASSERT_TRUE(clickPawn(kBlue, 0));
    pressRelease(pixelOf("pBlue2"), sky());
    pressRelease(domePixel, pixelOf("pBlue1"));
    EXPECT_TRUE(noneSelected()) << "the last pawn pressed was another";
}

// A roll of 5 takes pawn 0 from node22 to node27, a walk longer than the two-second lock. In the
// gap between the lock's end and the arrival, clicks are accepted again but must not start a
// second move or change the selection.
TEST_F(BoardInput, AClickDuringALongWalkStartsNothing) {
    playerRolls(5);
    ASSERT_TRUE(clickPawn(kBlue, 0));
    ASSERT_TRUE(click("node27"));
    ASSERT_EQ(told.moves.size(), 1u);
    runFor(2.1);  // past the lock, the walk (2.8 s) still running
    ASSERT_TRUE(g->ableToClickForTests());
    // Pawn and space still take rays at this point, so the clicks below are turned away by the
    // game's state and not by a missing collider.
    ASSERT_TRUE(clickable(pawnObj(kBlue, 1)) && clickable(spaceObj("node27"))) << "the case would show nothing";
    ASSERT_TRUE(click("node27"));
    ASSERT_TRUE(clickPawn(kBlue, 1));
    EXPECT_EQ(told.moves.size(), 1u);
    EXPECT_FALSE(selected(kBlue, 1));
    EXPECT_EQ(g->m_currentPawn, pawnObj(kBlue, 0));
    // The walk has to end as if nothing had been clicked: pawn 0 on node27, and pawn 1, which it
    // passed, still on node25.
    ASSERT_TRUE(runUntilTrue([&] { return space("node27").m_visitingPawn == pawnObj(kBlue, 0); }, 2));
    EXPECT_EQ(zarnok::sceneInvariantFault(*g), "");
    EXPECT_EQ(pawn(kBlue, 1).m_currentNode, spaceObj("node25"));
}

// If one click were handled twice, the pawn would be selected and put down again in the same
// gesture; if it were lost, nothing would change. Both show up in the checks after each click.
TEST_F(BoardInput, EachClickCountsOnceWhateverTheFramesPhysicsSteps) {
    // Slow game time gives frames without a physics step, fast game time
    // frames with several.
    for (float scale : {0.05f, 1.5f, 8.f}) {
        SCOPED_TRACE(scale);
        // The rounds share one scene. Each ends with no pawn selected, so the next scale starts
        // from the same state with a new roll.
        zk::time().timeScale = scale;
        playerRolls(2);
        ASSERT_TRUE(clickPawn(kBlue, 0));
        EXPECT_TRUE(selected(kBlue, 0));
        ASSERT_TRUE(clickPawn(kBlue, 0));
        EXPECT_TRUE(noneSelected());
    }
}

// The limiter governs the user interface alone; board clicks are cast through the camera and must
// not depend on it.
TEST_F(BoardInput, SwitchingTheUiInputOffLeavesTheBoardClickable) {
    playerRolls(2);
    g->m_inputLimiter->toggleInput(false);
    ASSERT_TRUE(clickPawn(kBlue, 0));
    EXPECT_TRUE(selected(kBlue, 0));
}

namespace {

/// Blue on `space` selected for a roll of `die`, the camera come to rest on
/// the view the selection asked for.
struct HiddenTarget : BoardInput {
    // Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. The
    // target returned may be null, so callers check it before use.
    zk::GameObject* selectOn(const char* space, int die) {
        put(kBlue, 0, space);
        playerRolls(die);
        EXPECT_TRUE(click("pBlue1"));
        EXPECT_TRUE(selected(kBlue, 0));
        runFor(4);  // the lift and the camera's move
        return targeting->targetSpaceOf(pawnObj(kBlue, 0));
    }
    // The pixel of the object's origin in the main camera, whether or not something stands in
    // front of it. Unlike pixelOf, it can therefore give a point that is covered.
    zk::Vec2 middleOf(const zk::GameObject* o) const {
        const zk::Vec3 at = g->m_mainCamera->worldToScreenPoint(o->position());
        return {at.x, at.y};
    }
};

}  // namespace

// From node03 with a 1 the lifted pawn covers node04. A press at the middle of the space meets the
// pawn first, which would normally put it down, but here it counts as a click on the target.
TEST_F(HiddenTarget, APressOnTheLiftedPawnInFrontOfItsTargetMakesTheMove) {
    zk::GameObject* target = selectOn("node03", 1);
    ASSERT_NE(target, nullptr);
    const zk::Vec2 middle = middleOf(target);
    ASSERT_TRUE(zarnok::hides(*g->m_mainCamera, pawnObj(kBlue, 0), target))
        << "from this view the pawn no longer hides its target: the case shows nothing";
    pressRelease(middle, middle);
    ASSERT_EQ(told.moves.size(), 1u) << "the press on the pawn in front of its target made no move";
    EXPECT_EQ(told.moves[0].target, "node04");
}

// The counterpart: from node22 the pawn does not cover node24, so a press on it keeps its usual
// meaning and no move is made.
TEST_F(HiddenTarget, ElsewhereAPressOnTheSelectedPawnPutsItDown) {
    zk::GameObject* target = selectOn("node22", 2);
    ASSERT_NE(target, nullptr);
    ASSERT_FALSE(zarnok::hides(*g->m_mainCamera, pawnObj(kBlue, 0), target));
    pressRelease(pixelOf("pBlue1"), pixelOf("pBlue1"));
    EXPECT_TRUE(noneSelected());
    EXPECT_TRUE(told.moves.empty());
}
