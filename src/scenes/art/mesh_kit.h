#pragma once
// Builders for the game's meshes: bodies turned on a lathe, bevelled discs
// and tiles, flat rings, rounded slabs and the rounded cube of the die.
// Triangles face outward (cross(b - a, c - a) points out of the surface).
#include <functional>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"

namespace zarnok::art {

/// One point of a lathe profile: distance from the axis and height.
struct ProfilePoint {
    float r;
    float y;
    bool sharp = false;  ///< a crease: the surface's normal breaks here
};

/// Grows a mesh piece by piece.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name);
    uint32_t vertex(const zk::Vec3& p, const zk::Vec3& n, const zk::Vec2& uv = {0, 0});
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    /// Two triangles a-b-c, a-c-d, facing the side a, b, c turn counter-clockwise about.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    /// Turns a profile (bottom to top) about the y axis, `segments` steps round.
    void lathe(const std::vector<ProfilePoint>& profile, int segments);
    /// A flat ring in the plane y, from radius r0 out to r1, facing up (or down).
    void annulus(float r0, float r1, float y, int segments, bool up = true);
    /// A flat shape given by its outline (convex, counter-clockwise seen from
    /// above, i.e. from +y) at height y, as a fan about `centre`.
    void cap(const std::vector<zk::Vec2>& outline, zk::Vec2 centre, float y, bool up,
             const std::function<zk::Vec2(zk::Vec2)>& uvOf);
    /// Walls between two outlines of the same length (lower first), outlines as above.
    void band(const std::vector<zk::Vec2>& lower, float y0, const std::vector<zk::Vec2>& upper, float y1,
              const std::function<zk::Vec2(zk::Vec2)>& uvOf);

    std::shared_ptr<zk::Mesh> finish();

private:
    std::shared_ptr<zk::Mesh> mesh_;
};

/// A rounded rectangle's outline in the x-z plane (counter-clockwise seen from +y).
std::vector<zk::Vec2> roundedRectOutline(zk::Vec2 half, float radius, int cornerSteps);
/// A circle's outline.
std::vector<zk::Vec2> circleOutline(float r, int segments);
/// Every point of an outline moved in (negative) or out along its normal.
std::vector<zk::Vec2> offsetOutline(const std::vector<zk::Vec2>& outline, float by);

/// A slab with a bevelled top edge: a convex outline extruded from y0 to y1.
void bevelledSlab(MeshBuilder& b, const std::vector<zk::Vec2>& outline, float y0, float y1, float bevel,
                  const std::function<zk::Vec2(zk::Vec2)>& topUv, const std::function<zk::Vec2(zk::Vec2)>& sideUv);

/// Moves, turns and scales a mesh's points (and its normals with them).
void transform(zk::Mesh& m, const zk::Mat4& t);

/// A cube of edge `edge` with rounded edges of radius `round`; uvOf(face, s, t)
/// gives the uv of a point of face 0..5 (+x, -x, +y, -y, +z, -z) at face
/// coordinates s, t in -1..1.
std::shared_ptr<zk::Mesh> roundedCube(float edge, float round, int steps,
                                      const std::function<zk::Vec2(int, float, float)>& uvOf);

}  // namespace zarnok::art
