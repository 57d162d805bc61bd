#pragma once
// Smooth value noise for the painted grain of wood, paper and felt.
#include <cmath>
#include <cstdint>

#include "platform/math.h"

namespace zarnok::art {

/// A repeatable pseudo-random value in 0..1 for a lattice point.
inline float latticeValue(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.f;
}

/// Value noise in 0..1, smooth between lattice points.
inline float valueNoise(zk::Vec2 p) {
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    const float tx = p.x - fx, ty = p.y - fy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = latticeValue(x, y), b = latticeValue(x + 1, y);
    const float c = latticeValue(x, y + 1), d = latticeValue(x + 1, y + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

/// Several octaves of value noise, 0..1.
inline float fbm(zk::Vec2 p, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(p) * amp;
        norm += amp;
        p = p * 2.03f + zk::Vec2(17.1f, 9.7f);
        amp *= 0.5f;
    }
    return sum / norm;
}

}  // namespace zarnok::art
