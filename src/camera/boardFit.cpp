#include "camera/boardFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarnok::fit {

namespace {

struct Bounds {
    zk::Vec2 min{std::numeric_limits<float>::max()};
    zk::Vec2 max{std::numeric_limits<float>::lowest()};
    void add(zk::Vec2 p, float r = 0) {
        min = glm::min(min, p - zk::Vec2(r));
        max = glm::max(max, p + zk::Vec2(r));
    }
    bool empty() const { return min.x > max.x; }
};

Bounds boundsOf(const Problem& p) {
    Bounds b;
    for (zk::Vec2 q : p.whole) b.add(q);
    for (const Disc& d : p.seen) b.add(d.at, d.radius);
    return b;
}

/// The largest scale at which the bounds fit the screen inside its margin.
float screenScale(const Problem& p, const Bounds& b) {
    const zk::Vec2 room = p.screen - zk::Vec2(2 * p.margin);
    const zk::Vec2 span = glm::max(b.max - b.min, zk::Vec2(1e-6f));
    return std::max(0.f, std::min(room.x / span.x, room.y / span.y));
}

float centredX(const Problem& p, const Bounds& b, float scale) {
    return p.screen.x * 0.5f - scale * (b.min.x + b.max.x) * 0.5f;
}

/// The frame's vertical offset at a scale, or none when no place works.
std::optional<float> placeAtScale(const Problem& p, const Bounds& b, float scale, float offsetX) {
    // On the screen: the offsets that keep the bounds inside the margin.
    const float lo = p.margin - scale * b.min.y, hi = p.screen.y - p.margin - scale * b.max.y;
    if (lo > hi + 1e-3f) return std::nullopt;
    // Clear of the UI: each disc under a rect's columns rules out the offsets
    // that would put it across the rect.
    std::vector<std::pair<float, float>> ruledOut;
    for (const Disc& d : p.seen) {
        const float x = scale * d.at.x + offsetX, r = scale * d.radius + p.pad;
        for (const zk::Rect& u : p.ui) {
            if (x + r <= u.min.x || x - r >= u.max.x) continue;
            ruledOut.emplace_back(u.min.y - scale * d.at.y - r, u.max.y - scale * d.at.y + r);
        }
    }
    // The allowed offset nearest to the one that centres the picture.
    const float want = std::clamp(p.screen.y * 0.5f - scale * (b.min.y + b.max.y) * 0.5f, lo, std::max(lo, hi));
    std::vector<float> candidates{want, lo, hi};
    for (const auto& [a, z] : ruledOut) candidates.insert(candidates.end(), {a, z});
    std::optional<float> best;
    for (float c : candidates) {
        if (c < lo - 1e-3f || c > hi + 1e-3f) continue;
        bool free = std::none_of(ruledOut.begin(), ruledOut.end(),
                                 [c](const auto& iv) { return c > iv.first + 1e-4f && c < iv.second - 1e-4f; });
        if (free && (!best || std::fabs(c - want) < std::fabs(*best - want))) best = c;
    }
    return best;
}

}  // namespace

std::optional<Frame> fitFrame(const Problem& p, float limit) {
    const Bounds b = boundsOf(p);
    if (b.empty()) return std::nullopt;
    float top = screenScale(p, b) * std::min(1.f, p.zoomOut);
    if (limit > 0) top = std::min(top, limit);
    if (top <= 0) return std::nullopt;
    auto at = [&](float s) -> std::optional<Frame> {
        const float x = centredX(p, b, s);
        if (auto y = placeAtScale(p, b, s, x)) return Frame{s, {x, *y}};
        return std::nullopt;
    };
    if (auto f = at(top)) return f;
    // Smaller until the UI lets it by: halve the gap to the largest that fits.
    float lo = top * 0.25f, hi = top;
    std::optional<Frame> found = at(lo);
    // The UI leaves no room at any sensible size: the whole board centred, under it.
    if (!found) return Frame{top, {centredX(p, b, top), p.screen.y * 0.5f - top * (b.min.y + b.max.y) * 0.5f}};
    for (int i = 0; i < 22; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (auto f = at(mid)) {
            found = f;
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return found;
}

}  // namespace zarnok::fit
