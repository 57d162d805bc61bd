// A pawn's selection in the game scene: the camera view it asks for, its
// selected and resting looks, the markers it leaves behind, and its one
// track step.
#include <gtest/gtest.h>

#include "game/flow_fixture.h"
#include "platform/glow.h"
#include "platform/mesh_renderer.h"
#include "platform/tween.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;
using rules::kRed;
using rules::kYellow;

namespace {

// The expected spot goes with the space the pawn stands on, not its target: from node02 a 1 leads
// to node03, yet the spot is 3, while a pawn standing on node03 gets 1.
struct ViewCase {
    const char* name;
    int team;
    const char* space;  // where the team's pawn 0 stands ("" in its pit)
    int die;
    int spot;  // the camera spot the selection sends the camera to
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class PawnSelectionView : public FlowFixture, public ::testing::WithParamInterface<ViewCase> {};

}  // namespace

TEST_P(PawnSelectionView, ClickingThePawnSendsTheCameraToItsSpot) {
    const ViewCase& c = GetParam();
    startQuiet();
    // The opponent is the next team number, with 3 wrapping round to 0.
    playAs(c.team, {(c.team + 1) % 4});
    // An empty name leaves pawn 0 in its pit; those cases roll a 6 so that it can come out.
    if (*c.space) put(c.team, 0, c.space);
    playerRolls(c.die);
    ASSERT_TRUE(markerShown(0)) << "the pawn may not move";
    ASSERT_TRUE(clickPawn(c.team, 0));
    ASSERT_TRUE(pawn(c.team, 0).isSelected());
    // Read straight after the click: the position target has to be on the spot already, within
    // 0.3, or `spotNow` gives -1.
    EXPECT_EQ(spotNow(), c.spot);
}

// The track cases sit on both sides of each change of view: 2 and 3, 12 and 13, 16 and 17. Moving
// one of these limits in the game makes a neighbouring pair fail.
INSTANTIATE_TEST_SUITE_P(
    PawnView, PawnSelectionView,
    ::testing::Values(ViewCase{"BluePit", kBlue, "", 6, 3}, ViewCase{"GreenPit", kGreen, "", 6, 3},
                      ViewCase{"RedPit", kRed, "", 6, 1}, ViewCase{"YellowPit", kYellow, "", 6, 1},
                      ViewCase{"Space2", kBlue, "node02", 1, 3}, ViewCase{"Space3", kBlue, "node03", 1, 1},
                      ViewCase{"Space12", kBlue, "node12", 1, 1}, ViewCase{"Space13", kBlue, "node13", 1, 0},
                      ViewCase{"Space16", kBlue, "node16", 1, 0}, ViewCase{"Space17", kBlue, "node17", 1, 3},
                      ViewCase{"Space28", kGreen, "node28", 1, 3}, ViewCase{"Goal", kRed, "goalR1", 1, 3}),
    [](const ::testing::TestParamInfo<ViewCase>& p) { return std::string(p.param.name); });

using PawnSelection = FlowFixture;

namespace {
/// Runs until the camera's look target has come to rest; its resting place.
zk::Vec3 lookRestsAt(FlowFixture& f, zarnok::cameraAligner& director) {
    // Call this only after a click has started the tween: with none running, the wait ends at once
    // and the old place is returned. A timeout is recorded as a failure, but the position is still
    // returned. The director comes as a parameter because it is a protected member of the fixture.
    EXPECT_TRUE(f.drive.runUntil([] { return !zk::tweens().isTweening("followerTween"); }, 12));
    return director.m_targetFollower->position();
}
}  // namespace

TEST_F(PawnSelection, APitPawnLooksAtTheStartingSpaceNotBetweenItAndTheMarker) {
    startQuiet();
    playAs(kYellow, {kBlue});
    playerRolls(6);
    ASSERT_TRUE(clickPawn(kYellow, 0));
    // If the pawn and its marker stood together, the point between them would be hardly different
    // from the marker's own place, and the check below could not tell the two rules apart.
    ASSERT_TRUE(glm::length(markerAt(0) - pawnObj(kYellow, 0)->position()) > 1) << "the case shows nothing";
    zk::Vec3 look = lookRestsAt(*this, *director);
    EXPECT_LT(glm::length(look - g->m_startNodeYellow->position()), 1e-3f);
}

TEST_F(PawnSelection, ATrackPawnLooksHalfWayToItsTargetMarker) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node05");
    playerRolls(4);
    // Taken before the click, because selecting lifts the pawn and the half-way point is measured
    // from where it rested.
    zk::Vec3 before = pawnObj(kBlue, 0)->position();
    ASSERT_TRUE(clickPawn(kBlue, 0));
    zk::Vec3 marker = markerAt(0);
    // A 4 from node05 leads to node09, and the marker floats 0.3 above that space.
    EXPECT_LT(glm::length(marker - (spaceObj("node09")->position() + zk::Vec3(0, 0.3f, 0))), 1e-4f);
    zk::Vec3 look = lookRestsAt(*this, *director);
    EXPECT_LT(glm::length(look - (before + (marker - before) * 0.5f)), 1e-3f);
}

TEST_F(PawnSelection, SelectingLiftsAndLightsThePawnAndDeselectingRestsIt) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node22");
    playerRolls(3);
    zk::GameObject* p = pawnObj(kBlue, 0);
    auto* renderer = p->getComponent<zk::MeshRenderer>();
    auto* glow = p->getComponent<zk::Glow>();
    const zarnok::pawnHandler& h = pawn(kBlue, 0);

    ASSERT_TRUE(clickPawn(kBlue, 0));
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"sound_pawn_select", "sound_pawn_select2"}));
    EXPECT_TRUE(glow->enabled());
    // Material 1 is the selected look and material 0 the resting one, checked again after the
    // second click.
    EXPECT_EQ(renderer->sharedMaterial(), h.m_pawnMaterialsBGRY[1]);
    // The lift takes time, so the height is read a second later: 0.84 above the resting height of
    // -1.91.
    runFor(1.0);
    EXPECT_NEAR(p->position().y, -1.07f, 1e-4f);

    // Clears the selection sounds, so that the exact comparison below sees only those of the
    // deselection.
    listen();
    ASSERT_TRUE(clickPawn(kBlue, 0));
    EXPECT_FALSE(h.isSelected());
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"sound_pawn_deselect", "sound_pawn_deselect2"}));
    EXPECT_FALSE(glow->enabled());
    EXPECT_EQ(renderer->sharedMaterial(), h.m_pawnMaterialsBGRY[0]);
    EXPECT_EQ(spotNow(), 6) << "the camera turns back to the whole board";
    runFor(1.0);
    EXPECT_NEAR(p->position().y, kRestY, 1e-4f);
}

TEST_F(PawnSelection, DeselectingBringsBackEveryMarkerAndLeavesNoSpaceClickable) {
    startQuiet();
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node22");
    put(kBlue, 1, "node25");
    put(kBlue, 2, "goalB1");
    playerRolls(2);
    // Pawns 0 to 2 can each go two spaces on, while pawn 3 is still in its pit and a 2 does not
    // bring it out.
    ASSERT_TRUE(markerShown(0) && markerShown(1) && markerShown(2) && !markerShown(3));

    ASSERT_TRUE(clickPawn(kBlue, 1));
    EXPECT_TRUE(markerShown(0));
    // Only marker 0 is left although pawn 1 was picked, and one space is open: node25 plus 2 is
    // node27.
    EXPECT_FALSE(markerShown(1) || markerShown(2) || markerShown(3));
    EXPECT_EQ(clickableSpaces(), std::vector<std::string>{"node27"});

    // A second click on the selected pawn takes the selection back.
    ASSERT_TRUE(clickPawn(kBlue, 1));
    EXPECT_EQ(g->m_currentPawn, nullptr);
    EXPECT_TRUE(clickableSpaces().empty());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(markerShown(i));
        zk::Vec3 p = pawnObj(kBlue, i)->position();
        // Each marker must be back at its own pawn, which a marker left at the target would fail.
        // The height is fixed at -1.8 instead of taken from the pawn, which may still be sinking,
        // as no time has been run since the click.
        EXPECT_LT(glm::length(markerAt(i) - zk::Vec3(p.x, -1.8f, p.z)), 1e-4f);
        EXPECT_TRUE(clickable(pawnObj(kBlue, i)));
    }
    EXPECT_FALSE(markerShown(3));
}

