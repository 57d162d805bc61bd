#pragma once
/// Frames only when they are needed. A board game mostly waits for the
/// player, and a frame that cannot look different from the one on screen is
/// not worth drawing: the engine's frame still runs (the camera's sway goes
/// on), only the drawing and the presenting are skipped.
///
/// A frame is drawn when what it shows changed (anything but the camera: a
/// moved or recoloured object, a glow, a text, the UI), when the camera moved
/// by a pixel or more since the frame last drawn, or when asked to (the first
/// frame, a window shown again). While only a slow camera moves (the idle
/// sway), at most 30 frames a second are drawn; the display's rate comes back
/// as soon as anything else changes or the player touches the screen.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/math.h"

namespace zk {

struct RenderList;
struct UiDrawItem;

/// A running fingerprint of what a frame shows (FNV-1a).
class FrameKey {
public:
    void add(const void* data, size_t bytes);
    void add(const std::string& s) { add(s.data(), s.size()); }
    template <class T>
    void add(const T& value) {
        add(&value, sizeof value);
    }
    size_t value() const { return hash_; }

private:
    size_t hash_ = static_cast<size_t>(1469598103934665603ull);  // (cut to 32 bits where size_t is: wasm)
};

/// Everything a frame shows except the camera's view: meshes with their
/// places and materials, glows, 3D texts, the light and the UI.
size_t contentKeyOf(const RenderList& list, const std::vector<UiDrawItem>& ui);

class FrameGate {
public:
    /// The camera-only pace while nothing else changes.
    static constexpr double kIdleInterval = 1.0 / 30.0;
    /// Slower than this the camera is drifting, not travelling (view heights a
    /// second; the sway is about a sixtieth).
    static constexpr float kDriftSpeed = 0.1f;
    /// After the player's last touch the display's rate holds this long.
    static constexpr double kTouchHold = 0.5;

    struct Frame {
        size_t content = 0;    ///< contentKeyOf the frame, with anything else that changes the picture
        Mat4 viewProj{1};      ///< the camera's
        std::vector<Vec3> probes;  ///< world points the camera's move is measured at
        Vec2 pixels{1};        ///< the view's drawn resolution
        double now = 0;        ///< real seconds
        bool touching = false; ///< the pointer is down, or went down or up, in this frame
    };

    /// Whether to draw this frame; a frame drawn becomes the one compared with next.
    bool shouldDraw(const Frame& f);
    /// The next frame is drawn whatever it shows (a window exposed, a new target).
    void invalidate() { valid_ = false; }

    /// How far, in pixels, the probes moved on screen between two views.
    static float pixelShift(const Mat4& from, const Mat4& to, const std::vector<Vec3>& probes, Vec2 pixels);

    long drawn() const { return drawn_; }
    long skipped() const { return skipped_; }

private:
    void remember(const Frame& f);

    bool valid_ = false;
    size_t content_ = 0;
    Mat4 viewProj_{1};
    Vec2 pixels_{0};
    double drawnAt_ = 0;
    double touchedAt_ = -1e9;
    long drawn_ = 0;
    long skipped_ = 0;
};

}  // namespace zk
