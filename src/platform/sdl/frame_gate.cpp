/*
 * Decides for each frame whether drawing it is worthwhile, by comparing it with the frame last
 * drawn. The hash of the content and the UI's places are computed by free functions and handed in
 * through a Frame. shouldDraw asks worth for the verdict and stores the new state afterwards. Two
 * baselines are kept: the last drawn frame measures how much movement has built up, and the last
 * seen frame tells whether movement has stopped.
 */
#include "platform/sdl/frame_gate.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/glow.h"
#include "platform/material.h"
#include "platform/sdl/render_list.h"
#include "platform/text_mesh.h"
#include "platform/ui_canvas.h"
#include "platform/ui_graphic.h"

namespace zk {

void FrameKey::add(const void* data, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    // Each step multiplies the running hash, so the order of the added bytes matters as much as
    // their values.
    for (size_t i = 0; i < bytes; ++i) hash_ = (hash_ ^ b[i]) * 1099511628211ull;
}

size_t contentKeyOf(const RenderList& list, const std::vector<UiDrawItem>& ui) {
    FrameKey k;
    // The counts go in ahead of the items, marking where one list ends and the next begins.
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
        // The pointer itself is hashed, so swapping in another graphic changes the key even if
        // both look alike. toScreen is left out: a sliding item keeps its key, and uiShift judges
        // the move.
        k.add(item.graphic);
        k.add(item.rect);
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

// Place i belongs to item i of ui; uiShift relies on that order to pair items.
std::vector<UiPlace> uiPlacesOf(const std::vector<UiDrawItem>& ui) {
    std::vector<UiPlace> places(ui.size());
    for (size_t i = 0; i < ui.size(); ++i) {
        places[i].toScreen = ui[i].toScreen;
        ui[i].corners(places[i].corners);
    }
    return places;
}

namespace {

/// Whether p lies in the convex quad (corners in order, either way round).
bool insideQuad(const Vec2 (&q)[4], Vec2 p) {
    // The first nonzero cross product fixes the side, and a later one of the other sign puts p
    // outside. In the square (0,0) (10,0) (10,10) (0,10), the point (15,5) gives 50, then -50:
    // outside. A zero is skipped, so points on an edge count as inside.
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        if (sign == 0) sign = cross;
        if ((cross > 0) != (sign > 0)) return false;
    }
    return true;
}

}  // namespace

// Pairs items by index, so both lists must hold the same items in the same order; worth compares
// the sizes first.
float FrameGate::uiShift(const std::vector<UiPlace>& from, const std::vector<UiPlace>& to, Vec2 screen) {
    float most = 0;
    const Vec2 screenCorners[4] = {{0, 0}, {screen.x, 0}, screen, {0, screen.y}};
    for (size_t i = 0; i < std::min(from.size(), to.size()); ++i) {
        const UiPlace& a = from[i];
        const UiPlace& b = to[i];
        if (std::memcmp(&a.toScreen, &b.toScreen, sizeof a.toScreen) == 0) continue;
        // An affine move is largest at a corner of what is seen of the item:
        // its own corners (kept to the screen) and the screen's inside it.
        std::vector<Vec2> probes;
        // Clamping keeps a far corner from exaggerating the move: on a screen 100 wide, a corner
        // at x = -500 is probed at x = 0.
        for (const Vec2& c : a.corners) probes.push_back(glm::clamp(c, Vec2(0), screen));
        for (const Vec2& c : screenCorners)
            if (insideQuad(a.corners, c)) probes.push_back(c);
        for (const Vec2& p : probes) {
            // Takes the pixel back to the item's own units through the old placing, then forward
            // through the new one; the distance is how far the content under that pixel went.
            const std::optional<Vec2> local = a.toScreen.inverseApply(p);
            // Divided by the screen height in worth, this becomes 1, a whole screen of movement.
            if (!local) return screen.y;  // squashed flat: a change, not a drift
            most = std::max(most, glm::length(b.toScreen.apply(*local) - p));
        }
    }
    return most;
}

float FrameGate::pixelShift(const Mat4& from, const Mat4& to, const std::vector<Vec3>& probes, Vec2 pixels) {
    float most = 0;
    for (const Vec3& p : probes) {
        const Vec4 a = from * Vec4(p, 1), b = to * Vec4(p, 1);
        if (a.w <= 1e-4f || b.w <= 1e-4f) continue;  // behind the eye: not on screen
        // Dividing by w gives coordinates from -1 to 1 across the view, hence the half: a move of
        // 0.01 in x on a view 1920 wide is 9.6 pixels.
        const Vec2 d = (Vec2(b) / b.w - Vec2(a) / a.w) * 0.5f * pixels;
        most = std::max(most, glm::length(d));
    }
    return most;
}

// Runs only for drawn frames, so skipped movement adds up: at 0.4 pixels a frame, the third frame
// is 1.2 pixels from the baseline and passes worth's one-pixel test.
void FrameGate::remember(const Frame& f) {
    valid_ = true;
    content_ = f.content;
    viewProj_ = f.viewProj;
    ui_ = f.ui;
    pixels_ = f.pixels;
    screen_ = f.screen;
    drawnAt_ = f.now;
    ++drawn_;
}

bool FrameGate::shouldDraw(const Frame& f) {
    // Set before worth runs, so a touch counts in its own frame.
    if (f.touching) touchedAt_ = f.now;
    const bool draw = worth(f);
    // Updated only after worth, which needs the previous frame's values here; earlier, every frame
    // would look at rest.
    seenViewProj_ = f.viewProj;
    seenUi_ = f.ui;
    if (draw)
        remember(f);
    else
        ++skipped_;
    return draw;
}

bool FrameGate::worth(const Frame& f) const {
    if (!valid_ || f.content != content_ || f.pixels != pixels_ || f.screen != screen_ ||
        f.ui.size() != ui_.size())
        return true;
    const float camera = pixelShift(viewProj_, f.viewProj, f.probes, f.pixels);
    const float ui = uiShift(ui_, f.ui, f.screen);
    // Must precede the rest test: once the resting place is drawn, the shift from it is under a
    // pixel, and without this return a still view would be redrawn every frame.
    if (camera < 1.f && ui < 1.f) return false;
    // Come to rest short of a drift's step: where it stopped is drawn.
    if (pixelShift(seenViewProj_, f.viewProj, f.probes, f.pixels) < kRest && uiShift(seenUi_, f.ui, f.screen) < kRest)
        return true;
    // Only the camera or the UI's places moved, by this share of the screen.
    // A drift waits for its step and its turn; anything travelling, or a
    // player touching the screen, gets every frame.
    const float moved = std::max(camera / f.pixels.y, ui / f.screen.y);
    const double since = f.now - drawnAt_;
    // The limit grows with the time since the last drawn frame: after 0.05 s, anything under 0.005
    // of the height is a drift.
    const bool drifting = since <= 0 || moved < kDriftSpeed * static_cast<float>(since);
    const bool touched = f.now - touchedAt_ < kTouchHold;
    // The 1e-4 of slack accepts a frame that arrives a hair before the thirtieth of a second is
    // up.
    return !(drifting && !touched && (since < kIdleInterval - 1e-4 || moved < kDriftStep));
}

}  // namespace zk
