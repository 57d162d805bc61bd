// zarnok-icons: paints the web app's home-screen icons from the game's own
// art (the menu's backdrop, the burst, a pawn and the die) into square PNGs.
//
//   zarnok-icons OUT_DIR     writes icon-192.png, icon-512.png ("any": the
//                            picture whole) and icon-maskable-192.png,
//                            icon-maskable-512.png
//
// A phone may cut a maskable icon to a circle or a rounded square: only the
// circle of 80 % of its width in the middle is sure to show. The maskable
// icons draw the burst, the pawn and the die smaller, inside that circle,
// over the backdrop that fills the square.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "scenes/art/art.h"

namespace {

struct Canvas {
    int size;
    std::vector<float> rgb;  // 0..1, opaque
    explicit Canvas(int s) : size(s), rgb(static_cast<size_t>(s * s * 3), 0.f) {}
};

/// The picture's colour at (u, v) in 0..1, bilinear, straight alpha.
void sample(const zarnok::art::Picture& p, float u, float v, float out[4]) {
    const float x = std::clamp(u * static_cast<float>(p.width) - 0.5f, 0.f, static_cast<float>(p.width - 1));
    const float y = std::clamp(v * static_cast<float>(p.height) - 0.5f, 0.f, static_cast<float>(p.height - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, p.width - 1), y1 = std::min(y0 + 1, p.height - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    for (int c = 0; c < 4; ++c) {
        auto at = [&](int px, int py) {
            return static_cast<float>(p.rgba[static_cast<size_t>((py * p.width + px) * 4 + c)]) / 255.f;
        };
        const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
        const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
        out[c] = top + (bottom - top) * fy;
    }
}

/// Draws a picture over the canvas into the box (x, y, w, h) in canvas fractions.
bool draw(Canvas& canvas, const std::string& name, float bx, float by, float bw, float bh) {
    std::optional<zarnok::art::Picture> p = zarnok::art::picture(name);
    if (!p || p->width <= 0 || p->height <= 0) {
        std::fprintf(stderr, "zarnok-icons: the game has no picture %s\n", name.c_str());
        return false;
    }
    // Keep the picture's own proportions inside the box, centred.
    const float aspect = static_cast<float>(p->width) / static_cast<float>(p->height);
    float w = bw, h = bw / aspect;
    if (h > bh) h = bh, w = bh * aspect;
    const float x0 = bx + (bw - w) / 2, y0 = by + (bh - h) / 2;
    const float n = static_cast<float>(canvas.size);
    for (int py = 0; py < canvas.size; ++py)
        for (int px = 0; px < canvas.size; ++px) {
            const float u = ((static_cast<float>(px) + 0.5f) / n - x0) / w;
            const float v = ((static_cast<float>(py) + 0.5f) / n - y0) / h;
            if (u < 0 || u > 1 || v < 0 || v > 1) continue;
            float c[4];
            sample(*p, u, v, c);
            float* d = &canvas.rgb[static_cast<size_t>((py * canvas.size + px) * 3)];
            for (int k = 0; k < 3; ++k) d[k] += (c[k] - d[k]) * c[3];
        }
    return true;
}

/// The pieces' boxes for an icon shown whole, drawn about the middle at `scale`.
struct Piece {
    const char* name;
    float x, y, w, h;
};
constexpr Piece kPieces[] = {
    {"logo_part1", 0.05f, 0.05f, 0.9f, 0.9f},   // the burst glows behind the pieces
    {"logo_part3", 0.2f, 0.16f, 0.36f, 0.62f},  // the pawn
    {"logo_part4", 0.46f, 0.42f, 0.34f, 0.34f}, // the die
};
/// The burst's rays reach the square's corners: within the safe circle at this scale.
constexpr float kMaskableScale = 0.62f;

bool paintIcon(int size, const std::string& file, float scale) {
    Canvas c(size);
    // The backdrop fills the square (cropped to its middle).
    bool ok = draw(c, "menu_background", -0.4f, 0.f, 1.8f, 1.f);
    for (const Piece& p : kPieces)
        ok = draw(c, p.name, 0.5f + (p.x - 0.5f) * scale, 0.5f + (p.y - 0.5f) * scale, p.w * scale, p.h * scale) && ok;
    if (!ok) return false;
    std::vector<unsigned char> bytes(c.rgb.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(std::lround(std::clamp(c.rgb[i], 0.f, 1.f) * 255.f));
    if (!stbi_write_png(file.c_str(), size, size, 3, bytes.data(), size * 3)) {
        std::fprintf(stderr, "zarnok-icons: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zarnok-icons OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (int size : {192, 512}) {
        const std::string n = std::to_string(size);
        if (!paintIcon(size, dir + "/icon-" + n + ".png", 1.f)) return 1;
        if (!paintIcon(size, dir + "/icon-maskable-" + n + ".png", kMaskableScale)) return 1;
    }
    return 0;
}
