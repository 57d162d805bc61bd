// The whole board on every screen, in the 3D view from every spot the game
// plays from (looking where the game looks, swayed as far as the drift goes)
// and in the top view: every space, pit and pawn on the screen, none under
// the corner controls or the team indicator, and the board big enough to play.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "game/flow_fixture.h"
#include "platform/camera.h"
#include "platform/screen.h"
#include "platform/ui.h"

using namespace flow_test;
using rules::kBlue;
using rules::kGreen;

namespace {

struct Shape {
    int w, h;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << "x" << s.h; }

// As the board's meshes are: a track space's disc, a pawn's width, and how
// high a pawn's head stands over its space, resting and lifted when chosen.
constexpr float kSpaceRadius = 0.36f;
constexpr float kPawnRadius = 0.3f;
constexpr float kHeadResting = 0.95f;
constexpr float kHeadLifted = 1.8f;
// On an upright screen the track stands at least this high for its width.
constexpr float kMinUpright = 0.8f;

struct Seen {
    std::string what;
    zk::Vec2 at;
    float radius;
};

class BoardOnScreen : public FlowFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        zk::screen().setSize(GetParam().w, GetParam().h);
        startQuiet();
        // The controls as they are in play: the settings button and, in a restored game, the icon.
        for (const char* name : {"button_settings", "playerIcon"}) zk::scenes().findAny(name)->setActive(true);
        frames(2);
    }

    static std::vector<zk::GameObject*> allSpaces() {
        std::vector<zk::GameObject*> out;
        for (int n = 1; n <= 28; ++n) out.push_back(spaceObj(rules::trackName(n)));
        for (const char* L : {"B", "G", "R", "Y"})
            for (int k = 1; k <= 4; ++k) {
                out.push_back(spaceObj(std::string("goal") + L + std::to_string(k)));
                out.push_back(spaceObj(std::string("pit") + L + std::to_string(k)));
            }
        return out;
    }

    /// Each space, a pawn's head over it (resting and lifted), the dome and the rolled number, on screen.
    static std::vector<Seen> project(const zk::Camera& cam) {
        std::vector<Seen> out;
        auto add = [&](const std::string& what, const zk::Vec3& world, float radius) {
            const zk::Vec3 s = cam.worldToScreenPoint(world);
            // A radius across the view, as far off in pixels as the point's depth makes it.
            const zk::Vec3 side = cam.worldToScreenPoint(world + cam.gameObject()->right() * radius);
            out.push_back({what, {s.x, s.y}, s.z > 0 ? glm::length(zk::Vec2(side) - zk::Vec2(s)) : -1.f});
        };
        for (zk::GameObject* o : allSpaces()) {
            const zk::Vec3 p = o->position();
            add(o->name(), p, kSpaceRadius);
            add(o->name() + " resting pawn", p + zk::Vec3(0, kHeadResting, 0), kPawnRadius);
            add(o->name() + " lifted pawn", p + zk::Vec3(0, kHeadLifted, 0), kPawnRadius);
        }
        add("dome", zk::scenes().findAny("kupu_inside")->position(), 0.9f);
        add("rolled number", zk::scenes().findAny("diceNumber")->position(), 0.4f);
        return out;
    }

    static std::vector<std::pair<std::string, zk::Rect>> uiRects() {
        std::vector<std::pair<std::string, zk::Rect>> out;
        for (const char* name : {"button_settings", "playerIcon", "playerImg", "playerGlow", "hourglass"})
            out.emplace_back(name, zk::EventSystem::screenRectOf(zk::scenes().findAny(name)).value_or(zk::Rect{}));
        return out;
    }

    /// Everything the player must see is whole on the screen and under no control;
    /// the track is big enough. Returns the failures in words.
    std::string check(const zk::Camera& cam, float minTrackShare) {
        std::ostringstream bad;
        const zk::Vec2 screen(static_cast<float>(GetParam().w), static_cast<float>(GetParam().h));
        const auto ui = uiRects();
        for (const Seen& s : project(cam)) {
            if (s.radius < 0 || s.at.x - s.radius < 0 || s.at.y - s.radius < 0 || s.at.x + s.radius > screen.x ||
                s.at.y + s.radius > screen.y)
                bad << s.what << " off the screen; ";
            const zk::Rect box{s.at - zk::Vec2(s.radius), s.at + zk::Vec2(s.radius)};
            for (const auto& [name, r] : ui)
                if (r.overlaps(box)) bad << s.what << " under " << name << "; ";
        }
        // The ring's width on the screen, against the screen's shorter side.
        zk::Vec2 lo(screen), hi(0);
        for (int n = 1; n <= 28; ++n) {
            const zk::Vec2 p(cam.worldToScreenPoint(spaceObj(rules::trackName(n))->position()));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const float share = (hi.x - lo.x) / std::min(screen.x, screen.y);
        if (share < minTrackShare) bad << "the track spans only " << share << " of the screen; ";
        // On an upright screen the board stands up, not lying flat across the middle.
        const float upright = (hi.y - lo.y) / (hi.x - lo.x);
        if (screen.y > screen.x && upright < kMinUpright) bad << "the track is only " << upright << " as high as wide; ";
        return bad.str();
    }

    /// Degrees the board's near edge leans on the screen (0: level).
    float nearEdgeTilt() const {
        const zk::Camera& cam = *g->m_mainCamera;
        const zk::Vec3 left = cam.worldToScreenPoint({-6.6f, -2.12f, -6.6f});
        const zk::Vec3 right = cam.worldToScreenPoint({6.6f, -2.12f, -6.6f});
        return glm::degrees(std::atan2(right.y - left.y, right.x - left.x));
    }

    /// The camera put at `eye` facing `look`, as the director's easing leaves it
    /// after a while, and the picture framed. From far away first, so that the
    /// view is a new one and is framed at once.
    void settle(const zk::Vec3& eye, const zk::Vec3& look) {
        zk::GameObject* cam = director->gameObject();
        director->m_targetFollower->setLocalPosition(look);
        cam->setPosition(eye + zk::Vec3(0, 300, 0));
        frames(1);
        cam->setPosition(eye);
        frames(1);
    }
};

}  // namespace

TEST_P(BoardOnScreen, TheTopViewShowsTheWholeBoardClearOfTheControls) {
    zk::Camera* top = g->m_topCamera;
    top->setEnabled(true);
    frames(2);
    // Across on a tall screen, up and down on a wide one, the track fills most of the screen.
    EXPECT_EQ(check(*top, 0.7f), "");
}

TEST_P(BoardOnScreen, EverySpotShowsTheWholeBoardClearOfTheControls) {
    // Each spot with the points the game looks at from it: the spaces of a
    // walk or a choice there, the starting spaces a pit's pawn goes to, and
    // the whole board ("" stands for the board's middle).
    const std::vector<std::pair<int, std::vector<std::string>>> kUses{
        {0, {"node13", "node15", "node17", "node19"}},
        {1, {"", "node03", "node06", "node08", "node10", "node12", "node14", "node15"}},
        {2, {"node02", "node04", "node06", "pitG1"}},
        {3, {"", "node01", "node17", "node20", "node22", "node24", "node26", "node28", "goalB2"}},
        {6, {"", "node01", "node08", "node15", "node22", "goalR4"}},
    };
    for (const auto& [spot, looks] : kUses) {
        const zk::Vec3 at = director->m_camSpot[static_cast<size_t>(spot)]->position();
        // The drift sways the camera up to 0.96 either way across and up.
        for (zk::Vec2 sway : {zk::Vec2(0, 0), zk::Vec2(-0.96f, -0.96f), zk::Vec2(0.96f, 0.96f), zk::Vec2(0.96f, -0.96f)})
            for (const std::string& name : looks) {
                const zk::Vec3 look = (name.empty() ? zk::find("pohjakuva") : spaceObj(name))->position();
                settle(at + zk::Vec3(sway.x, sway.y, 0), look);
                const std::string where = "spot " + std::to_string(spot) + " looking at " +
                                          (name.empty() ? "the board" : name);
                EXPECT_EQ(check(*g->m_mainCamera, 0.5f), "") << where << ", swayed " << sway.x << "," << sway.y;
                // From the near side the board sits square to the screen, not turned round.
                if (spot == 3 || spot == 6) {
                    EXPECT_LT(std::fabs(nearEdgeTilt()), 30.f) << where;
                }
            }
    }
}

TEST_P(BoardOnScreen, AChosenPawnsViewShowsTheWholeBoardClearOfTheControls) {
    // Blue's pawn one space past its start is chosen: the camera goes where the
    // game sends it and settles there.
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node23");
    director->enableIdleCam();
    playerRolls(4);
    ASSERT_TRUE(clickPawn(kBlue, 0));
    ASSERT_TRUE(pawn(kBlue, 0).isSelected());
    engine.runRealSeconds(12);
    EXPECT_EQ(check(*g->m_mainCamera, 0.6f), "");
}

TEST_P(BoardOnScreen, AWiderFieldOfViewShowsMoreRoundTheBoard) {
    // The set-up widens the view to 65 degrees and play narrows it to 60 again.
    auto ringWidth = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (int n = 1; n <= 28; ++n) {
            const float x = g->m_mainCamera->worldToScreenPoint(spaceObj(rules::trackName(n))->position()).x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        return hi - lo;
    };
    settle(director->m_camSpot[6]->position(), zk::find("pohjakuva")->position());
    const float at60 = ringWidth();
    g->m_mainCamera->setFieldOfView(65);
    frames(1);
    const float at65 = ringWidth();
    EXPECT_LT(at65, at60 * 0.95f);
    EXPECT_GT(at65, at60 * 0.85f);
    g->m_mainCamera->setFieldOfView(60);
    engine.runRealSeconds(2);
    EXPECT_NEAR(ringWidth(), at60, at60 * 0.01f);
}

TEST_P(BoardOnScreen, InTheTopViewTheDomeAndThePawnsTakePressesWhereTheyShow) {
    zk::Camera* top = g->m_topCamera;
    top->setEnabled(true);
    playAs(kBlue, {kGreen});
    put(kBlue, 0, "node23");
    // The main camera, hidden under the top view, has gone on where the last move left it.
    settle(director->m_camSpot[0]->position(), spaceObj("node15")->position());
    frames(2);
    auto shownAt = [&](const char* name) {
        const zk::Vec3 p = top->worldToScreenPoint(zk::scenes().findAny(name)->position());
        return zk::Vec2(p.x, p.y);
    };
    playerRolls(4);
    pressRelease(shownAt("pBlue1"), shownAt("pBlue1"));
    EXPECT_TRUE(pawn(kBlue, 0).isSelected()) << "a pawn pressed where it shows";
    pressRelease(shownAt("pBlue1"), shownAt("pBlue1"));  // let go of it again
    ASSERT_FALSE(pawn(kBlue, 0).isSelected());

    g->m_currentTeamNumber = kBlue;
    g->turnHandOver();
    frames(1);
    ASSERT_TRUE(dome->canPress);
    pressRelease(shownAt("kupu_inside"), shownAt("kupu_inside"));
    EXPECT_TRUE(dome->waitingForDice) << "the dome pressed where it shows";
}

INSTANTIATE_TEST_SUITE_P(GameScreens, BoardOnScreen,
                         ::testing::Values(Shape{1280, 720}, Shape{2340, 1080}, Shape{1080, 2340}, Shape{1536, 2048},
                                           Shape{540, 1170}, Shape{1170, 540}));
