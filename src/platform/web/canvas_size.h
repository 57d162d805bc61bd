#pragma once
/// How many pixels the page's canvas draws: its CSS size times the device's
/// pixel ratio, capped so that a phone's dense screen does not cost more
/// per frame than the game can draw in time.

namespace zk {

struct CanvasSize {
    int width = 1;
    int height = 1;
};

/// At most this many device pixels per CSS pixel...
constexpr double kMaxPixelRatio = 2.0;
/// ...and at most this many pixels in all (a 1080p screen).
constexpr double kMaxCanvasPixels = 1920.0 * 1080.0;

/// The canvas's size in pixels for a CSS size and a device pixel ratio, the
/// ratio held to `maxRatio` (kMaxPixelRatio or lower: a slow device, a test).
CanvasSize canvasPixels(double cssWidth, double cssHeight, double devicePixelRatio, double maxRatio = kMaxPixelRatio);

/// The canvas window's own cap (kMaxPixelRatio unless the page asks for less).
void setMaxPixelRatio(double ratio);
double maxPixelRatio();

}  // namespace zk
