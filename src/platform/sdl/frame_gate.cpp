#include "platform/sdl/frame_gate.h"

#include <algorithm>

#include "platform/glow.h"
#include "platform/material.h"
#include "platform/sdl/render_list.h"
#include "platform/text_mesh.h"
#include "platform/ui_canvas.h"
#include "platform/ui_graphic.h"

namespace zk {

void FrameKey::add(const void* data, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) hash_ = (hash_ ^ b[i]) * 1099511628211ull;
}

size_t contentKeyOf(const RenderList& list, const std::vector<UiDrawItem>& ui) {
    FrameKey k;
    k.add(list.meshes.size());
    for (const MeshItem& m : list.meshes) {
        k.add(m.gpu);
        k.add(m.model);
        const Material& mat = *m.material;
        k.add(mat.color);
        k.add(mat.texture);
        k.add(mat.transparent);
        k.add(mat.additive);
        k.add(mat.emission);
    }
    k.add(list.glows.size());
    for (const GlowItem& g : list.glows) {
        k.add(g.centre);
        k.add(g.radius);
        k.add(g.glow->color);
    }
    k.add(list.texts.size());
    for (const TextItem& t : list.texts) {
        k.add(t.model);
        k.add(t.text->text);
        k.add(t.text->color);
        k.add(t.text->fontSize);
        k.add(t.text->anchor);
    }
    k.add(list.light.toLight);
    k.add(list.light.color);
    k.add(list.light.shadows);
    k.add(list.camera);
    k.add(ui.size());
    for (const UiDrawItem& item : ui) {
        k.add(item.graphic);
        k.add(item.rect);
        k.add(item.toScreen);
        k.add(item.color);
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            k.add(image->sprite);
            k.add(image->preserveAspect);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            k.add(text->text);
            k.add(text->fontSize);
            k.add(text->alignment);
        }
    }
    return k.value();
}

float FrameGate::pixelShift(const Mat4& from, const Mat4& to, const std::vector<Vec3>& probes, Vec2 pixels) {
    float most = 0;
    for (const Vec3& p : probes) {
        const Vec4 a = from * Vec4(p, 1), b = to * Vec4(p, 1);
        if (a.w <= 1e-4f || b.w <= 1e-4f) continue;  // behind the eye: not on screen
        const Vec2 d = (Vec2(b) / b.w - Vec2(a) / a.w) * 0.5f * pixels;
        most = std::max(most, glm::length(d));
    }
    return most;
}

void FrameGate::remember(const Frame& f) {
    valid_ = true;
    content_ = f.content;
    viewProj_ = f.viewProj;
    pixels_ = f.pixels;
    drawnAt_ = f.now;
    ++drawn_;
}

bool FrameGate::shouldDraw(const Frame& f) {
    if (f.touching) touchedAt_ = f.now;
    if (!valid_ || f.content != content_ || f.pixels != pixels_) {
        remember(f);
        return true;
    }
    const float shift = pixelShift(viewProj_, f.viewProj, f.probes, f.pixels);
    if (shift < 1.f) {
        ++skipped_;
        return false;
    }
    // Only the camera moved. A drift waits for its turn; a camera travelling,
    // or a player touching the screen, gets every frame.
    const double since = f.now - drawnAt_;
    const bool drifting = since <= 0 || shift < kDriftSpeed * f.pixels.y * static_cast<float>(since);
    const bool touched = f.now - touchedAt_ < kTouchHold;
    if (drifting && !touched && since < kIdleInterval - 1e-4) {
        ++skipped_;
        return false;
    }
    remember(f);
    return true;
}

}  // namespace zk
