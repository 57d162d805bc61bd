#pragma once
/// Frames only when they are needed. A board game mostly waits for the
/// player, and a frame that cannot look different from the one on screen is
/// not worth drawing: the engine's frame still runs (the camera's sway goes
/// on), only the drawing and the presenting are skipped.
///
/// A frame is drawn when what it shows changed (anything but the camera and
/// the places of the UI's items: a moved or recoloured object, a glow, a
/// text, a UI item's look), when the camera or a UI item moved by a pixel or
/// more since the frame last drawn, or when asked to (the first frame, a
/// window shown again). A slow drift (the camera's idle sway, the menu's
/// turning background) is drawn in steps of a fixed share of the screen, at
/// most 30 a second: the same few frames a second at every resolution; a
/// drift that stops short of a step is drawn where it stopped. The
/// display's rate comes back as soon as anything else changes, something
/// moves fast, or the player touches the screen.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ui_geometry.h"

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

/// Everything a frame shows except the camera's view and where the UI's items
/// are on screen: meshes with their places and materials, glows, 3D texts,
/// the light and the UI's items with their sizes, colours, sprites and texts.
size_t contentKeyOf(const RenderList& list, const std::vector<UiDrawItem>& ui);

/// Where one UI item is on screen.
struct UiPlace {
    Affine2 toScreen;  ///< its own units -> pixels
    Vec2 corners[4];   ///< in pixels
};
std::vector<UiPlace> uiPlacesOf(const std::vector<UiDrawItem>& ui);

class FrameGate {
public:
    /// The camera-only pace while nothing else changes.
    static constexpr double kIdleInterval = 1.0 / 30.0;
    /// Slower than this the camera or a UI item is drifting, not travelling
    /// (screen heights a second; the sway is about a sixtieth, the menu's
    /// background at the screen's corners a fifteenth).
    static constexpr float kDriftSpeed = 0.1f;
    /// A drift is drawn once it has moved this share of the screen's height
    /// (2 pixels of a 360-row view): the sway three times a second.
    static constexpr float kDriftStep = 1.f / 180.f;
    /// Moving less than this (pixels since the frame before) the camera or
    /// the UI has come to rest: a move short of a step is then drawn.
    static constexpr float kRest = 0.01f;
    /// After the player's last touch the display's rate holds this long.
    static constexpr double kTouchHold = 0.5;

    struct Frame {
        size_t content = 0;    ///< contentKeyOf the frame, with anything else that changes the picture
        Mat4 viewProj{1};      ///< the camera's
        std::vector<Vec3> probes;  ///< world points the camera's move is measured at
        Vec2 pixels{1};        ///< the view's drawn resolution
        std::vector<UiPlace> ui;   ///< the UI's items, in the order of the content's
        Vec2 screen{1};        ///< the UI's resolution
        double now = 0;        ///< real seconds
        bool touching = false; ///< the pointer is down, or went down or up, in this frame
    };

    /// Whether to draw this frame; a frame drawn becomes the one compared with next.
    bool shouldDraw(const Frame& f);
    /// The next frame is drawn whatever it shows (a window exposed, a new target).
    void invalidate() { valid_ = false; }

    /// How far, in pixels, the probes moved on screen between two views.
    static float pixelShift(const Mat4& from, const Mat4& to, const std::vector<Vec3>& probes, Vec2 pixels);
    /// How far, in pixels, what any UI item shows on screen moved between two
    /// placings of the same items (measured where the item is on screen).
    static float uiShift(const std::vector<UiPlace>& from, const std::vector<UiPlace>& to, Vec2 screen);

    long drawn() const { return drawn_; }
    long skipped() const { return skipped_; }

private:
    void remember(const Frame& f);
    bool worth(const Frame& f) const;

    bool valid_ = false;
    size_t content_ = 0;
    Mat4 viewProj_{1};
    std::vector<UiPlace> ui_;
    Mat4 seenViewProj_{1};         // the frame before's, drawn or not
    std::vector<UiPlace> seenUi_;
    Vec2 pixels_{0};
    Vec2 screen_{0};
    double drawnAt_ = 0;
    double touchedAt_ = -1e9;
    long drawn_ = 0;
    long skipped_ = 0;
};

}  // namespace zk
