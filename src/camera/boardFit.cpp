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

/// A disc and a rect whose columns it may cross at some scale of the search.
struct Crossing {
    const Disc* disc;
    const zk::Rect* rect;
};

/// The disc-rect pairs that can cross at any scale from `lo` to `hi` (the
/// picture centred across): a disc's left and right edges move linearly with
/// the scale, so the pair is out when neither end of the range brings them
/// within a pixel of the rect. Kept in disc order, then rect order.
std::vector<Crossing> crossingsBetween(const Problem& p, const Bounds& b, float lo, float hi) {
    std::vector<Crossing> out;
    const float cx = (b.min.x + b.max.x) * 0.5f;
    for (const Disc& d : p.seen) {
        auto edges = [&](float s) {
            const float x = p.screen.x * 0.5f + s * (d.at.x - cx), r = s * d.radius + p.pad;
            return std::pair{x - r, x + r};
        };
        const auto [l0, r0] = edges(lo);
        const auto [l1, r1] = edges(hi);
        const float left = std::min(l0, l1) - 1, right = std::max(r0, r1) + 1;
        for (const zk::Rect& u : p.ui)
            if (right > u.min.x && left < u.max.x) out.push_back({&d, &u});
    }
    return out;
}

/// The frame's vertical offset at a scale, or none when no place works.
std::optional<float> placeAtScale(const Problem& p, const Bounds& b, const std::vector<Crossing>& crossings,
                                  float scale, float offsetX) {
    // On the screen: the offsets that keep the bounds inside the margin.
    const float lo = p.margin - scale * b.min.y, hi = p.screen.y - p.margin - scale * b.max.y;
    if (lo > hi + 1e-3f) return std::nullopt;
    // Clear of the UI: each disc under a rect's columns rules out the offsets
    // that would put it across the rect.
    std::vector<std::pair<float, float>> ruledOut;
    for (const auto& [d, u] : crossings) {
        const float x = scale * d->at.x + offsetX, r = scale * d->radius + p.pad;
        if (x + r <= u->min.x || x - r >= u->max.x) continue;
        ruledOut.emplace_back(u->min.y - scale * d->at.y - r, u->max.y - scale * d->at.y + r);
    }
    // The allowed offset nearest to the one that centres the picture; of two
    // as near, the one listed first. Looked at nearest first, so the first
    // free one ends the search (mostly the centring offset itself).
    const float want = std::clamp(p.screen.y * 0.5f - scale * (b.min.y + b.max.y) * 0.5f, lo, std::max(lo, hi));
    auto allowed = [&](float c) {
        if (c < lo - 1e-3f || c > hi + 1e-3f) return false;
        return std::none_of(ruledOut.begin(), ruledOut.end(),
                            [c](const auto& iv) { return c > iv.first + 1e-4f && c < iv.second - 1e-4f; });
    };
    if (allowed(want)) return want;
    std::vector<float> candidates{lo, hi};
    for (const auto& [a, z] : ruledOut) candidates.insert(candidates.end(), {a, z});
    std::stable_sort(candidates.begin(), candidates.end(),
                     [want](float x, float y) { return std::fabs(x - want) < std::fabs(y - want); });
    for (float c : candidates)
        if (allowed(c)) return c;
    return std::nullopt;
}

}  // namespace

std::optional<Frame> fitFrame(const Problem& p, float limit) {
    const Bounds b = boundsOf(p);
    if (b.empty()) return std::nullopt;
    float top = screenScale(p, b) * std::min(1.f, p.zoomOut);
    if (limit > 0) top = std::min(top, limit);
    if (top <= 0) return std::nullopt;
    // Every scale looked at lies from a quarter of the top up to the top.
    const std::vector<Crossing> crossings = crossingsBetween(p, b, top * 0.25f, top);
    auto at = [&](float s) -> std::optional<Frame> {
        const float x = centredX(p, b, s);
        if (auto y = placeAtScale(p, b, crossings, s, x)) return Frame{s, {x, *y}};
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
