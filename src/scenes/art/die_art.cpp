#include "scenes/art/die_art.h"

#include <cmath>
#include <map>

#include "scenes/art/mesh_kit.h"
#include "scenes/art/painter.h"
#include "scenes/art/palette.h"

namespace zarnok::art {

using zk::Vec2;
using zk::Vec3;

namespace {

constexpr int kCell = 128;
// Faces in the order roundedCube makes them: +x, -x, +y, -y, +z, -z.
constexpr int kFacePips[6] = {6, 1, 2, 5, 3, 4};

/// Pip centres on a face, in face coordinates -1..1.
std::vector<Vec2> pipLayout(int n) {
    const float a = 0.5f;
    switch (n) {
    case 1: return {{0, 0}};
    case 2: return {{-a, -a}, {a, a}};
    case 3: return {{-a, -a}, {0, 0}, {a, a}};
    case 4: return {{-a, -a}, {a, -a}, {-a, a}, {a, a}};
    case 5: return {{-a, -a}, {a, -a}, {0, 0}, {-a, a}, {a, a}};
    default: return {{-a, -0.55f}, {-a, 0}, {-a, 0.55f}, {a, -0.55f}, {a, 0}, {a, 0.55f}};
    }
}

Vec2 cellOrigin(int pips) { return {static_cast<float>((pips - 1) % 3 * kCell), static_cast<float>((pips - 1) / 3 * kCell)}; }

}  // namespace

int pipsOnFace(const Vec3& axis) {
    const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f)
        if (glm::dot(axes[f], axis) > 0.9f) return kFacePips[f];
    return 0;
}

std::shared_ptr<const zk::Mesh> dieMesh(float edge) {
    static std::map<float, std::shared_ptr<const zk::Mesh>> made;
    auto& m = made[edge];
    if (!m) {
        auto uvOf = [](int face, float s, float t) {
            // Each face shows its cell, a hair inside it so mipmaps never reach a neighbour.
            const Vec2 origin = cellOrigin(kFacePips[face]) + Vec2(2);
            const Vec2 at = origin + Vec2((s + 1) * 0.5f, (t + 1) * 0.5f) * static_cast<float>(kCell - 4);
            return Vec2(at.x / (3 * kCell), at.y / (2 * kCell));
        };
        auto mesh = roundedCube(edge, edge * 0.14f, 10, uvOf);
        mesh->name = "dieRounded";
        m = mesh;
    }
    return m;
}

Picture dieFacesTexture() {
    Painter p(3 * kCell, 2 * kCell);
    p.fill([](Vec2) { return -1.f; }, rgba(1, 1, 1));
    for (int n = 1; n <= 6; ++n) {
        const Vec2 o = cellOrigin(n), c = o + Vec2(kCell / 2.f);
        // A faint shade toward the face's edges gives the white some body.
        p.fill(roundedBox(c, Vec2(kCell / 2.f), 8), radial(c, kCell * 0.75f, rgba(1, 1, 1), rgba(0.9f, 0.9f, 0.88f)));
        for (Vec2 at : pipLayout(n)) {
            const Vec2 q = c + at * (kCell / 2.f - 2);
            const float r = kCell * 0.095f;
            p.fill(circle(q, r + 1.5f), rgba(0.78f, 0.78f, 0.76f));  // the pip's bevel
            p.fill(circle(q, r), radial(q - Vec2(r * 0.3f), r * 1.6f, rgba(0.05f, 0.05f, 0.07f), rgba(0.22f, 0.2f, 0.2f)));
        }
    }
    return p.finish();
}

}  // namespace zarnok::art
