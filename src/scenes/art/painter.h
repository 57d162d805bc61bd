#pragma once
// A small painter for the game's pictures: shapes given as signed distance
// functions (negative inside, in pixels), filled with anti-aliased edges,
// soft shadows and gradients, composited front over back.
#include <algorithm>
#include <functional>

#include "platform/math.h"
#include "scenes/art/art.h"

namespace zarnok::art {

/// Distance from a point (pixels, y down, origin top-left) to a shape's edge; negative inside.
using Shape = std::function<float(zk::Vec2)>;
/// Colour (straight alpha) at a point.
using Paint = std::function<zk::Vec4(zk::Vec2)>;

class Painter {
public:
    Painter(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    zk::Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    zk::Vec2 centre() const { return size() * 0.5f; }

    /// Fills a shape with one colour; `soft` widens the edge to that many pixels (a blur).
    void fill(const Shape& shape, zk::Vec4 colour, float soft = 0);
    /// Fills a shape with a colour that varies over the picture.
    void fill(const Shape& shape, const Paint& paint, float soft = 0);
    /// A soft drop shadow of a shape, offset by `offset` pixels.
    void shadow(const Shape& shape, zk::Vec2 offset, float blur, float alpha);

    /// The picture, straight alpha.
    Picture finish() const;

private:
    void blend(int x, int y, zk::Vec4 c, float coverage);

    int width_, height_;
    std::vector<zk::Vec4> px_;  // premultiplied
};

// --- shapes ---
Shape circle(zk::Vec2 c, float r);
/// A rectangle of half-size `half` about `c`, corners rounded by `radius`.
Shape roundedBox(zk::Vec2 c, zk::Vec2 half, float radius);
/// A line from a to b, `radius` thick on each side, with round ends.
Shape capsule(zk::Vec2 a, zk::Vec2 b, float radius);
/// A ring of radius r and half-width w.
Shape ring(zk::Vec2 c, float r, float w);
/// A closed polygon (any winding).
Shape polygon(std::vector<zk::Vec2> points);
/// Pie slice of a ring between two angles (radians, 0 = right, clockwise on screen since y is down).
Shape arc(zk::Vec2 c, float r, float w, float from, float to);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape grow(Shape a, float by);
Shape moved(Shape a, zk::Vec2 by);

// --- paints ---
/// From `top` at y0 to `bottom` at y1.
Paint vertical(zk::Vec4 top, zk::Vec4 bottom, float y0, float y1);
/// From `inner` at the centre to `outer` at radius r.
Paint radial(zk::Vec2 c, float r, zk::Vec4 inner, zk::Vec4 outer);

/// An opaque colour from 0..255 components.
zk::Vec4 rgb255(int r, int g, int b, float a = 1);
/// A colour from floats with alpha.
inline zk::Vec4 rgba(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
/// Mixes two colours.
inline zk::Vec4 mixColour(zk::Vec4 a, zk::Vec4 b, float t) { return a + (b - a) * t; }
/// A colour made lighter (k > 1) or darker (k < 1), alpha kept.
inline zk::Vec4 shade(zk::Vec4 c, float k = 1.1f) {
    return {std::min(c.r * k, 1.f), std::min(c.g * k, 1.f), std::min(c.b * k, 1.f), c.a};
}

}  // namespace zarnok::art
