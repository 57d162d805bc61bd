#include "scenes/art/marker_art.h"

#include <algorithm>
#include <cmath>

#include "scenes/art/mesh_kit.h"
#include "scenes/art/painter.h"
#include "platform/math.h"

namespace zarnok::art {

using zk::Vec2;
using zk::Vec4;

namespace {
constexpr int kDashes = 28;  // one per track space
// On top of the dome's brass rim (its crown 0.05 above the ring's origin) ...
constexpr float kRingInner = 1.27f, kRingOuter = 1.49f, kRingHeight = 0.056f;
// ... with an aura of light rising round the glass.
constexpr float kAuraRadius = 1.39f, kAuraHeight = 0.45f;
}  // namespace

std::shared_ptr<const zk::Mesh> markerMesh() {
    static std::shared_ptr<const zk::Mesh> made = [] {
        MeshBuilder b("targetMarker");
        const float ground = -kMarkerAboveGround + 0.012f;
        b.annulus(0.33f, 0.52f, ground, 48);
        const size_t ringEnd = b.finish()->vertices.size();
        b.lathe({{0.44f, ground}, {0.44f, ground + 0.42f}}, 48);
        auto mesh = b.finish();
        // The ring reads the top half of the picture, the beam the bottom half.
        for (size_t i = 0; i < mesh->uvs.size(); ++i) {
            Vec2& uv = mesh->uvs[i];
            uv = i < ringEnd ? Vec2(0.25f, uv.y * 0.5f) : Vec2(0.75f, 0.5f + uv.y * 0.5f);
        }
        return mesh;
    }();
    return made;
}

Picture markerTexture() {
    constexpr int w = 8, h = 128;
    Picture out;
    out.width = w;
    out.height = h;
    out.rgba.resize(w * h * 4);
    const Vec4 gold{1.f, 0.80f, 0.22f, 1}, core{1.f, 0.97f, 0.8f, 1}, edge{0.35f, 0.2f, 0.04f, 1};
    for (int y = 0; y < h; ++y) {
        Vec4 c;
        if (y < h / 2) {
            // Across the ground ring: a dark edge, gold, a bright core, gold, a dark edge.
            const float t = (static_cast<float>(y) + 0.5f) / (h / 2.f);
            const float d = std::abs(t - 0.5f) * 2;  // 0 in the middle of the band, 1 at its sides
            c = d < 0.35f ? mixColour(core, gold, d / 0.35f) : d < 0.75f ? gold : edge;
            c.a = d < 0.75f ? 1.f : std::clamp((1 - d) / 0.25f, 0.f, 1.f) * 0.7f;
        } else {
            // Up the beam: gold light, strong at the ground, gone at the top.
            const float t = (static_cast<float>(y - h / 2) + 0.5f) / (h / 2.f);
            c = mixColour(gold, core, 0.3f);
            c.a = 0.7f * std::pow(1 - t, 1.6f);
        }
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &out.rgba[static_cast<size_t>((y * w + x) * 4)];
            for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(std::clamp(c[k], 0.f, 1.f) * 255);
        }
    }
    return out;
}

std::shared_ptr<const zk::Mesh> readyRingMesh() {
    static std::shared_ptr<const zk::Mesh> made = [] {
        MeshBuilder b("readyRing");
        b.annulus(kRingInner, kRingOuter, kRingHeight, 112);
        const size_t ringEnd = b.finish()->vertices.size();
        b.lathe({{kAuraRadius, kRingHeight}, {kAuraRadius, kRingHeight + kAuraHeight}}, 112);
        auto mesh = b.finish();
        // The ring's dashes fill the top half of the picture; the aura's fade the bottom half.
        for (size_t i = 0; i < mesh->uvs.size(); ++i) {
            zk::Vec2& uv = mesh->uvs[i];
            uv = i < ringEnd ? zk::Vec2(uv.x * kDashes, uv.y * 0.5f) : zk::Vec2(uv.x * kDashes, 0.5f + uv.y * 0.5f);
        }
        return mesh;
    }();
    return made;
}

Picture readyRingTexture() {
    Painter p(64, 128);
    // Top half: one dash, a rounded bar along u glowing softly across v.
    p.fill(roundedBox({32, 32}, {19, 8}, 8), rgba(1, 1, 1, 1), 2.5f);
    p.fill(roundedBox({32, 32}, {28, 24}, 22), rgba(1, 1, 1, 0.25f), 14);
    // Bottom half: the aura, bright at the rim and fading upward, a little brighter under each dash.
    p.fill(roundedBox({32, 96}, {40, 32}, 0), [](Vec2 q) {
        const float t = std::clamp((q.y - 64.f) / 64.f, 0.f, 1.f);
        const float dash = 0.75f + 0.25f * std::exp(-std::pow((q.x - 32.f) / 16.f, 2.f));
        return rgba(1, 1, 1, 0.9f * std::pow(1 - t, 1.6f) * dash);
    });
    Picture out = p.finish();
    out.repeat = true;
    return out;
}

}  // namespace zarnok::art
