// The colour-vision maths zarnok-colours measures the teams with.
#include "colour_vision.h"

#include <gtest/gtest.h>

#include "scenes/art/palette.h"

namespace zarnok::vision {
namespace {

// Published CIEDE2000 test pairs (Sharma, Wu and Dalal 2005).
TEST(ColourVision, Ciede2000MatchesThePublishedPairs) {
    struct Case {
        Lab x, y;
        float expected;
    };
    const Case cases[] = {
        {{50, 2.6772f, -79.7751f}, {50, 0, -82.7485f}, 2.0425f},
        {{50, -1.3802f, -84.2814f}, {50, 0, -82.7485f}, 1.0000f},
        {{50, 0, 0}, {50, -1, 2}, 2.3669f},
        {{50, 2.49f, -0.001f}, {50, -2.49f, 0.0011f}, 7.2195f},
        {{50, 2.5f, 0}, {73, 25, -18}, 27.1492f},
        {{50, 2.5f, 0}, {50, 3.2592f, 0.335f}, 1.0000f},
        {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
        {{22.7233f, 20.0904f, -46.694f}, {23.0331f, 14.973f, -42.5619f}, 2.0373f},
        {{2.0776f, 0.0795f, -1.135f}, {0.9033f, -0.0636f, -0.5514f}, 0.9082f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ciede2000(c.x, c.y), c.expected, 2e-3f) << c.expected;
        EXPECT_NEAR(ciede2000(c.y, c.x), c.expected, 2e-3f) << "the other way round, " << c.expected;
    }
}

TEST(ColourVision, LabOfKnownColours) {
    const Lab white = toLab({1, 1, 1}), red = toLab({1, 0, 0});
    EXPECT_NEAR(white.L, 100, 0.05f);
    EXPECT_NEAR(white.a, 0, 0.05f);
    EXPECT_NEAR(white.b, 0, 0.05f);
    EXPECT_NEAR(red.L, 53.24f, 0.05f);
    EXPECT_NEAR(red.a, 80.09f, 0.1f);
    EXPECT_NEAR(red.b, 67.20f, 0.1f);
}

// Greys look the same to everyone; the colours a deficiency confuses fall together.
TEST(ColourVision, SimulationKeepsGreysAndMergesTheConfusedColours) {
    for (Vision v : kVisions)
        for (float grey : {0.f, 0.2f, 0.5f, 1.f}) {
            const Rgb seen = simulate(v, {grey, grey, grey});
            for (float c : seen) EXPECT_NEAR(c, grey, 2e-3f) << visionName(v);
        }
    // Red and green at the same lightness: far apart to a typical eye, close without red-green vision.
    const Rgb red{0.8f, 0.35f, 0.1f}, green{0.45f, 0.5f, 0.1f};
    const float typical = ciede2000(toLab(red), toLab(green));
    const float deutan = ciede2000(toLab(simulate(Vision::Deuteranopia, red)), toLab(simulate(Vision::Deuteranopia, green)));
    const float tritan = ciede2000(toLab(simulate(Vision::Tritanopia, red)), toLab(simulate(Vision::Tritanopia, green)));
    EXPECT_GT(typical, 25);
    EXPECT_LT(deutan, typical / 2);
    EXPECT_GT(tritan, typical / 2);
}

// The shades the game once had, against the measurements that moved them:
// green and yellow nearly one colour without red-green vision, blue and
// green without blue-yellow vision.
TEST(ColourVision, TheOldShadesMeasureAsTheyWereFound) {
    const Rgb blue{0.f, 0.7f, 1.f}, green{0.3f, 0.81f, 0.f}, yellow{0.92f, 0.85f, 0.25f};
    auto difference = [](Vision v, const Rgb& x, const Rgb& y) {
        return ciede2000(toLab(simulate(v, x)), toLab(simulate(v, y)));
    };
    EXPECT_NEAR(difference(Vision::Typical, green, yellow), 23.9f, 0.1f);
    EXPECT_NEAR(difference(Vision::Protanopia, green, yellow), 5.7f, 0.1f);
    EXPECT_NEAR(difference(Vision::Deuteranopia, green, yellow), 10.4f, 0.1f);
    EXPECT_NEAR(difference(Vision::Tritanopia, blue, green), 10.9f, 0.1f);
}

// The display shades today: every pair of teams at least 20 apart under every vision.
TEST(ColourVision, TheTeamShadesStayApartUnderEveryVision) {
    for (Vision v : kVisions)
        for (size_t a = 0; a < 4; ++a)
            for (size_t b = a + 1; b < 4; ++b) {
                const zk::Vec4 &x = art::kTeamColours[a], &y = art::kTeamColours[b];
                const float d = ciede2000(toLab(simulate(v, {x.r, x.g, x.b})), toLab(simulate(v, {y.r, y.g, y.b})));
                EXPECT_GE(d, 20.f) << visionName(v) << " teams " << a << " and " << b;
            }
}

}  // namespace
}  // namespace zarnok::vision
