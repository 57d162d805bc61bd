/*
 * Lays text out in a box, shrinking it in steps of 8 percent until it fits or the next step would
 * pass the smallest size allowed.
 */
#include "platform/sdl/text_fit.h"

namespace zk {

TextAnchor mirrored(TextAnchor a) {
    // Anchors run three to a row, so only the column flips: 5 is column 2 and becomes 3, while 4
    // stays.
    const int i = static_cast<int>(a), column = i % 3;
    return static_cast<TextAnchor>(i - column + (2 - column));
}

TextFit fitText(const Font& font, std::string_view text, float size, Vec2 boxMin, Vec2 boxMax, TextAnchor align,
                bool buttonLabel) {
    TextFit fit;
    fit.align = font.direction() == TextDirection::RightToLeft ? mirrored(align) : align;
    fit.boxMin = boxMin;
    fit.boxMax = boxMax;
    if (buttonLabel && boxMax.x - boxMin.x > 4 * kButtonLabelPadding) {
        fit.boxMin.x += kButtonLabelPadding;
        fit.boxMax.x -= kButtonLabelPadding;
    }
    const Vec2 room = fit.boxMax - fit.boxMin;
    // A box of no size anchors the text at a point: nothing to fit.
    const bool sized = room.x > 0 && room.y > 0;
    for (fit.size = size;; fit.size *= 0.92f) {
        fit.layout = font.layout(text, fit.size, fit.boxMin, fit.boxMax, fit.align, true);
        const bool fits = !sized || (fit.layout.size.x <= room.x + 0.5f && fit.layout.size.y <= room.y + 0.5f);
        // At the limit the last layout is returned even if it overflows.
        if (fits || fit.size * 0.92f < size * kSmallestFit) return fit;
    }
}

}  // namespace zk
