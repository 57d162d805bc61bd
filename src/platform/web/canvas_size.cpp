#include "platform/web/canvas_size.h"

#include <algorithm>
#include <cmath>

namespace zk {

CanvasSize canvasPixels(double cssWidth, double cssHeight, double dpr) {
    if (!(cssWidth >= 1) || !(cssHeight >= 1)) return {};
    double ratio = std::clamp(std::isfinite(dpr) ? dpr : 1.0, 0.25, kMaxPixelRatio);
    const double pixels = cssWidth * cssHeight * ratio * ratio;
    if (pixels > kMaxCanvasPixels) ratio *= std::sqrt(kMaxCanvasPixels / pixels);
    return {std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
            std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
}

}  // namespace zk
