// The renderer draws what the scene holds: each pawn in its team's colour
// on the board, through the glass dome, with shadows and glows; and nothing
// for renderers switched off, inactive objects, or cameras not on top.
#include <array>

#include "platform/game_object.h"
#include "platform/glow.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/text_mesh.h"
#include "render_fixture.h"
#include "scenes/art/mesh_kit.h"
#include "scenes/art/pawn_art.h"

using namespace render_test;
using zk::Vec3;

namespace {

const std::array<zk::Color, 4> kTeams{{{0, 0.7f, 1, 1}, {0.3f, 0.81f, 0, 1}, {0.91f, 0.1f, 0.1f, 1}, {0.92f, 0.85f, 0.25f, 1}}};
const zk::Color kBoard{0.96f, 0.9f, 0.78f, 1};

/// Colours compared by hue and saturation, not brightness: light and shade scale a colour.
float hueDistance(const Pixel& p, const zk::Color& c) {
    const Vec3 a = glm::normalize(Vec3(p.r, p.g, p.b) + Vec3(1e-4f));
    const Vec3 b = glm::normalize(Vec3(c.r, c.g, c.b) + Vec3(1e-4f));
    return glm::length(a - b);
}

/// Index of the nearest of `choices` by hue.
int nearest(const Pixel& p, const std::vector<zk::Color>& choices) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(choices.size()); ++i)
        if (hueDistance(p, choices[static_cast<size_t>(i)]) < hueDistance(p, choices[static_cast<size_t>(best)])) best = i;
    return best;
}

/// A square block from y0 up to y1, its top edge rounded.
std::shared_ptr<zk::Mesh> block(float half, float y0, float y1) {
    zarnok::art::MeshBuilder b("block");
    auto noUv = [](zk::Vec2) { return zk::Vec2(0); };
    zarnok::art::bevelledSlab(b, zarnok::art::roundedRectOutline({half, half}, half * 0.2f, 4), y0, y1, 0.05f, noUv, noUv);
    return b.finish();
}

std::shared_ptr<zk::Mesh> hemisphere(float r) {
    std::vector<zarnok::art::ProfilePoint> p;
    for (int k = 0; k <= 12; ++k) {
        const float a = 1.5707963f * static_cast<float>(k) / 12.f;
        p.push_back({r * std::cos(a), r * std::sin(a), k == 12});
    }
    zarnok::art::MeshBuilder b("dome");
    b.lathe(p, 40);
    return b.finish();
}

/// The little board: a slab, four pawns in a row, a glass dome over the red
/// one, the sun, and a camera looking down on it all.
struct Board {
    std::array<zk::GameObject*, 4> pawns{};
    zk::GameObject* board = nullptr;
    zk::GameObject* dome = nullptr;
    zk::GameObject* floater = nullptr;  ///< a pawn high up, with only the sky behind it
    zk::GameObject* floaterParent = nullptr;
    zk::GameObject* tower = nullptr;    ///< a tall block that casts a shadow
    zk::Camera* camera = nullptr;

    void build(zk::Scene& s) {
        zk::GameObject* sun = s.createObject("sun");
        sun->setEulerAngles({55, 30, 0});
        sun->addComponent<zk::Light>()->shadows = true;

        board = s.createObject("board");
        auto* br = board->addComponent<zk::MeshRenderer>();
        br->mesh = block(4, -0.3f, 0);
        br->setSharedMaterial(zk::makeMaterial("board", kBoard));

        for (int t = 0; t < 4; ++t) {
            zk::GameObject* p = s.createObject("pawn" + std::to_string(t));
            p->setPosition({-2.4f + 1.6f * static_cast<float>(t), zarnok::art::kPawnBaseBelowOrigin, 0});
            auto* r = p->addComponent<zk::MeshRenderer>();
            r->mesh = zarnok::art::pawnMesh(t);
            r->setSharedMaterial(zk::makeMaterial("team", kTeams[static_cast<size_t>(t)]));
            p->addComponent<zk::Glow>()->color = {1, 1, 1, 1};
            pawns[static_cast<size_t>(t)] = p;
        }

        // Dark felt under the dome, as on the game's board.
        zk::GameObject* felt = s.createObject("felt");
        felt->setPosition(pawns[2]->position() - Vec3(0, zarnok::art::kPawnBaseBelowOrigin, 0));
        auto* fr0 = felt->addComponent<zk::MeshRenderer>();
        fr0->mesh = block(0.9f, -0.1f, 0.004f);
        fr0->setSharedMaterial(zk::makeMaterial("felt", {0.15f, 0.4f, 0.42f, 1}));

        dome = s.createObject("dome");
        dome->setPosition(pawns[2]->position() - Vec3(0, zarnok::art::kPawnBaseBelowOrigin, 0));
        auto* dr = dome->addComponent<zk::MeshRenderer>();
        dr->mesh = hemisphere(0.7f);
        auto glass = zk::makeMaterial("glass", {0.85f, 0.93f, 1, 0.22f});
        glass->transparent = true;
        dr->setSharedMaterial(glass);
        dr->castShadows = false;

        floaterParent = s.createObject("floaterParent");
        floater = s.createObject("floater", floaterParent);
        floater->setPosition({0, 3.8f, 1});  // the line of sight past it misses the board
        floater->setLocalScale(Vec3(2));
        auto* fr = floater->addComponent<zk::MeshRenderer>();
        fr->mesh = zarnok::art::pawnMesh(0);
        fr->setSharedMaterial(zk::makeMaterial("floater", {1, 0, 1, 1}));

        tower = s.createObject("tower");
        tower->setPosition({0, 0, 2.5f});
        auto* tr = tower->addComponent<zk::MeshRenderer>();
        tr->mesh = block(0.25f, 0, 6);
        tr->setSharedMaterial(zk::makeMaterial("tower", {0.6f, 0.6f, 0.6f, 1}));
        tower->setActive(false);

        zk::GameObject* cam = s.createObject("camera");
        cam->setPosition({0, 7, -7});
        cam->lookAt({0, 0.5f, 0.5f});
        camera = cam->addComponent<zk::Camera>();
        camera->setFieldOfView(50);
    }

    zk::Vec2 pawnBody(int t) const {
        return onScreen(*camera, pawns[static_cast<size_t>(t)]->position() + Vec3(0, 0.15f, 0));
    }
};

class RenderScene : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        start([this](zk::Scene& s) { board.build(s); });
    }
    Board board;
};

TEST_F(RenderScene, EachPawnShowsItsTeamColourOnTheBoard) {
    draw();
    std::vector<zk::Color> choices(kTeams.begin(), kTeams.end());
    choices.push_back(kBoard);
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE("team " + std::to_string(t));
        EXPECT_EQ(nearest(at(board.pawnBody(t)), choices), t) << testing::PrintToString(at(board.pawnBody(t)));
    }
    const Pixel open = at(onScreen(*board.camera, {2.5f, 0, -2.5f}));
    EXPECT_EQ(nearest(open, choices), 4) << testing::PrintToString(open);
    EXPECT_GT(open.brightness(), 0.6f) << "the lit board is light";
}

TEST_F(RenderScene, TheDomeIsClearInTheMiddleAndStrongAtItsRim) {
    const zk::Vec2 middle = board.pawnBody(2);
    // Where the glass is seen edge on, beside its foot.
    const zk::Vec2 rim = onScreen(*board.camera, board.dome->position() + Vec3(0.69f, 0.05f, 0));
    draw();
    const Pixel middleWith = at(middle), rimWith = at(rim);
    board.dome->setActive(false);
    draw();
    const Pixel middleBare = at(middle), rimBare = at(rim);
    EXPECT_EQ(nearest(middleWith, {kTeams.begin(), kTeams.end()}), 2) << "the red pawn shows through the glass";
    EXPECT_GT(middleWith.distance(middleBare), 0.0f) << "the glass is there";
    EXPECT_LT(middleWith.distance(middleBare), 0.2f);
    EXPECT_GT(rimWith.distance(rimBare), middleWith.distance(middleBare) * 2 + 0.02f);
}

TEST_F(RenderScene, ShadowsFallOnTheBoardAwayFromTheSun) {
    board.tower->setActive(true);
    // The sun shines along its forward; the shadow lies beyond the tower that way.
    zk::GameObject* sun = zk::find("sun");
    Vec3 along = sun->forward();
    along.y = 0;
    const Vec3 spot = board.tower->position() + glm::normalize(along) * 1.2f;
    const zk::Vec2 px = onScreen(*board.camera, spot);
    draw();
    const Pixel shaded = at(px);
    board.tower->getComponent<zk::MeshRenderer>()->castShadows = false;
    draw();
    const Pixel open = at(px);
    EXPECT_LT(shaded.brightness(), open.brightness() - 0.1f);
}

TEST_F(RenderScene, AGlowLightsARingAtThePawnsBase) {
    zk::GameObject* p = board.pawns[0];
    auto* glow = p->getComponent<zk::Glow>();
    const zk::Vec2 ring = onScreen(*board.camera, p->position() + Vec3(0, -zarnok::art::kPawnBaseBelowOrigin, -glow->radius * 0.72f));
    draw();
    const Pixel off = at(ring);
    glow->setEnabled(true);
    draw();
    EXPECT_GT(at(ring).brightness(), off.brightness() + 0.05f);
}

struct HiddenCase {
    const char* name;
    std::function<void(Board&)> hide;
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class RenderHidden : public RenderScene, public testing::WithParamInterface<HiddenCase> {};

TEST_P(RenderHidden, DrawsNothingThere) {
    const zk::Vec2 px = onScreen(*board.camera, board.floater->position() + Vec3(0, 0.4f, 0));
    const Vec3 home = board.floater->position();
    board.floater->setPosition({0, 3.8f, 60});  // out of view: what the sky looks like there
    draw();
    const Pixel sky = at(px);
    board.floater->setPosition(home);
    draw();
    ASSERT_NE(at(px), sky) << "the floating pawn is drawn when nothing hides it";
    GetParam().hide(board);
    draw();
    EXPECT_EQ(at(px), sky);
}

INSTANTIATE_TEST_SUITE_P(
    Render, RenderHidden,
    testing::Values(HiddenCase{"RendererOff", [](Board& b) { b.floater->getComponent<zk::MeshRenderer>()->setEnabled(false); }},
                    HiddenCase{"ObjectInactive", [](Board& b) { b.floater->setActive(false); }},
                    HiddenCase{"ParentInactive", [](Board& b) { b.floaterParent->setActive(false); }},
                    HiddenCase{"NoMesh", [](Board& b) { b.floater->getComponent<zk::MeshRenderer>()->mesh = nullptr; }},
                    HiddenCase{"NoMaterial", [](Board& b) { b.floater->getComponent<zk::MeshRenderer>()->setSharedMaterial(nullptr); }}),
    [](const testing::TestParamInfo<HiddenCase>& i) { return i.param.name; });

TEST_F(RenderScene, TheCameraWithTheHighestDepthIsTheOneSeen) {
    zk::Scene* s = engine().scenes().active();
    zk::GameObject* top = s->createObject("topCamera");
    top->setPosition(board.pawns[3]->position() + Vec3(0, 3, -0.01f));
    top->lookAt(board.pawns[3]->position());
    auto* topCam = top->addComponent<zk::Camera>();
    topCam->setDepth(1);
    topCam->setFieldOfView(20);
    const std::vector<zk::Color> teams(kTeams.begin(), kTeams.end());

    draw();
    EXPECT_EQ(nearest(at(kWidth / 2.f, kHeight / 2.f), teams), 3) << "the top camera looks straight down on yellow";
    topCam->setEnabled(false);
    draw();
    EXPECT_EQ(nearest(at(board.pawnBody(0)), teams), 0) << "back to the main camera's view";
}

TEST_F(RenderScene, TextInTheWorldIsDrawnWhileItsMeshIsOn) {
    zk::Scene* s = engine().scenes().active();
    zk::GameObject* o = s->createObject("number");
    o->setPosition({2.5f, 3, 3});  // clear of the floating pawn
    o->rotate({1, 0, 0}, 40);
    auto* text = o->addComponent<zk::TextMesh>();
    text->text = "8";
    text->color = {1, 0.2f, 0.2f, 1};
    text->characterSize = 0.012f;
    const zk::Vec2 px = onScreen(*board.camera, o->position());
    text->setEnabled(false);
    draw();
    const Pixel without = at(px);
    text->setEnabled(true);
    draw();
    // Somewhere on the glyph's strokes the text's red shows.
    float reddest = 0;
    for (int dx = -12; dx <= 12; ++dx)
        for (int dy = -24; dy <= 24; ++dy) {
            const Pixel p = at(px.x + static_cast<float>(dx), px.y + static_cast<float>(dy));
            reddest = std::max(reddest, p.r - p.g);
        }
    EXPECT_GT(reddest, 0.5f);
    EXPECT_LT(without.r - without.g, 0.2f);
}

}  // namespace
