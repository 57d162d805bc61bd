// The pawns run clockwise round the track as the player sees it, from every
// camera spot the game and its tutorial use and from the top view: the game
// tells the player so.
#include <gtest/gtest.h>

#include "camera/cameraAligner.h"
#include "game/game_fixture.h"
#include "platform/camera.h"
#include "platform/game_object.h"

namespace {

struct TrackDirection : GameFixture {
    /// Twice the signed area of the screen triangle (y up): negative is clockwise.
    static float turning(const zk::Camera& cam, const std::vector<zk::Vec3>& world) {
        std::vector<zk::Vec3> p;
        for (const zk::Vec3& w : world) p.push_back(cam.worldToScreenPoint(w));
        for (const zk::Vec3& q : p) EXPECT_GT(q.z, 0) << "a space behind the camera";
        const zk::Vec2 a(p[1] - p[0]), b(p[2] - p[1]);
        return a.x * b.y - a.y * b.x;
    }
    static std::vector<zk::Vec3> spaces(std::initializer_list<const char*> names) {
        std::vector<zk::Vec3> out;
        for (const char* n : names) out.push_back(zk::scenes().findAny(n)->position());
        return out;
    }
};

}  // namespace

TEST_F(TrackDirection, SpacesOneTwoThreeTurnClockwiseFromEverySpotAndFromAbove) {
    startGame();
    {
        auto* director = zk::findObjectOfType<zarnok::cameraAligner>();
        zk::GameObject* cam = director->gameObject();
        const zk::Vec3 centre = zk::find("pohjakuva")->position();
        const auto oneTwoThree = spaces({"node01", "node02", "node03"});
        // Every spot but the two the game never goes to.
        for (int spot : {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13}) {
            cam->setPosition(director->m_camSpot[static_cast<size_t>(spot)]->position());
            for (const zk::Vec3& look : {centre, oneTwoThree[1]}) {
                cam->lookAt(look);
                EXPECT_LT(turning(*cam->getComponent<zk::Camera>(), oneTwoThree), 0)
                    << "spot " << spot;
            }
        }
        zk::GameObject* top = zk::find("TopCamera");
        EXPECT_LT(turning(*top->getComponent<zk::Camera>(), oneTwoThree), 0) << "the top view";
        // The same sense all round the ring, across its seam and each team's start.
        for (const auto& three : {spaces({"node27", "node28", "node01"}), spaces({"node21", "node22", "node23"}),
                                  spaces({"node07", "node08", "node09"}), spaces({"node14", "node15", "node16"})})
            EXPECT_LT(turning(*top->getComponent<zk::Camera>(), three), 0);
    }
}
