#include "scenes/art/board_art.h"
#include "scenes/art/sprites.h"

#include <algorithm>
#include <cmath>

#include "rules/board.h"
#include "scenes/art/mesh_kit.h"
#include "scenes/art/noise.h"
#include "scenes/art/painter.h"
#include "scenes/art/palette.h"
#include "scenes/board_layout.h"

namespace zarnok::art {

using zk::Vec2;
using zk::Vec3;
using zk::Vec4;

namespace {

constexpr float kTop = -0.03f;        // the board's top, below the spaces' origin
constexpr float kDishRadius = 1.30f;  // the felt floor under the dome
constexpr float kRimInner = 1.30f, kRimOuter = 1.44f;
constexpr float kFeltRadius = 1.50f;  // the felt reaches just past the rim
constexpr int kTexture = 1024;

Vec2 boardUv(Vec2 xz) {
    const float size = 2 * layout::kBoardHalf;
    return {(xz.x + layout::kBoardHalf) / size, (xz.y + layout::kBoardHalf) / size};
}

Vec2 flat(const Vec3& p) { return {p.x, p.z}; }

}  // namespace

std::shared_ptr<const zk::Mesh> boardMesh() {
    static std::shared_ptr<const zk::Mesh> made = [] {
        MeshBuilder b("pohjakuva");
        const float h = layout::kBoardHalf;
        bevelledSlab(b, roundedRectOutline({h, h}, 1.1f, 8), -0.42f, kTop, 0.09f, boardUv, boardUv);
        // The dish the dome stands in: a felt floor level with the spaces, in a low rim.
        b.lathe({{0.f, 0.f, true},
                 {kDishRadius - 0.02f, 0.f},
                 {kRimInner, 0.01f, true},
                 {kRimInner + 0.015f, 0.05f},
                 {(kRimInner + kRimOuter) * 0.5f, 0.068f},
                 {kRimOuter - 0.015f, 0.05f},
                 {kRimOuter, kTop, true}},
                64);
        auto mesh = b.finish();
        // One picture covers it all: every point takes the board's uv below it.
        for (size_t i = 0; i < mesh->vertices.size(); ++i) mesh->uvs[i] = boardUv(flat(mesh->vertices[i]));
        return mesh;
    }();
    return made;
}

std::shared_ptr<const zk::Mesh> trackSpaceMesh() {
    static std::shared_ptr<const zk::Mesh> made = [] {
        MeshBuilder b("trackSpace");
        auto uv = [](Vec2 p) { return Vec2(0.5f) + p / 0.8f; };
        bevelledSlab(b, circleOutline(0.36f, 40), kTop - 0.01f, 0.012f, 0.022f, uv, uv);
        return b.finish();
    }();
    return made;
}

std::shared_ptr<const zk::Mesh> goalTileMesh() {
    static std::shared_ptr<const zk::Mesh> made = [] {
        MeshBuilder b("goalTile");
        // Every lane runs along a diagonal: the tile turns an eighth to sit square to it.
        std::vector<Vec2> outline = roundedRectOutline({0.3f, 0.3f}, 0.1f, 4);
        const float c = std::cos(0.785398f), s = std::sin(0.785398f);
        for (Vec2& p : outline) p = {p.x * c - p.y * s, p.x * s + p.y * c};
        auto uv = [](Vec2 p) { return Vec2(0.5f) + p / 0.8f; };
        bevelledSlab(b, outline, kTop - 0.01f, 0.012f, 0.022f, uv, uv);
        return b.finish();
    }();
    return made;
}

std::shared_ptr<const zk::Mesh> pitMesh() {
    static std::shared_ptr<const zk::Mesh> made = [] {
        MeshBuilder b("pit");
        b.lathe({{0.f, 0.f, true},
                 {0.31f, 0.f},
                 {0.335f, 0.012f, true},
                 {0.345f, 0.045f},
                 {0.37f, 0.06f},
                 {0.395f, 0.045f},
                 {0.405f, kTop, true}},
                40);
        auto mesh = b.finish();
        for (size_t i = 0; i < mesh->vertices.size(); ++i)
            mesh->uvs[i] = Vec2(0.5f) + flat(mesh->vertices[i]) / 0.8f;
        return mesh;
    }();
    return made;
}

// --- the painted top ---

namespace {

/// Board units -> texture pixels (y down the picture is +z on the board).
struct BoardPixels {
    float scale = kTexture / (2 * layout::kBoardHalf);
    Vec2 operator()(Vec2 xz) const { return (xz + Vec2(layout::kBoardHalf)) * scale; }
    Vec2 operator()(const Vec3& p) const { return (*this)(flat(p)); }
    float len(float units) const { return units * scale; }
};

Vec4 team(int t) { return kTeamColours[static_cast<size_t>(t)]; }

void paintGround(Painter& p, const BoardPixels& px) {
    const Vec4 cream = rgba(0.97f, 0.92f, 0.81f), edge = rgba(0.93f, 0.86f, 0.73f);
    const Vec2 c = p.centre();
    p.fill([](Vec2) { return -1.f; }, [&](Vec2 q) {
        const float n = fbm(q * 0.02f, 4) * 0.035f + fbm(q * 0.15f, 2) * 0.015f;
        Vec4 col = mixColour(cream, edge, std::clamp(glm::length(q - c) / (px.len(layout::kBoardHalf) * 1.35f), 0.f, 1.f));
        return Vec4(Vec3(col) * (1 - n), 1);
    });
    // A wooden frame round the edge, with a fine inlaid line inside it.
    const float h = px.len(layout::kBoardHalf), r = px.len(1.1f);
    Shape outer = roundedBox(c, Vec2(h), r);
    Shape inner = roundedBox(c, Vec2(h - px.len(0.38f)), r - px.len(0.3f));
    p.fill(subtract(outer, inner), [&](Vec2 q) {
        const float grain = fbm(Vec2(q.x * 0.01f + q.y * 0.004f, q.y * 0.09f), 3);
        return mixColour(rgba(0.62f, 0.42f, 0.26f), rgba(0.50f, 0.32f, 0.19f), grain);
    });
    p.fill(subtract(grow(inner, px.len(0.03f)), grow(inner, -px.len(0.03f))), rgba(0.72f, 0.55f, 0.30f, 0.9f));
}

void paintTeamCorners(Painter& p, const BoardPixels& px) {
    for (int t = 0; t < 4; ++t) {
        const Vec3 dir = layout::cornerDirection(t);
        const Vec2 centre = px(Vec2(dir.x, dir.z) * layout::kPitRadius);
        const Vec2 half(px.len(0.92f));
        // The pad is square to the board; the pit's 2x2 square sits on the diagonal.
        Shape pad = [centre, half, r = px.len(0.32f)](Vec2 q) {
            const Vec2 d = q - centre;
            const Vec2 turned((d.x + d.y) * 0.70710678f, (d.y - d.x) * 0.70710678f);
            return roundedBox(Vec2(0), half, r)(turned);
        };
        p.shadow(pad, Vec2(0, px.len(0.03f)), px.len(0.12f), 0.15f);
        p.fill(pad, mixColour(rgba(0.97f, 0.92f, 0.81f), team(t), 0.28f));
        p.fill(subtract(pad, grow(pad, -px.len(0.06f))), mixColour(rgba(0.9f, 0.85f, 0.75f), team(t), 0.75f));
        // Dots from the pit to the team's starting space: the way out.
        const Vec3 start = layout::trackSpace(layout::startSpace(t));
        const Vec2 from = centre, to = px(start);
        for (int k = 1; k <= 3; ++k) {
            const Vec2 at = from + (to - from) * (0.32f + 0.14f * static_cast<float>(k));
            p.fill(circle(at, px.len(0.07f)), mixColour(rgba(0.97f, 0.92f, 0.81f), team(t), 0.7f));
        }
    }
}

void paintTrack(Painter& p, const BoardPixels& px) {
    const Vec2 c = p.centre();
    const float r = px.len(layout::kRingRadius);
    p.fill(ring(c, r, px.len(0.2f)), rgba(0.86f, 0.74f, 0.57f));
    p.fill(ring(c, r + px.len(0.2f), px.len(0.02f)), rgba(0.70f, 0.56f, 0.40f, 0.8f));
    p.fill(ring(c, r - px.len(0.2f), px.len(0.02f)), rgba(0.70f, 0.56f, 0.40f, 0.8f));
    // Goal lanes, from each team's corner of the ring in to the dome.
    for (int t = 0; t < 4; ++t) {
        const Vec3 d = layout::cornerDirection(t);
        const Vec2 dir(d.x, d.z);
        const Vec2 a = px(dir * (layout::kRingRadius - 0.3f)), b = px(dir * 1.55f);
        p.fill(capsule(a, b, px.len(0.2f)), mixColour(rgba(0.97f, 0.92f, 0.81f), team(t), 0.45f));
        p.fill(subtract(capsule(a, b, px.len(0.22f)), capsule(a, b, px.len(0.18f))),
               mixColour(rgba(0.8f, 0.7f, 0.55f), team(t), 0.6f));
    }
    // Sockets under the spaces, so the discs sit in the board rather than on it.
    auto socket = [&](Vec2 at, float radius) {
        p.shadow(circle(at, px.len(radius)), Vec2(0, px.len(0.025f)), px.len(0.09f), 0.28f);
    };
    for (int n = 1; n <= rules::kTrackSpaces; ++n) socket(px(layout::trackSpace(n)), 0.37f);
    for (int t = 0; t < 4; ++t)
        for (int k = 1; k <= 4; ++k) {
            const Vec2 g = px(layout::goalSpace(t, k));
            socket(g, 0.33f);
        }
    // Chevrons between the spaces show which way the pawns run.
    for (int n = 1; n <= rules::kTrackSpaces; ++n) {
        const Vec2 a = px(layout::trackSpace(n)), b = px(layout::trackSpace(n % rules::kTrackSpaces + 1));
        const Vec2 mid = (a + b) * 0.5f, ahead = glm::normalize(b - a), side(-ahead.y, ahead.x);
        const float s = px.len(0.075f);
        const Vec2 tip = mid + ahead * s;
        const Vec4 ink = rgba(0.64f, 0.50f, 0.36f, 0.9f);
        p.fill(capsule(tip, mid - ahead * s + side * s * 1.3f, px.len(0.022f)), ink);
        p.fill(capsule(tip, mid - ahead * s - side * s * 1.3f, px.len(0.022f)), ink);
    }
    // A halo round each team's starting space.
    for (int t = 0; t < 4; ++t)
        p.fill(ring(px(layout::trackSpace(layout::startSpace(t))), px.len(0.46f), px.len(0.035f)),
               mixColour(team(t), rgba(1, 1, 1), 0.15f));
}

void paintDish(Painter& p, const BoardPixels& px) {
    const Vec2 c = p.centre();
    const float r = px.len(kFeltRadius);
    p.fill(circle(c, r), [&](Vec2 q) {
        const float n = fbm(q * 0.3f, 3) * 0.08f;
        const Vec4 felt = mixColour(rgba(0.17f, 0.45f, 0.47f), rgba(0.11f, 0.33f, 0.36f),
                                    std::clamp(glm::length(q - c) / r, 0.f, 1.f));
        return Vec4(Vec3(felt) * (1 - n), 1);
    });
    // The rim is brass.
    p.fill(ring(c, px.len((kRimInner + kRimOuter) * 0.5f), px.len((kRimOuter - kRimInner) * 0.5f + 0.02f)),
           rgba(0.86f, 0.68f, 0.36f));
    p.fill(ring(c, r, px.len(0.035f)), rgba(0.86f, 0.68f, 0.36f));
}

}  // namespace

Picture boardTexture() {
    Painter p(kTexture, kTexture);
    BoardPixels px;
    paintGround(p, px);
    paintTeamCorners(p, px);
    paintTrack(p, px);
    paintDish(p, px);
    Picture out = p.finish();
    // The material's colour multiplies the picture: paint relative to it.
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4)
        for (size_t k = 0; k < 3; ++k) {
            const float v = static_cast<float>(out.rgba[i + k]) / kBoardTint[static_cast<int>(k)];
            out.rgba[i + k] = static_cast<uint8_t>(std::min(255.f, v));
        }
    return out;
}

Picture spaceInlayTexture() {
    Painter p(128, 128);
    const Vec2 c = p.centre();
    p.fill([](Vec2) { return -1.f; }, rgba(1, 1, 1));
    p.fill(circle(c, 64), radial(c, 64, rgba(1, 1, 1), rgba(0.93f, 0.93f, 0.93f)));
    p.fill(ring(c, 46, 1.8f), rgba(0.80f, 0.80f, 0.80f));
    return p.finish();
}

Picture teamInlayTexture(int team) {
    Painter p(128, 128);
    const Vec2 c = p.centre();
    p.fill([](Vec2) { return -1.f; }, rgba(1, 1, 1));
    p.fill(circle(c, 64), radial(c, 64, rgba(1, 1, 1), rgba(0.93f, 0.93f, 0.93f)));
    p.fill(ring(c, 46, 1.8f), rgba(0.80f, 0.80f, 0.80f));
    // The head of the team's pawn, large, upright as the board is seen (the
    // picture's rows run toward the player), over a stub of its neck. Dark on
    // light reads by lightness alone, whatever the colour vision.
    constexpr float kScale = 165, kHeadMiddle = 0.8f;
    const Shape head = pawnOutline(team, c - Vec2(0, kHeadMiddle * kScale), -kScale);
    p.fill(intersect(head, circle(c, 44)), rgba(0.30f, 0.30f, 0.32f));
    return p.finish();
}

}  // namespace zarnok::art
