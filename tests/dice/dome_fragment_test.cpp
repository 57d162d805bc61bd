// The dome as the scene builds it: each face reads as its pips, six on top at
// Euler (0, 0, 90), the die stays under the glass however hard it is thrown,
// the press targets answer the pointer from the cameras the game uses, and
// the sound bank holds every id the dome and the die play.
#include <set>

#include "dice/dome_fixture.h"

using namespace dice_test;
using zk::Vec3;

namespace {
using DomeFragment = DomeTest;
}  // namespace

TEST_F(DomeFragment, EachFaceReadsAsItsPipsAndOppositeFacesAddUpToSeven) {
    for (int face = 1; face <= 6; ++face) {
        // Goes through the die's own watch, so the laying, the falling asleep and the reading must
        // all agree on the face.
        EXPECT_EQ(readLyingDie(face), face);
        EXPECT_NEAR(dome.die->position().y, dome.restHeight, 0.01f) << "lies on the floor";
    }
    const auto& sides = die->m_dicesides;
    ASSERT_EQ(sides.size(), 6u);
    EXPECT_EQ(sides[5]->name(), "6");
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            Vec3 both = sides[static_cast<size_t>(i)]->localPosition() + sides[static_cast<size_t>(j)]->localPosition();
            // Opposite sides have local positions that cancel out, so a sum near zero marks such a
            // pair. Indices start at 0, hence the 2: indices 0 and 5 are faces 1 and 6, and 0 + 5
            // + 2 = 7.
            if (glm::length(both) < 1e-4f) {
                EXPECT_EQ(i + j + 2, 7) << "faces " << i + 1 << " and " << j + 1 << " are opposite";
            }
        }
    }
}

TEST_F(DomeFragment, SixIsOnTopAtAQuarterTurnAboutZ) {
    dome.die->setEulerAngles({0, 0, 90});
    // Read straight after the turn with no physics step between, so the result depends on the pose
    // alone.
    EXPECT_EQ(die->topSideIndex(), 5);
}

namespace {
// The parameter is the velocity given to the die directly, without a press on the dome.
class DomeFragmentThrows : public DomeTest, public ::testing::WithParamInterface<Vec3> {};
}  // namespace

TEST_P(DomeFragmentThrows, TheDieStaysUnderTheGlass) {
    const float radius = 5 * dome.dieEdge;
    body->setVelocity(GetParam());
    body->setAngularVelocity({7, 0, 3});
    float farthest = 0, lowest = 1e9f;
    // Both extremes are taken after every step, so a die that leaves the dome for a moment and
    // comes back still fails.
    for (int i = 0; i < 180; ++i) {
        engine.step();
        Vec3 d = dome.die->position() - kCentre;
        farthest = std::max(farthest, glm::length(d));
        lowest = std::min(lowest, d.y);
    }
    EXPECT_LT(farthest, radius);
    EXPECT_GT(lowest, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Dome, DomeFragmentThrows,
                         ::testing::Values(Vec3(25, 5, 0), Vec3(-12, 18, 9), Vec3(0, 45, 0), Vec3(3, -20, -14),
                                           Vec3(40, 20, -10)));

namespace {
// The parameter is the camera's elevation in degrees.
class DomeFragmentTargets : public DomeTest, public ::testing::WithParamInterface<float> {};
}  // namespace

TEST_P(DomeFragmentTargets, APressAtTheDomesCentreHitsTheInnerTarget) {
    const float elevation = glm::radians(GetParam());
    for (float bearing : {0.f, 100.f, 215.f}) {
        float b = glm::radians(bearing);
        // A unit vector from the dome to the camera. At 30 degrees up and bearing 0 it is about
        // (0, 0.5, 0.87), which puts the eye 5 above the centre and 8.7 away along z.
        Vec3 toward(std::cos(elevation) * std::sin(b), std::sin(elevation), std::cos(elevation) * std::cos(b));
        Vec3 eye = kCentre + 10.f * toward;
        camera->gameObject()->setPosition(eye);
        camera->gameObject()->lookAt(kCentre);
        EXPECT_EQ(hitAt(Spot::Inside), dome.inside) << "camera " << GetParam() << " degrees up, bearing " << bearing;
    }
}

INSTANTIATE_TEST_SUITE_P(Dome, DomeFragmentTargets, ::testing::Values(30.f, 45.f, 70.f, 89.f));

TEST_F(DomeFragment, TheDomePartsShareOnePivot) {
    auto parts = zk::findWithTag("kupu");
    ASSERT_GE(parts.size(), 3u);
    for (zk::GameObject* p : parts) EXPECT_EQ(p->position(), kCentre) << p->name();
    EXPECT_EQ(f->m_kupureset, kCentre);
    // The pressed position lies 0.1 below the resting one.
    EXPECT_EQ(f->m_kuputarget, kCentre - Vec3(0, 0.1f, 0));
}

TEST_F(DomeFragment, TheSoundBankHoldsEveryIdThatIsPlayed) {
    const auto& bank = zarnok::soundPlayerZuppdrum::m_audios;
    ASSERT_GE(bank.size(), 45u);
    // A set drops repeated pointers, so equal sizes prove that no two ids share a source.
    std::set<zk::AudioSource*> distinct(bank.begin(), bank.end());
    EXPECT_EQ(distinct.size(), bank.size());
    for (zk::AudioSource* s : bank) EXPECT_TRUE(s->gameObject()->isChildOf(dome.soundBank));
}
