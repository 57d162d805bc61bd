/*
 * Makes the pawns' meshes by turning a profile about the y axis. pawnProfile() joins a shared body
 * to one of four heads chosen by team, and pawnMesh() shifts that profile to the mesh's origin,
 * turns it on the lathe and keeps the result for later calls. Head points are appended after the
 * body's, so each head must start above the collar's last point, at height 0.625, and go on upward
 * to the axis.
 */
#include "scenes/art/pawn_art.h"

#include <array>
#include <cmath>

namespace zarnok::art {

namespace {

/// Base, body and collar, shared by every team.
std::vector<ProfilePoint> body() {
    // The first segment runs flat from the axis to r = 0.285, which closes the underside. The
    // creases at 0.52 and 0.625 keep the collar crisp against the neck and the head.
    return {{0.f, 0.f, true},    {0.285f, 0.f},     {0.30f, 0.015f},   {0.305f, 0.045f},
            {0.29f, 0.075f},     {0.25f, 0.105f},   {0.20f, 0.15f},    {0.165f, 0.23f},
            {0.138f, 0.34f},     {0.12f, 0.46f},    {0.118f, 0.52f, true}, {0.175f, 0.545f},
            {0.195f, 0.565f},    {0.19f, 0.585f},   {0.15f, 0.605f},   {0.105f, 0.625f, true}};
}

void ball(std::vector<ProfilePoint>& p) {
    const float c = 0.785f, r = 0.168f;
    // Degrees up the sphere, from below its middle to the top. Steps of 14 from -50 land exactly
    // on 90 after ten, giving 11 points; another step must also hit 90, or the top stays open.
    // There the radius is set to 0 outright, since the float cosine is not exactly zero.
    for (int k = -50; k <= 90; k += 14) {
        const float a = static_cast<float>(k) * 3.14159265f / 180.f;
        p.push_back({k == 90 ? 0.f : r * std::cos(a), c + r * std::sin(a), k == 90});
    }
}

void drum(std::vector<ProfilePoint>& p) {
    for (ProfilePoint q : std::initializer_list<ProfilePoint>{{0.12f, 0.655f},
                                                             {0.165f, 0.675f},
                                                             {0.18f, 0.70f},
                                                             {0.182f, 0.845f},
                                                             {0.172f, 0.88f},
                                                             {0.15f, 0.898f},
                                                             {0.08f, 0.905f},
                                                             {0.f, 0.906f, true}})
        p.push_back(q);
}

// The crease at r = 0.19 marks the brim, where the outline turns from widening to tapering.
void spire(std::vector<ProfilePoint>& p) {
    for (ProfilePoint q : std::initializer_list<ProfilePoint>{{0.13f, 0.65f},
                                                             {0.178f, 0.672f},
                                                             {0.19f, 0.695f, true},
                                                             {0.125f, 0.80f},
                                                             {0.06f, 0.91f},
                                                             {0.03f, 0.955f},
                                                             {0.012f, 0.968f},
                                                             {0.f, 0.971f, true}})
        p.push_back(q);
}

// The crease at 0.71 separates the stem from the cap's underside, which spreads out almost flat
// from there.
void mushroom(std::vector<ProfilePoint>& p) {
    for (ProfilePoint q : std::initializer_list<ProfilePoint>{{0.09f, 0.66f},
                                                             {0.085f, 0.71f, true},
                                                             {0.20f, 0.73f},
                                                             {0.235f, 0.755f},
                                                             {0.238f, 0.785f},
                                                             {0.21f, 0.83f},
                                                             {0.15f, 0.875f},
                                                             {0.08f, 0.9f},
                                                             {0.f, 0.908f, true}})
        p.push_back(q);
}

}  // namespace

// Any number other than 0 to 2 gets the mushroom.
std::vector<ProfilePoint> pawnProfile(int team) {
    std::vector<ProfilePoint> p = body();
    switch (team) {
    case 0: ball(p); break;
    case 1: drum(p); break;
    case 2: spire(p); break;
    default: mushroom(p); break;
    }
    return p;
}

std::shared_ptr<const zk::Mesh> pawnMesh(int team) {
    static std::array<std::shared_ptr<const zk::Mesh>, 4> made;
    const size_t t = static_cast<size_t>(team < 0 || team > 3 ? 0 : team);
    if (!made[t]) {
        std::vector<ProfilePoint> profile = pawnProfile(static_cast<int>(t));
        // Puts the foot of the pawn at -kPawnBaseBelowOrigin instead of 0.
        for (ProfilePoint& q : profile) q.y -= kPawnBaseBelowOrigin;
        MeshBuilder b("pawn");
        // With 28 steps the ball pawn's 27 points make 26 bands: 1508 vertices and 1456 triangles.
        b.lathe(profile, 28);
        made[t] = b.finish();
    }
    return made[t];
}

}  // namespace zarnok::art
