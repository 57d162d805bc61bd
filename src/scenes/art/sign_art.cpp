#include "scenes/art/sign_art.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "scenes/art/mesh_kit.h"

namespace zarnok::art {

using zk::Vec2;

namespace {

constexpr float kThickness = 0.14f;

std::vector<Vec2> moved(std::vector<Vec2> o, Vec2 by, float turn = 0) {
    const float c = std::cos(turn), s = std::sin(turn);
    for (Vec2& p : o) p = Vec2(p.x * c - p.y * s, p.x * s + p.y * c) + by;
    return o;
}

Vec2 noUv(Vec2) { return Vec2(0); }

/// Bars (outlines in the x-z plane) made into one solid, then stood up to face -z.
std::shared_ptr<const zk::Mesh> upright(const std::vector<std::vector<Vec2>>& bars, const char* name) {
    MeshBuilder b(name);
    for (const auto& bar : bars) bevelledSlab(b, bar, -kThickness / 2, kThickness / 2, 0.04f, noUv, noUv);
    auto mesh = b.finish();
    // Top (+y) to face -z, then leaning back a quarter of the way toward the sky.
    transform(*mesh, glm::rotate(zk::Mat4(1), glm::radians(-65.f), zk::Vec3(1, 0, 0)));
    return mesh;
}

}  // namespace

std::shared_ptr<const zk::Mesh> arrowMesh(float length) {
    static std::map<float, std::shared_ptr<const zk::Mesh>> made;
    auto& m = made[length];
    if (!m) {
        MeshBuilder b("arrow");
        const float head = std::min(0.9f, length * 0.4f);
        const float shaft = length - head;
        bevelledSlab(b, moved(roundedRectOutline({0.17f, shaft / 2 + 0.05f}, 0.08f, 3), {0, -length / 2 + shaft / 2}),
                     -0.06f, 0.06f, 0.03f, noUv, noUv);
        // The head, its corners listed counter-clockwise round its middle.
        bevelledSlab(b, {{0, length / 2}, {-0.5f, length / 2 - head}, {0.5f, length / 2 - head}}, -0.06f, 0.06f,
                     0.03f, noUv, noUv);
        m = b.finish();
    }
    return m;
}

std::shared_ptr<const zk::Mesh> crossSignMesh() {
    static std::shared_ptr<const zk::Mesh> made = [] {
        const auto bar = roundedRectOutline({0.5f, 0.12f}, 0.1f, 4);
        return upright({moved(bar, {0, 0}, 0.785398f), moved(bar, {0, 0}, -0.785398f)}, "crossSign");
    }();
    return made;
}

std::shared_ptr<const zk::Mesh> tickSignMesh() {
    static std::shared_ptr<const zk::Mesh> made = [] {
        // Seen from -z, x runs to the viewer's right and z becomes up: a short
        // stroke down to the right, then a long one up to the right.
        const auto shortBar = roundedRectOutline({0.24f, 0.12f}, 0.1f, 4);
        const auto longBar = roundedRectOutline({0.45f, 0.12f}, 0.1f, 4);
        return upright({moved(shortBar, {-0.25f, 0.05f}, -0.785398f), moved(longBar, {0.2f, 0.18f}, 0.82f)}, "tickSign");
    }();
    return made;
}

}  // namespace zarnok::art
