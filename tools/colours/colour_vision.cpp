/*
 * Turns sRGB colours into what a colour-deficient viewer sees and measures how different two
 * colours look. Both simulate and toLab undo the sRGB curve first, because their matrices work on
 * linear light. Simulate encodes its result again, so it can go straight into toLab, and two Lab
 * values then go into ciede2000. Nothing here keeps state.
 */
#include "colour_vision.h"

#include <algorithm>
#include <cmath>

namespace zarnok::vision {

namespace {

constexpr double kPi = 3.14159265358979323846;
using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al.'s matrices at severity 1.0, on linear RGB.
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia{{{1.255528f, -0.076749f, -0.178779f},
                              {-0.078411f, 0.930809f, 0.147602f},
                              {0.004733f, 0.691367f, 0.303900f}}};

// Cube root with a straight line near black; the pieces meet at t = 216/24389, where both give
// 24/116, about 0.207.
double labF(double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; }
double degrees(double rad) { return rad * 180.0 / kPi; }
double radians(double deg) { return deg * kPi / 180.0; }
// Takes b before a, as atan2 does, and answers in 0..360: b = -1, a = 0 gives -90, so 270. A grey
// has no hue and gets 0.
double hueAngle(double b, double a) {
    if (a == 0 && b == 0) return 0;
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

}  // namespace

std::string visionName(Vision v) {
    switch (v) {
        case Vision::Typical: return "typical";
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
    }
    return "?";
}

float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float toSrgb(float c) {
    // Simulated colours can leave the range: linear pure green under protanopia gives red 1.0526,
    // which is cut to 1.
    c = std::clamp(c, 0.f, 1.f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
}

Rgb simulate(Vision v, const Rgb& srgb) {
    if (v == Vision::Typical) return srgb;
    const Matrix& m = v == Vision::Protanopia ? kProtanopia : v == Vision::Deuteranopia ? kDeuteranopia : kTritanopia;
    const Rgb lin{toLinear(srgb[0]), toLinear(srgb[1]), toLinear(srgb[2])};
    Rgb out{};
    // Each matrix row sums to about 1, so greys and white pass through almost unchanged.
    for (size_t r = 0; r < 3; ++r) out[r] = toSrgb(m[r][0] * lin[0] + m[r][1] * lin[1] + m[r][2] * lin[2]);
    return out;
}

Lab toLab(const Rgb& srgb) {
    const double r = toLinear(srgb[0]), g = toLinear(srgb[1]), b = toLinear(srgb[2]);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labF(x), fy = labF(y), fz = labF(z);
    return {static_cast<float>(116 * fy - 16), static_cast<float>(500 * (fx - fy)), static_cast<float>(200 * (fy - fz))};
}

float ciede2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches a for dull colours: the factor 1 + g is 1.5 at zero chroma and falls toward 1 as
    // chroma grows.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double cp1 = std::hypot(a1, static_cast<double>(p.b)), cp2 = std::hypot(a2, static_cast<double>(q.b));
    const double h1 = hueAngle(p.b, a1), h2 = hueAngle(q.b, a2);

    const double dL = q.L - p.L, dC = cp2 - cp1;
    double dh = 0;
    // Without chroma on both sides there is no hue to compare, so dh stays 0. Otherwise take the
    // short way round: 350 to 10 is -340, corrected to 20.
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));

    const double lMean = (p.L + q.L) / 2, cpMean = (cp1 + cp2) / 2;
    // If one colour is grey its hue is 0, so the sum is simply the other's hue. Otherwise average
    // across the wrap: 350 and 10 give 0, not 180.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180) hMean = (h1 + h2) / 2;
        else hMean = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cpMean7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7)));
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    // Couples the chroma and hue terms; dTheta peaks at mean hue 275, so this matters mainly among
    // saturated blues.
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    const double tl = dL / sl, tc = dC / sc, th = dH / sh;
    return static_cast<float>(std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th));
}

}  // namespace zarnok::vision
