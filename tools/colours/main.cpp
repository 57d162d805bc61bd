// zarnok-colours: how far apart the four teams' colours look under typical
// colour vision and the three full colour-vision deficiencies.
//
//   zarnok-colours --palette                 the display shades themselves
//   zarnok-colours [--out DIR] PICTURE.png…  the teams as a picture shows them
//
// In a picture, a pixel belongs to a team when it is clearly coloured and its
// hue lies near the team's display shade; a team's colour is the median of
// its pixels, simulated pixel by pixel for each vision. Every pair of teams
// is measured by CIEDE2000; the smallest pair of each vision is the one that
// matters. --out writes each picture with its three simulations beside it.
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "colour_vision.h"
#include "scenes/art/palette.h"

namespace {

using namespace zarnok::vision;

const char* const kTeamNames[4] = {"Blue", "Green", "Red", "Yellow"};
constexpr float kMinChroma = 30.f;    // softer tints (the board, the wood) belong to nobody
constexpr float kHueWindow = 22.f;    // degrees either side of the shade's hue
constexpr size_t kMinPixels = 200;    // fewer than this: the team is not in the picture

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
};

std::optional<Picture> load(const std::string& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!data) return std::nullopt;
    Picture p{w, h, std::vector<Rgb>(static_cast<size_t>(w) * static_cast<size_t>(h))};
    for (size_t i = 0; i < p.pixels.size(); ++i)
        p.pixels[i] = {data[3 * i] / 255.f, data[3 * i + 1] / 255.f, data[3 * i + 2] / 255.f};
    stbi_image_free(data);
    return p;
}

float hueOf(const Lab& c) {
    const float h = std::atan2(c.b, c.a) * 180.f / 3.14159265f;
    return h < 0 ? h + 360 : h;
}
float hueGap(float x, float y) {
    const float d = std::abs(x - y);
    return std::min(d, 360 - d);
}

Rgb shadeOf(int team) {
    const zk::Vec4& c = zarnok::art::kTeamColours[static_cast<size_t>(team)];
    return {c.r, c.g, c.b};
}

/// The team a pixel shows, or -1.
int teamOf(const Rgb& pixel) {
    const Lab c = toLab(pixel);
    if (std::hypot(c.a, c.b) < kMinChroma) return -1;
    int best = -1;
    float bestGap = kHueWindow;
    for (int t = 0; t < 4; ++t) {
        const float gap = hueGap(hueOf(c), hueOf(toLab(shadeOf(t))));
        if (gap < bestGap) bestGap = gap, best = t;
    }
    return best;
}

Lab median(std::vector<Lab> v) {
    auto mid = [&](auto field) {
        std::vector<float> xs;
        for (const Lab& c : v) xs.push_back(field(c));
        std::nth_element(xs.begin(), xs.begin() + static_cast<long>(xs.size() / 2), xs.end());
        return xs[xs.size() / 2];
    };
    return {mid([](const Lab& c) { return c.L; }), mid([](const Lab& c) { return c.a; }),
            mid([](const Lab& c) { return c.b; })};
}

/// Each team's colour under one vision; nullopt where the team is missing.
using TeamColours = std::array<std::optional<Lab>, 4>;

struct Worst {
    float difference = 1e9f;
    int a = -1, b = -1;
};

/// Prints every pair and returns the smallest.
Worst measure(const std::string& label, Vision v, const TeamColours& teams) {
    Worst worst;
    std::printf("  %-13s", visionName(v).c_str());
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            if (!teams[a] || !teams[b]) continue;
            const float d = ciede2000(*teams[a], *teams[b]);
            std::printf(" %s-%s %5.1f", kTeamNames[a], kTeamNames[b], d);
            if (d < worst.difference) worst = {d, a, b};
        }
    std::printf("\n");
    (void)label;
    return worst;
}

void writeSideBySide(const Picture& p, const std::string& path) {
    // Two by two: typical, protanopia / deuteranopia, tritanopia; each at half size.
    const int w = p.width / 2, h = p.height / 2;
    std::vector<unsigned char> out(static_cast<size_t>(w * 2) * static_cast<size_t>(h * 2) * 3);
    for (size_t k = 0; k < kVisions.size(); ++k) {
        const int ox = static_cast<int>(k % 2) * w, oy = static_cast<int>(k / 2) * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgb sum{};
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const Rgb s = simulate(kVisions[k], p.pixels[static_cast<size_t>((2 * y + dy) * p.width + 2 * x + dx)]);
                        for (size_t i = 0; i < 3; ++i) sum[i] += s[i] / 4;
                    }
                const size_t at = (static_cast<size_t>(oy + y) * static_cast<size_t>(2 * w) + static_cast<size_t>(ox + x)) * 3;
                for (size_t i = 0; i < 3; ++i) out[at + i] = static_cast<unsigned char>(std::lround(std::clamp(sum[i], 0.f, 1.f) * 255));
            }
    }
    if (!stbi_write_png(path.c_str(), 2 * w, 2 * h, 3, out.data(), 2 * w * 3))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

std::string stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void report(const std::array<Worst, 4>& worst) {
    std::printf("\n| vision | smallest pair difference |\n|---|---|\n");
    for (size_t k = 0; k < kVisions.size(); ++k) {
        const Worst& w = worst[k];
        if (w.a < 0) continue;
        std::printf("| %s | %s-%s %.1f |\n", visionName(kVisions[k]).c_str(), kTeamNames[w.a], kTeamNames[w.b], w.difference);
    }
}

int palette() {
    std::array<Worst, 4> worst{};
    std::printf("the display shades\n");
    for (size_t k = 0; k < kVisions.size(); ++k) {
        TeamColours teams;
        for (int t = 0; t < 4; ++t) teams[static_cast<size_t>(t)] = toLab(simulate(kVisions[k], shadeOf(t)));
        worst[k] = measure("palette", kVisions[k], teams);
    }
    report(worst);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fprintf(stderr, "usage: zarnok-colours --palette | [--out DIR] PICTURE.png...\n");
        return 2;
    }
    if (args[0] == "--palette") return palette();
    std::string outDir;
    if (args[0] == "--out" && args.size() >= 2) {
        outDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    std::array<Worst, 4> worst{};
    for (const std::string& path : args) {
        const std::optional<Picture> p = load(path);
        if (!p) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        std::array<std::vector<size_t>, 4> owned;
        for (size_t i = 0; i < p->pixels.size(); ++i)
            if (const int t = teamOf(p->pixels[i]); t >= 0) owned[static_cast<size_t>(t)].push_back(i);
        std::printf("%s\n", path.c_str());
        for (size_t k = 0; k < kVisions.size(); ++k) {
            TeamColours teams;
            for (size_t t = 0; t < 4; ++t) {
                if (owned[t].size() < kMinPixels) continue;
                std::vector<Lab> seen;
                for (size_t i : owned[t]) seen.push_back(toLab(simulate(kVisions[k], p->pixels[i])));
                teams[t] = median(std::move(seen));
            }
            const Worst w = measure(path, kVisions[k], teams);
            if (w.difference < worst[k].difference) worst[k] = w;
        }
        if (!outDir.empty()) writeSideBySide(*p, outDir + "/" + stem(path) + "-vision.png");
    }
    report(worst);
    return 0;
}
