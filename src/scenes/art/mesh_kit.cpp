/*
 * Builds indexed triangle meshes in code. A MeshBuilder holds one growing mesh: vertex() appends a
 * point and returns its index, triangle() and quad() join such indices, and the larger builders
 * append whole surfaces on top of these, so pieces can follow one another in the same mesh. The
 * free functions make and offset outlines in the x-z plane, stack one into a slab, or wrap a
 * rounded cube. Outlines run from +x toward +z, and the facing of caps, walls and slabs depends on
 * that direction.
 */
#include "scenes/art/mesh_kit.h"

#include <algorithm>
#include <cmath>

namespace zarnok::art {

using zk::Vec2;
using zk::Vec3;

namespace {
constexpr float kTau = 6.28318530718f;

// Takes the direction from the previous point to the next and turns it a quarter, which points
// outward for an outline running from +x toward +z; the reverse order would point inward. At (1,
// 0) on a circle that direction is (0, 1), giving (1, 0). When both neighbours coincide it falls
// back to +x.
Vec2 outlineNormal(const std::vector<Vec2>& o, size_t i) {
    const Vec2 t = o[(i + 1) % o.size()] - o[(i + o.size() - 1) % o.size()];
    const Vec2 n(t.y, -t.x);
    return glm::length(n) > 0 ? glm::normalize(n) : Vec2(1, 0);
}
}  // namespace

MeshBuilder::MeshBuilder(std::string name) : mesh_(std::make_shared<zk::Mesh>()) { mesh_->name = std::move(name); }

// Normals need not arrive at unit length; band() passes a raw cross product. A zero normal becomes
// straight up instead of dividing by zero. The three arrays grow together, so one index serves all
// of them.
uint32_t MeshBuilder::vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    mesh_->vertices.push_back(p);
    mesh_->normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0));
    mesh_->uvs.push_back(uv);
    return static_cast<uint32_t>(mesh_->vertices.size() - 1);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) { mesh_->indices.insert(mesh_->indices.end(), {a, b, c}); }

void MeshBuilder::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

// Needs at least two profile points, since each normal comes from a segment between neighbours,
// and at least one step round. Points must run bottom to top, or both the normals and the winding
// turn inward.
void MeshBuilder::lathe(const std::vector<ProfilePoint>& profile, int segments) {
    // Each ring: a profile point with the normal of the surface there. A sharp
    // point gets two rings, one for the segment below and one for the one above.
    struct Ring {
        float r, y, nr, ny, v;
    };
    auto segNormal = [&](size_t s) {
        const Vec2 d(profile[s + 1].r - profile[s].r, profile[s + 1].y - profile[s].y);
        const Vec2 n(d.y, -d.x);
        return glm::length(n) > 0 ? glm::normalize(n) : Vec2(1, 0);
    };
    // Distance walked along the profile, so that v follows surface length and not height. For (1,
    // 0), (1, 3), (0, 3) the sums are 0, 3, 4 and v is 0, 0.75, 1.
    std::vector<float> along(profile.size(), 0);
    for (size_t i = 1; i < profile.size(); ++i)
        along[i] = along[i - 1] + glm::length(Vec2(profile[i].r - profile[i - 1].r, profile[i].y - profile[i - 1].y));
    const float total = std::max(along.back(), 1e-6f);

    std::vector<std::pair<Ring, Ring>> rings;  // (ring for the segment below, ring for the segment above)
    for (size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        // An end point has a segment on one side only, so that segment stands in for the missing
        // one.
        const Vec2 below = i > 0 ? segNormal(i - 1) : segNormal(i);
        const Vec2 above = i + 1 < profile.size() ? segNormal(i) : segNormal(i - 1);
        const float v = along[i] / total;
        if (p.sharp) {
            rings.push_back({{p.r, p.y, below.x, below.y, v}, {p.r, p.y, above.x, above.y, v}});
        } else {
            // A smooth point takes the mean direction of its two segments. If the profile doubles
            // back on itself they cancel out, and the upper one is used.
            Vec2 n = below + above;
            n = glm::length(n) > 0 ? glm::normalize(n) : above;
            rings.push_back({{p.r, p.y, n.x, n.y, v}, {p.r, p.y, n.x, n.y, v}});
        }
    }
    auto emit = [&](const Ring& ring) {
        const uint32_t first = static_cast<uint32_t>(mesh_->vertices.size());
        // One vertex more than there are steps: the last lies where the first does but carries u =
        // 1, so the texture does not run backward across the seam.
        for (int k = 0; k <= segments; ++k) {
            const float a = kTau * static_cast<float>(k) / static_cast<float>(segments);
            const float c = std::cos(a), s = std::sin(a);
            vertex({ring.r * c, ring.y, ring.r * s}, {ring.nr * c, ring.ny, ring.nr * s},
                   {static_cast<float>(k) / static_cast<float>(segments), ring.v});
        }
        return first;
    };
    // Each band gets its own two rings, the upper normals of the point below and the lower normals
    // of the point above. That keeps a crease hard, while at a smooth point the two copies agree
    // and shade as one surface.
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const uint32_t lo = emit(rings[i].second), hi = emit(rings[i + 1].first);
        for (uint32_t k = 0; k < static_cast<uint32_t>(segments); ++k) quad(lo + k, hi + k, hi + k + 1, lo + k + 1);
    }
}

void MeshBuilder::annulus(float r0, float r1, float y, int segments, bool up) {
    const uint32_t first = static_cast<uint32_t>(mesh_->vertices.size());
    const Vec3 n(0, up ? 1.f : -1.f, 0);
    for (int k = 0; k <= segments; ++k) {
        const float a = kTau * static_cast<float>(k) / static_cast<float>(segments);
        const Vec3 d(std::cos(a), 0, std::sin(a));
        const float u = static_cast<float>(k) / static_cast<float>(segments);
        // Vertices alternate inner, outer, so step k starts at first + 2k, with v = 0 on the inner
        // edge and 1 on the outer.
        vertex(d * r0 + Vec3(0, y, 0), n, {u, 0});
        vertex(d * r1 + Vec3(0, y, 0), n, {u, 1});
    }
    for (uint32_t k = 0; k < static_cast<uint32_t>(segments); ++k) {
        const uint32_t a = first + 2 * k;
        // Angles grow from +x toward +z: inner k, inner k+1, outer k+1 turns about +y.
        if (up)
            quad(a, a + 2, a + 3, a + 1);
        else
            quad(a, a + 1, a + 3, a + 2);
    }
}

// The centre must see the whole outline, or fan triangles would overlap. The last triangle wraps
// to the first point, so the outline must not repeat it.
void MeshBuilder::cap(const std::vector<Vec2>& outline, Vec2 centre, float y, bool up,
                      const std::function<Vec2(Vec2)>& uvOf) {
    const Vec3 n(0, up ? 1.f : -1.f, 0);
    const uint32_t c = vertex({centre.x, y, centre.y}, n, uvOf(centre));
    const uint32_t first = static_cast<uint32_t>(mesh_->vertices.size());
    for (const Vec2& p : outline) vertex({p.x, y, p.y}, n, uvOf(p));
    const uint32_t count = static_cast<uint32_t>(outline.size());
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t a = first + i, b = first + (i + 1) % count;
        // The outline turns from +x toward +z, which is about -y, so an upward face has to take
        // its points in reverse.
        if (up)
            triangle(c, b, a);
        else
            triangle(c, a, b);
    }
}

// Walls are flat-shaded: each one has four vertices of its own sharing one normal. Point i of
// `lower` is joined to point i of `upper`, so both must start at the same place. uvOf sees only x
// and z, never the height.
void MeshBuilder::band(const std::vector<Vec2>& lower, float y0, const std::vector<Vec2>& upper, float y1,
                       const std::function<Vec2(Vec2)>& uvOf) {
    const size_t count = lower.size();
    for (size_t i = 0; i < count; ++i) {
        const size_t j = (i + 1) % count;
        const Vec3 l0(lower[i].x, y0, lower[i].y), l1(lower[j].x, y0, lower[j].y);
        const Vec3 u0(upper[i].x, y1, upper[i].y), u1(upper[j].x, y1, upper[j].y);
        const Vec3 n = glm::cross(u0 - l0, u1 - l0);
        const uint32_t a = vertex(l0, n, uvOf(lower[i])), b = vertex(u0, n, uvOf(upper[i]));
        const uint32_t c = vertex(u1, n, uvOf(upper[j])), d = vertex(l1, n, uvOf(lower[j]));
        quad(a, b, c, d);
    }
}

// Hands out the builder's own mesh, not a copy, so later calls still add to it. bevelledSlab() and
// roundedCube() rely on this to read the vertex count midway.
std::shared_ptr<zk::Mesh> MeshBuilder::finish() { return mesh_; }

// Four quarter turns, one about each corner's centre, give 4 * (steps + 1) points; 4 steps make
// 20. The straight sides are simply the gaps between one corner's last point and the next one's
// first. `steps` must be at least 1 and `radius` no more than the smaller half.
std::vector<Vec2> roundedRectOutline(Vec2 half, float radius, int steps) {
    std::vector<Vec2> out;
    const Vec2 corners[4] = {{half.x - radius, half.y - radius},
                             {-(half.x - radius), half.y - radius},
                             {-(half.x - radius), -(half.y - radius)},
                             {half.x - radius, -(half.y - radius)}};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= steps; ++k) {
            const float a = kTau * 0.25f * (static_cast<float>(c) + static_cast<float>(k) / static_cast<float>(steps));
            out.push_back(corners[c] + Vec2(std::cos(a), std::sin(a)) * radius);
        }
    return out;
}

std::vector<Vec2> circleOutline(float r, int segments) {
    std::vector<Vec2> out;
    for (int k = 0; k < segments; ++k) {
        const float a = kTau * static_cast<float>(k) / static_cast<float>(segments);
        out.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return out;
}

// Each point moves by exactly `by`, also at a corner, so the edges beside a sharp corner move
// less: a square's corner shifted by 1 moves its sides by about 0.71.
std::vector<Vec2> offsetOutline(const std::vector<Vec2>& o, float by) {
    std::vector<Vec2> out(o.size());
    for (size_t i = 0; i < o.size(); ++i) out[i] = o[i] + outlineNormal(o, i) * by;
    return out;
}

// Walls and bevel are rings of vertices joined by quads, and a cap closes the top; the underside
// stays open. `bevel` must not exceed y1 - y0, or the wall's upper ring would drop below its foot.
void bevelledSlab(MeshBuilder& b, const std::vector<Vec2>& outline, float y0, float y1, float bevel,
                  const std::function<Vec2(Vec2)>& topUv, const std::function<Vec2(Vec2)>& sideUv) {
    const size_t count = outline.size();
    std::vector<Vec2> normals(count);
    for (size_t i = 0; i < count; ++i) normals[i] = outlineNormal(outline, i);
    // Rings from the bottom of the wall up round the bevel to the top's edge.
    constexpr int kBevelSteps = 4;
    struct Ring {
        float inset, y, ny;
    };
    std::vector<Ring> rings{{0, y0, 0}, {0, y1 - bevel, 0}};
    for (int k = 1; k <= kBevelSteps; ++k) {
        // A quarter circle in four steps. With bevel 0.1, step 2 (45 degrees) is inset by 0.029
        // and lies 0.029 below y1; step 4 is inset by the full 0.1 at y1, where the cap's edge
        // meets it.
        const float phi = 1.5707963f * static_cast<float>(k) / kBevelSteps;
        rings.push_back({bevel * (1 - std::cos(phi)), y1 - bevel + bevel * std::sin(phi), std::sin(phi)});
    }
    std::vector<uint32_t> first;
    for (const Ring& r : rings) {
        first.push_back(static_cast<uint32_t>(b.finish()->vertices.size()));
        const float side = std::sqrt(std::max(0.f, 1 - r.ny * r.ny));
        // Point 0 is repeated at the end of each ring, so the quads below can use i + 1 without
        // wrapping.
        for (size_t i = 0; i <= count; ++i) {
            const size_t k = i % count;
            const Vec2 p = outline[k] - normals[k] * r.inset;
            // The switch falls at about 45 degrees: step 1 (ny 0.38) still takes the side's uv,
            // steps 2 to 4 (0.71 and up) the top's.
            const Vec2 uv = r.ny > 0.7f ? topUv(p) : sideUv(p);
            b.vertex({p.x, r.y, p.y}, {normals[k].x * side, r.ny, normals[k].y * side}, uv);
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
            const uint32_t lo = first[r] + i, hi = first[r + 1] + i;
            b.quad(lo, hi, hi + 1, lo + 1);
        }
    // The top is a fan about the outline's centre (outlines are convex).
    Vec2 centre(0);
    for (const Vec2& p : outline) centre += p;
    centre /= static_cast<float>(std::max<size_t>(count, 1));
    b.cap(offsetOutline(outline, -bevel), centre, y1, true, topUv);
}

// Normals take the inverse transpose, which keeps them square to the surface under uneven scaling,
// so `t` must be invertible. Indices stay as they are; a mirroring matrix would therefore turn the
// triangles inward.
void transform(zk::Mesh& m, const zk::Mat4& t) {
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(t)));
    for (Vec3& v : m.vertices) v = Vec3(t * zk::Vec4(v, 1));
    for (Vec3& v : m.normals) v = glm::normalize(n * v);
}

// Lays a grid over each face of a sharp cube, then pulls every point onto the rounded surface.
// `round` must be above 0, or q and core coincide and give no direction, and at most half the
// edge.
std::shared_ptr<zk::Mesh> roundedCube(float edge, float round, int steps,
                                      const std::function<Vec2(int, float, float)>& uvOf) {
    MeshBuilder b("die");
    const float h = edge / 2, inner = h - round;
    // For each face us x vs equals the normal, which is what makes the quads below face outward;
    // keep that when changing an axis.
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const Vec3 us[6] = {{0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const Vec3 vs[6] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    for (int f = 0; f < 6; ++f) {
        const uint32_t first = static_cast<uint32_t>(b.finish()->vertices.size());
        for (int j = 0; j <= steps; ++j)
            for (int i = 0; i <= steps; ++i) {
                // Denser toward the edges, where the surface turns.
                auto spread = [&](int k) {
                    return std::sin(1.5707963f * (2.f * static_cast<float>(k) / static_cast<float>(steps) - 1.f));
                };
                const float s = spread(i), t = spread(j);
                const Vec3 q = normals[f] * h + us[f] * (s * h) + vs[f] * (t * h);
                // The nearest point of the inner box. Over the flat part it lies straight below q,
                // so n is the face's normal; near an edge or corner n fans out. With edge 1 and
                // round 0.2 the corner (0.5, 0.5, 0.5) has its core at 0.3 and lands at about
                // 0.415 on each axis. Neighbouring faces compute the same points along a shared
                // edge, so no gap opens.
                const Vec3 core = glm::clamp(q, Vec3(-inner), Vec3(inner));
                const Vec3 n = glm::normalize(q - core);
                b.vertex(core + n * round, n, uvOf(f, s, t));
            }
        const uint32_t row = static_cast<uint32_t>(steps + 1);
        for (uint32_t j = 0; j < static_cast<uint32_t>(steps); ++j)
            for (uint32_t i = 0; i < static_cast<uint32_t>(steps); ++i) {
                const uint32_t a = first + j * row + i;
                b.quad(a, a + 1, a + row + 1, a + row);
            }
    }
    return b.finish();
}

}  // namespace zarnok::art
