/*
 * Paints pictures from distance functions. A Shape gives the signed distance in pixels from a
 * point to its edge; fill() and shadow() turn that distance into coverage at each pixel centre,
 * and blend() lays the colour over what is already there, so the order of calls is the order of
 * layers. Pixels are kept premultiplied until finish() converts them to bytes. Shapes are closures
 * that combine freely, as long as the distance changes by no more than one per pixel, which the
 * block test relies on.
 */
#include "scenes/art/painter.h"

#include <algorithm>
#include <cmath>

namespace zarnok::art {

using zk::Vec2;
using zk::Vec4;

namespace {
constexpr int kBlock = 8;  // shapes are tested per block first: most blocks are wholly out
}

Painter::Painter(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * static_cast<size_t>(height), Vec4(0)) {}

// Source-over on premultiplied values: the new colour is scaled by its alpha and the old pixel
// keeps the remainder. There is no bounds check; the callers stay inside the picture.
void Painter::blend(int x, int y, Vec4 c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0) return;
    Vec4& d = px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    d = Vec4(c.r * a, c.g * a, c.b * a, a) + d * (1 - a);
}

void Painter::fill(const Shape& shape, Vec4 colour, float soft) {
    fill(shape, [colour](Vec2) { return colour; }, soft);
}

void Painter::fill(const Shape& shape, const Paint& paint, float soft) {
    const float edge = std::max(1.f, soft);
    // Half a block's diagonal (8 * 0.7071 = 5.66) plus the soft edge. If the distance at the
    // block's middle exceeds this, no pixel in it can be touched.
    const float reach = static_cast<float>(kBlock) * 0.7072f + edge;
    for (int by = 0; by < height_; by += kBlock)
        for (int bx = 0; bx < width_; bx += kBlock) {
            const Vec2 mid(static_cast<float>(bx) + kBlock * 0.5f, static_cast<float>(by) + kBlock * 0.5f);
            if (shape(mid) > reach) continue;
            for (int y = by; y < std::min(by + kBlock, height_); ++y)
                for (int x = bx; x < std::min(bx + kBlock, width_); ++x) {
                    const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    const float d = shape(p);
                    // Half coverage exactly on the edge. With a one-pixel edge, d = -0.5 is full
                    // and d = 0.5 is nothing.
                    const float coverage = std::clamp(0.5f - d / edge, 0.f, 1.f);
                    if (coverage > 0) blend(x, y, paint(p), coverage);
                }
        }
}

// Lays black over the picture, so it must come before the shape that casts it.
void Painter::shadow(const Shape& shape, Vec2 offset, float blur, float alpha) {
    Shape s = moved(shape, offset);
    // A smooth falloff over `blur` pixels, centred a little inside the edge.
    const float reach = static_cast<float>(kBlock) * 0.7072f + blur;
    for (int by = 0; by < height_; by += kBlock)
        for (int bx = 0; bx < width_; bx += kBlock) {
            const Vec2 mid(static_cast<float>(bx) + kBlock * 0.5f, static_cast<float>(by) + kBlock * 0.5f);
            if (s(mid) > reach) continue;
            for (int y = by; y < std::min(by + kBlock, height_); ++y)
                for (int x = bx; x < std::min(bx + kBlock, width_); ++x) {
                    const float d = s(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                    float t = std::clamp(0.5f - d / std::max(blur, 1.f), 0.f, 1.f);
                    // Smoothstep eases both ends of the ramp. With blur 10, d = 2.5 gives t =
                    // 0.25, eased to 0.16; at the moved shape's edge it stays at 0.5.
                    t = t * t * (3 - 2 * t);
                    blend(x, y, Vec4(0, 0, 0, alpha), t);
                }
        }
}

Picture Painter::finish() const {
    Picture p;
    p.width = width_;
    p.height = height_;
    p.rgba.resize(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Vec4& c = px_[i];
        const float a = std::clamp(c.a, 0.f, 1.f);
        // Divides the alpha back out. Nearly transparent pixels become plain zero, as the division
        // would blow up there.
        const Vec4 straight = a > 1e-5f ? Vec4(c.r / a, c.g / a, c.b / a, a) : Vec4(0);
        for (int k = 0; k < 4; ++k)
            p.rgba[i * 4 + static_cast<size_t>(k)] =
                static_cast<uint8_t>(std::lround(std::clamp(straight[k], 0.f, 1.f) * 255.f));
    }
    return p;
}

// --- shapes ---

Shape circle(Vec2 c, float r) {
    return [c, r](Vec2 p) { return glm::length(p - c) - r; };
}

Shape roundedBox(Vec2 c, Vec2 half, float radius) {
    return [c, half, radius](Vec2 p) {
        // `half` is the full half-size, corners included, so the radius must not exceed its
        // smaller side. For half (10, 6) and radius 2, the point (10, 0) from the centre gives q =
        // (2, -4) and distance 0; the centre itself gives -6.
        const Vec2 q = glm::abs(p - c) - half + Vec2(radius);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}

Shape capsule(Vec2 a, Vec2 b, float radius) {
    return [a, b, radius](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        // Position of the nearest point along the line, held to its ends. The floor on the divisor
        // lets a and b coincide, which gives a circle.
        const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.f, 1.f);
        return glm::length(pa - ba * h) - radius;
    };
}

Shape ring(Vec2 c, float r, float w) {
    return [c, r, w](Vec2 p) { return std::abs(glm::length(p - c) - r) - w; };
}

Shape polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        // Exact distance to the edges, signed by the even-odd rule.
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1;
        // j trails i by one, starting at the last point, so the closing edge is included. At least
        // one point is needed.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const Vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.f, 1.f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            // Flips the sign for each edge crossed by a ray from p, whichever way the edge runs.
            // An area enclosed twice therefore counts as outside.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Shape arc(Vec2 c, float r, float w, float from, float to) {
    Shape band = ring(c, r, w);
    return [band, c, r, w, from, to](Vec2 p) {
        const Vec2 d = p - c;
        float a = std::atan2(d.y, d.x);
        const float mid = (from + to) * 0.5f, half = (to - from) * 0.5f;
        // Wraps the difference into -pi..pi, so an arc may cross the angle where atan2 jumps. For
        // 2.5 to 4 the middle is 3.25; a point at -2.9 differs by -6.15, which wraps to 0.13 and
        // is inside. `from` must not exceed `to`.
        float off = std::remainder(a - mid, 6.2831853f);
        if (std::abs(off) <= half) return band(p);
        // Outside the angle: distance to the nearer round end.
        const float end = off > 0 ? to : from;
        const Vec2 e = c + Vec2(std::cos(end), std::sin(end)) * r;
        return glm::length(p - e) - w;
    };
}

Shape unite(Shape a, Shape b) {
    // min and max change no faster than their operands, so combined shapes still suit the block
    // test.
    return [a, b](Vec2 p) { return std::min(a(p), b(p)); };
}
Shape subtract(Shape a, Shape b) {
    return [a, b](Vec2 p) { return std::max(a(p), -b(p)); };
}
Shape intersect(Shape a, Shape b) {
    return [a, b](Vec2 p) { return std::max(a(p), b(p)); };
}
Shape grow(Shape a, float by) {
    return [a, by](Vec2 p) { return a(p) - by; };
}
Shape moved(Shape a, Vec2 by) {
    return [a, by](Vec2 p) { return a(p - by); };
}

// --- paints ---

Paint vertical(Vec4 top, Vec4 bottom, float y0, float y1) {
    // Holds the end colours beyond y0 and y1; if the two are equal the change becomes a hard step.
    return [=](Vec2 p) { return mixColour(top, bottom, std::clamp((p.y - y0) / std::max(y1 - y0, 1e-4f), 0.f, 1.f)); };
}

Paint radial(Vec2 c, float r, Vec4 inner, Vec4 outer) {
    return [=](Vec2 p) { return mixColour(inner, outer, std::clamp(glm::length(p - c) / r, 0.f, 1.f)); };
}

Vec4 rgb255(int r, int g, int b, float a) {
    // Only the colour channels are divided; `a` is already 0..1.
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, a};
}

}  // namespace zarnok::art
