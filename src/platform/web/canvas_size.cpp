/*
 * Turns a canvas's CSS size into drawing pixels, lowering the pixel ratio first to the cap and
 * then to the pixel budget.
 */
#include "platform/web/canvas_size.h"

#include <algorithm>
#include <cmath>

namespace zk {

namespace {
double g_maxPixelRatio = kMaxPixelRatio;
}  // namespace

void setMaxPixelRatio(double ratio) { g_maxPixelRatio = ratio; }
double maxPixelRatio() { return g_maxPixelRatio; }

CanvasSize canvasPixels(double cssWidth, double cssHeight, double dpr, double maxRatio) {
    // Written as a negated test so that NaN also ends in the 1 by 1 default.
    if (!(cssWidth >= 1) || !(cssHeight >= 1)) return {};
    const double cap = std::clamp(std::isfinite(maxRatio) ? maxRatio : kMaxPixelRatio, 0.25, kMaxPixelRatio);
    double ratio = std::clamp(std::isfinite(dpr) ? dpr : 1.0, 0.25, cap);
    const double pixels = cssWidth * cssHeight * ratio * ratio;
    // Pixels grow with the ratio squared, hence the root: 1920 by 1080 at ratio 2 is four times
    // the budget, so the ratio halves to 1.
    if (pixels > kMaxCanvasPixels) ratio *= std::sqrt(kMaxCanvasPixels / pixels);
    return {std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
            std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
}

}  // namespace zk
