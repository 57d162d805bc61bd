#pragma once
/// Plane geometry of the UI: axis-aligned rectangles and 2D affine maps.
#include <cmath>
#include <optional>

#include "platform/math.h"

namespace zk {

struct Rect {
    Vec2 min{0};
    Vec2 max{0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    /// Edges count as inside.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    /// They share some area (touching edges do not count).
    bool overlaps(const Rect& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// p -> origin + x * p.x + y * p.y
struct Affine2 {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0};

    Vec2 apply(Vec2 p) const { return origin + x * p.x + y * p.y; }
    Vec2 applyVector(Vec2 v) const { return x * v.x + y * v.y; }
    /// This map after `b` (b first).
    Affine2 operator*(const Affine2& b) const { return {applyVector(b.x), applyVector(b.y), apply(b.origin)}; }
    /// The point that maps to p; none when the map squashes the plane (a zero scale).
    std::optional<Vec2> inverseApply(Vec2 p) const {
        float det = x.x * y.y - y.x * x.y;
        if (det == 0) return std::nullopt;
        Vec2 d = p - origin;
        return Vec2((d.x * y.y - y.x * d.y) / det, (x.x * d.y - d.x * x.y) / det);
    }

    static Affine2 translation(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
    static Affine2 scaling(Vec2 s) { return {{s.x, 0}, {0, s.y}, {0, 0}}; }
    /// Counter-clockwise by `degrees`.
    static Affine2 rotation(float degrees) {
        float r = glm::radians(degrees);
        float c = std::cos(r), s = std::sin(r);
        return {{c, s}, {-s, c}, {0, 0}};
    }
};

}  // namespace zk
