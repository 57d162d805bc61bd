// The game's art fits its scenes: every renderer of the built scenes gets a
// mesh, every sprite the scenes name is painted, the teams' pawns differ by
// shape, and the die shows on each face the number of the marker there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <queue>
#include <set>

#include "app/desktop_game.h"
#include "audio/settingsHandler.h"
#include "game/gameEngine.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "render_fixture.h"
#include "scenes/art/art.h"
#include "scenes/art/die_art.h"
#include "scenes/art/pawn_art.h"
#include "scenes/menu_scene.h"
#include "scenes/zarnok_scene.h"

using namespace render_test;

namespace {

/// Each game scene built headless and dressed.
class RenderArtScenes : public testing::TestWithParam<const char*> {
protected:
    // Both scenes are registered and the test parameter picks the one to start. Returns null when
    // the start fails, so callers assert on the result before using it.
    zk::Scene* build() {
        zarnok::registerMenuScene(engine.scenes());
        zarnok::registerZarnokScene(engine.scenes());
        zk::Scene* s = engine.start(GetParam());
        if (s) zarnok::art::dressScene(*s);
        return s;
    }
    zk::HeadlessEngine engine;
};

TEST_P(RenderArtScenes, EveryMeshRendererGetsAMeshAndTheDieItsPips) {
    zk::Scene* s = build();
    ASSERT_NE(s, nullptr);
    for (const auto& o : s->objects())
        for (zk::MeshRenderer* r : o->getComponents<zk::MeshRenderer>()) {
            SCOPED_TRACE(o->name());
            ASSERT_NE(r->mesh, nullptr);
            EXPECT_TRUE(r->mesh->isValid());
            EXPECT_GT(r->mesh->triangleCount(), 0u);
            EXPECT_NE(r->mesh->name, "die") << "the plain cube is replaced by the rounded, pipped die";
        }
    // Dressing again changes nothing.
    std::vector<const zk::Mesh*> before;
    // Records the mesh pointers in traversal order. The second pass compares them by position, so
    // it relies on dressing neither adding nor reordering objects or renderers, and it demands the
    // very same mesh objects, not equal copies.
    for (const auto& o : s->objects())
        for (zk::MeshRenderer* r : o->getComponents<zk::MeshRenderer>()) before.push_back(r->mesh.get());
    zarnok::art::dressScene(*s);
    size_t i = 0;
    for (const auto& o : s->objects())
        for (zk::MeshRenderer* r : o->getComponents<zk::MeshRenderer>()) EXPECT_EQ(r->mesh.get(), before[i++]);
}

TEST_P(RenderArtScenes, EverySpriteTheSceneNamesIsPainted) {
    zk::Scene* s = build();
    ASSERT_NE(s, nullptr);
    // A set, so a sprite used by many images is painted and checked once.
    std::set<std::string> names;
    for (const auto& o : s->objects())
        for (zk::Image* img : o->getComponents<zk::Image>())
            if (!img->sprite.empty()) names.insert(img->sprite);
    // Sprites the components put up later.
    if (auto* g = s->findObjectOfType<zarnok::gameEngine>(true)) {
        // These names sit in component fields, not in an Image at the start, so the walk above
        // would miss them.
        names.insert(g->stratButtRed);
        names.insert(g->stratButtGrey);
        for (const std::string& n : g->m_playerImageColors) names.insert(n);
    }
    if (auto* h = s->findObjectOfType<zarnok::settingsHandler>(true))
        for (const std::string& n : h->m_volIcons) names.insert(n);
    // The walk skips empty names but the component fields are added unfiltered, so an unset one is
    // dropped here.
    names.erase("");
    ASSERT_FALSE(names.empty());
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        std::optional<zarnok::art::Picture> p = zarnok::art::picture(n);
        ASSERT_TRUE(p.has_value());
        EXPECT_GT(p->width, 0);
        EXPECT_EQ(p->rgba.size(), static_cast<size_t>(p->width * p->height * 4));
    }
}

INSTANTIATE_TEST_SUITE_P(Render, RenderArtScenes, testing::Values("zarnok", "menu"));

/// The pawn's radius at a height, from its outline.
float radiusAt(const std::vector<zarnok::art::ProfilePoint>& profile, float y) {
    // Stays 0 when no sloping segment of the outline reaches the height, so above its tip a pawn
    // counts as having no width.
    float best = 0;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const auto& a = profile[i];
        const auto& b = profile[i + 1];
        // The product is positive when both ends lie on the same side of y, so the segment does
        // not cross that height. Level segments are skipped because the interpolation would divide
        // by zero.
        if ((y - a.y) * (y - b.y) > 0 || a.y == b.y) continue;
        // Linear interpolation along the segment: from radius 0.2 at height 0.6 to 0.1 at 0.8,
        // height 0.7 gives 0.15. An outline can cross one height several times, and the outermost
        // crossing counts.
        best = std::max(best, a.r + (b.r - a.r) * (y - a.y) / (b.y - a.y));
    }
    return best;
}

TEST(RenderArt, EachTeamsPawnHasItsOwnHead) {
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            const auto pa = zarnok::art::pawnProfile(a), pb = zarnok::art::pawnProfile(b);
            float most = 0;
            // Scans the upper part of the outline in steps of 0.01 and keeps the widest gap
            // between the two radii. One height with a gap above 0.05 is enough to tell the teams
            // apart.
            for (float y = 0.62f; y < 1.0f; y += 0.01f) most = std::max(most, std::abs(radiusAt(pa, y) - radiusAt(pb, y)));
            EXPECT_GT(most, 0.05f) << "teams " << a << " and " << b << " look alike";
        }
    EXPECT_NE(zarnok::art::pawnMesh(0), zarnok::art::pawnMesh(1));
    EXPECT_EQ(zarnok::art::pawnMesh(2), zarnok::art::pawnMesh(2)) << "a team's four pawns share one mesh";
}

/// The dark mark of a space's inlay: which pixels read dark on the light inlay.
std::vector<bool> darkMark(const zarnok::art::Picture& p) {
    std::vector<bool> dark(static_cast<size_t>(p.width * p.height));
    // The weights add up to 1, so brightness stays within 0 to 255. A pure red of 200 gives 60 and
    // reads dark, while a grey of 200 gives 200 and reads light.
    for (size_t i = 0; i < dark.size(); ++i)
        dark[i] = 0.3f * p.rgba[4 * i] + 0.59f * p.rgba[4 * i + 1] + 0.11f * p.rgba[4 * i + 2] < 140.f;
    return dark;
}

TEST(RenderArt, EachTeamsGoalLaneAndPitCarryItsEmblemDarkOnLight) {
    zk::HeadlessEngine engine;
    zarnok::registerZarnokScene(engine.scenes());
    zk::Scene* s = engine.start("zarnok");
    ASSERT_NE(s, nullptr);
    zarnok::art::dressScene(*s);
    // One mask per team in the order of the letters below, so team indices 0 to 3 in the messages
    // mean B, G, R and Y.
    std::vector<std::vector<bool>> marks;
    for (const char* letter : {"B", "G", "R", "Y"}) {
        std::string texture;
        for (const std::string& space : {"goal" + std::string(letter) + "1", "goal" + std::string(letter) + "4",
                                        "pit" + std::string(letter) + "2"}) {
            SCOPED_TRACE(space);
            zk::GameObject* o = s->findAny(space);
            ASSERT_NE(o, nullptr);
            auto m = o->getComponent<zk::MeshRenderer>()->sharedMaterial();
            ASSERT_NE(m, nullptr);
            // The first space sets the texture that the team's other two must match.
            if (texture.empty()) texture = m->texture;
            EXPECT_EQ(m->texture, texture) << "a team's lane and pit show one emblem";
        }
        std::optional<zarnok::art::Picture> p = zarnok::art::picture(texture);
        ASSERT_TRUE(p.has_value()) << texture;
        marks.push_back(darkMark(*p));
        const size_t dark = static_cast<size_t>(std::count(marks.back().begin(), marks.back().end(), true));
        // Large enough to read on a phone's small tile: a tenth of the inlay or more.
        EXPECT_GT(dark, marks.back().size() / 10) << letter;
    }
    for (size_t a = 0; a < 4; ++a)
        for (size_t b = a + 1; b < 4; ++b) {
            size_t differ = 0;
            // Compares pixel by pixel, which needs the emblem pictures to be of equal size. The
            // threshold is a fortieth of the pixels: for a 64 x 64 picture, more than 102 must
            // differ.
            for (size_t i = 0; i < marks[a].size(); ++i) differ += marks[a][i] != marks[b][i];
            EXPECT_GT(differ, marks[a].size() / 40) << "teams " << a << " and " << b << " carry alike emblems";
        }
    // The track's spaces, the team's start among them, stay plain.
    EXPECT_EQ(s->findAny("node22")->getComponent<zk::MeshRenderer>()->sharedMaterial()->texture, "space_inlay");
}

TEST(RenderArt, TheDieFacesCarryTheNumbersOfTheirMarkers) {
    zk::HeadlessEngine engine;
    zarnok::registerZarnokScene(engine.scenes());
    engine.start("zarnok");
    zk::GameObject* die = zk::find("ZuppD6dice");
    ASSERT_NE(die, nullptr);
    int markers = 0;
    for (zk::GameObject* m : die->children()) {
        // atoi gives 0 for a name that does not start with a number, so children that are not
        // markers fall out on the next line.
        const int number = std::atoi(m->name().c_str());
        if (number < 1 || number > 6) continue;
        ++markers;
        // The marker's offset from the die's centre, scaled to length one, serves as the outward
        // direction of its face.
        EXPECT_EQ(zarnok::art::pipsOnFace(glm::normalize(m->localPosition())), number) << "marker " << m->name();
    }
    // Without this count, a die with missing markers would pass, since the loop checks just those
    // it finds.
    EXPECT_EQ(markers, 6);
}

/// A die alone under a camera looking straight down on it, lit from above.
class RenderDie : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so this one has to
        // stop by itself before touching the renderer.
        if (IsSkipped()) return;
        zarnok::connectArt(renderer());
        start([this](zk::Scene& s) {
            zk::GameObject* sun = s.createObject("sun");
            sun->setEulerAngles({90, 0, 0});
            sun->addComponent<zk::Light>();
            die = s.createObject("die");
            auto* r = die->addComponent<zk::MeshRenderer>();
            r->mesh = zarnok::art::dieMesh(1);
            auto look = zk::makeMaterial("die", {0.97f, 0.97f, 0.95f, 1});
            look->texture = "die_faces";
            r->setSharedMaterial(look);
            zk::GameObject* cam = s.createObject("camera");
            // The tiny z offset keeps the view from being exactly parallel to the y axis, where a
            // look-at with y as its up direction has no defined roll.
            cam->setPosition({0, 8, 0.001f});
            cam->lookAt({0, 0, 0});
            // A narrow angle from 8 units away keeps perspective weak. The view spans about 2 * 8
            // * tan(7 degrees), or 1.96 units, at the die's centre.
            cam->addComponent<zk::Camera>()->setFieldOfView(14);
        });
    }

    /// Dark spots on the bright top face, each counted once.
    int darkSpots() {
        // Sized for the whole picture, though just the middle window is visited, so that plain
        // pixel coordinates can index it.
        std::vector<bool> seen(static_cast<size_t>(kWidth * kHeight), false);
        auto dark = [&](int x, int y) { return at(static_cast<float>(x), static_cast<float>(y)).brightness() < 0.35f; };
        int spots = 0;
        // The top face fills the middle of the view, about 100 pixels across.
        const int x0 = kWidth / 2 - 48, x1 = kWidth / 2 + 48, y0 = kHeight / 2 - 48, y1 = kHeight / 2 + 48;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // An unseen dark pixel starts a new spot. The flood fill below then marks
                // everything connected to it, so later pixels of the same spot are passed over.
                if (seen[static_cast<size_t>(y * kWidth + x)] || !dark(x, y)) continue;
                int size = 0;
                std::queue<std::pair<int, int>> q;
                q.push({x, y});
                // Pixels are marked when queued, not when taken out. Otherwise one could be queued
                // by several neighbours and counted more than once in the size.
                seen[static_cast<size_t>(y * kWidth + x)] = true;
                while (!q.empty()) {
                    auto [cx, cy] = q.front();
                    q.pop();
                    ++size;
                    // Four neighbours, without diagonals: spots that touch just at a corner stay
                    // separate.
                    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        const int nx = cx + dx, ny = cy + dy;
                        // Keeps the fill inside the window, so it cannot run into dark areas
                        // around the top face.
                        if (nx < x0 || nx >= x1 || ny < y0 || ny >= y1) continue;
                        if (seen[static_cast<size_t>(ny * kWidth + nx)] || !dark(nx, ny)) continue;
                        seen[static_cast<size_t>(ny * kWidth + nx)] = true;
                        q.push({nx, ny});
                    }
                }
                // Specks of 12 pixels or fewer are not taken for pips; 13 is the smallest size
                // that counts.
                if (size > 12) ++spots;
            }
        return spots;
    }

    // Set when the scene is built in SetUp, and still null if the test was skipped.
    zk::GameObject* die = nullptr;
};

TEST_F(RenderDie, EachFaceTurnedUpShowsItsNumberOfPips) {
    // Entry i is the outward normal of the face with i + 1 pips. Opposite faces add up to seven:
    // -x has 1 and +x has 6.
    const zk::Vec3 faces[6] = {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {1, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("face with " + std::to_string(i + 1));
        // Turn the face whose outward normal is faces[i] to point up.
        const zk::Vec3 from = faces[i], to{0, 1, 0};
        // Both vectors have length one, so this is the cosine of the angle between them.
        const float d = glm::dot(from, to);
        // For parallel or opposite vectors the cross product is zero and gives no axis, so those
        // cases get no turn and a half turn about x. The others have d = 0: for (-1, 0, 0) the
        // axis is (0, 0, -1), and 90 degrees about it brings that face up.
        const zk::Quat q = d > 0.99f    ? zk::Quat(1, 0, 0, 0)
                           : d < -0.99f ? zk::angleAxis(180, {1, 0, 0})
                                        : zk::angleAxis(glm::degrees(std::acos(d)), glm::cross(from, to));
        die->setRotation(q);
        draw();
        // The drawn picture is held against pipsOnFace, and the next line holds pipsOnFace against
        // the table, so an error shared by texture and function still shows.
        EXPECT_EQ(darkSpots(), zarnok::art::pipsOnFace(from));
        EXPECT_EQ(zarnok::art::pipsOnFace(from), i + 1);
    }
}

}  // namespace
