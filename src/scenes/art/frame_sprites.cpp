// Panels, bars, buttons, the slider's parts, glows and plain discs.
#include <cmath>

#include "scenes/art/painter.h"
#include "scenes/art/palette.h"
#include "scenes/art/sprites.h"

namespace zarnok::art {

using zk::Vec2;
using zk::Vec4;

namespace {

// The border marks the margins that keep their size when the picture is stretched. It should reach
// past the rounded corners in the direction of the stretch, or they would be pulled out of shape.
Picture sliced(Picture p, float border) {
    p.border = {border, border, border, border};
    return p;
}

Picture sliced(Picture p, float sides, float topBottom) {
    p.border = {sides, topBottom, sides, topBottom};
    return p;
}

/// A white rounded panel with a soft shadow, to be tinted by the image's colour.
Picture panel() {
    Painter p(128, 128);
    // The corner curves end 12 + 30 = 42 pixels from the left, inside the border of 46. A larger
    // radius needs a larger border.
    Shape body = roundedBox({64, 62}, {52, 52}, 30);
    p.shadow(body, {0, 5}, 12, 0.45f);
    p.fill(body, vertical(rgba(1, 1, 1), rgba(0.84f, 0.84f, 0.86f), 10, 114));
    // Taking away a copy shrunk by 2 and moved down 2 leaves a highlight 4 pixels thick at the
    // top, 2 at the sides and none at the bottom, as if lit from above.
    p.fill(subtract(body, moved(grow(body, -2), {0, 2})), rgba(1, 1, 1, 0.35f));
    return sliced(p.finish(), 46);
}

Picture bar() {
    Painter p(128, 80);
    Shape body = roundedBox({64, 38}, {56, 30}, 30);
    p.shadow(body, {0, 4}, 8, 0.4f);
    p.fill(body, vertical(rgba(1, 1, 1), rgba(0.86f, 0.86f, 0.88f), 8, 68));
    p.fill(subtract(body, moved(grow(body, -2), {0, 2})), rgba(1, 1, 1, 0.3f));
    // The ends are half circles that finish 8 + 30 = 38 pixels in, so side margins of 44 hold them
    // whole. Top and bottom take 38 each of the 80 rows, leaving 4 to stretch.
    return sliced(p.finish(), 44, 38);
}

/// A raised, glossy button of one colour.
Picture button(Vec4 c) {
    Painter p(160, 112);
    Shape body = roundedBox({80, 52}, {70, 42}, 26);
    p.shadow(moved(body, {0, 4}), {0, 3}, 8, 0.45f);
    // Painted before the face, so only the 5 pixels below it stay in sight.
    p.fill(moved(body, {0, 5}), shade(c, 0.62f));  // the lip under it
    p.fill(body, vertical(shade(c, 1.16f), shade(c, 0.9f), 10, 94));
    Shape gloss = intersect(grow(body, -4), roundedBox({80, 30}, {66, 20}, 18));
    p.fill(gloss, vertical(rgba(1, 1, 1, 0.32f), rgba(1, 1, 1, 0.04f), 10, 50));
    p.fill(subtract(body, grow(body, -2.5f)), rgba(0, 0, 0, 0.18f));
    return sliced(p.finish(), 50, 46);
}

/// The rolled number's tile: a die face, white and rounded, with a gold rim.
Picture dieTile() {
    Painter p(160, 160);
    Shape body = roundedBox({80, 78}, {66, 66}, 26);
    p.shadow(body, {0, 5}, 10, 0.5f);
    p.fill(body, shade(kGold, 0.95f));
    Shape face = grow(body, -6);
    p.fill(face, vertical(rgba(1, 1, 1), rgba(0.88f, 0.88f, 0.9f), 18, 140));
    return p.finish();
}

Picture glow() {
    Painter p(256, 256);
    const Vec2 c = p.centre();
    p.fill(circle(c, 127), [c](Vec2 q) {
        const float d = glm::length(q - c) / 128.f;
        const float ring = std::exp(-std::pow((d - 0.66f) / 0.16f, 2.f));
        const float halo = std::exp(-std::pow((d - 0.6f) / 0.34f, 2.f)) * 0.45f;
        // Ring and halo overlap and add up to about 1.4 near d = 0.66, hence the cap at 1. The
        // factor 1 - d^8 hardly matters there (0.96) but drops to about 0.06 at the rim, where the
        // sum would otherwise stop at about 0.13 and show the circle's edge. In the middle the
        // alpha is only about 0.02, so the glow looks hollow.
        return rgba(1.f, 0.93f, 0.62f, std::min(1.f, (ring + halo) * (1 - std::pow(d, 8.f))));
    });
    return p.finish();
}

Picture disc(float alpha) {
    Painter p(128, 128);
    p.fill(circle({64, 64}, 62), rgba(1, 1, 1, alpha));
    return p.finish();
}

Picture roundButton() {
    Painter p(128, 128);
    const Vec2 c{64, 64};
    p.shadow(circle(c, 56), {0, 4}, 8, 0.35f);
    p.fill(circle(c, 56), vertical(rgba(0.2f, 0.24f, 0.32f, 0.85f), rgba(0.1f, 0.12f, 0.17f, 0.85f), 8, 120));
    p.fill(ring(c, 55, 1.5f), rgba(1, 1, 1, 0.35f));
    return p.finish();
}

/// The round continue button: green, with an arrow pointing on.
Picture continueButton() {
    Painter p(192, 192);
    const Vec2 c{96, 92};
    const Vec4 green = rgb255(88, 178, 72);
    p.shadow(circle(c, 80), {0, 6}, 10, 0.45f);
    p.fill(circle(c + Vec2(0, 6), 80), shade(green, 0.62f));
    p.fill(circle(c, 80), vertical(shade(green, 1.18f), shade(green, 0.9f), 12, 172));
    p.fill(intersect(circle(c, 74), circle(c - Vec2(0, 60), 80)), rgba(1, 1, 1, 0.18f));
    // The triangle is placed by its centre of mass, (74 + 136 + 74) / 3 = 94.7 across, close to
    // the button's 96; centred by its width it would look pushed to the left.
    Shape arrow = polygon({{74, 50}, {136, 92}, {74, 134}});
    p.shadow(arrow, {0, 3}, 5, 0.35f);
    p.fill(arrow, kWhite);
    return p.finish();
}

Picture sliderTrack() {
    Painter p(96, 40);
    Shape s = roundedBox({48, 20}, {42, 9}, 9);
    p.fill(grow(s, 1.5f), rgba(1, 1, 1, 0.25f));
    p.fill(s, vertical(rgba(0.05f, 0.06f, 0.08f, 0.7f), rgba(0.15f, 0.17f, 0.22f, 0.7f), 11, 29));
    return sliced(p.finish(), 20, 12);
}

Picture sliderFill() {
    Painter p(96, 40);
    // The same box and margins as in sliderTrack, so the fill lies exactly on the groove when both
    // are drawn at one size; change them together.
    Shape s = roundedBox({48, 20}, {42, 9}, 9);
    p.fill(s, vertical(shade(kGold, 1.1f), kGoldDark, 11, 29));
    return sliced(p.finish(), 20, 12);
}

Picture sliderHandle() {
    Painter p(80, 80);
    const Vec2 c{40, 38};
    p.shadow(circle(c, 28), {0, 3}, 7, 0.5f);
    p.fill(circle(c, 28), vertical(rgba(1, 1, 1), rgba(0.82f, 0.84f, 0.88f), 10, 66));
    p.fill(ring(c, 13, 3), shade(kGold, 0.95f));
    return p.finish();
}

/// The keys' focus: a gold rim with a soft halo, hollow so the button shows through.
Picture focusRing() {
    Painter p(128, 128);
    const Vec2 c{64, 64};
    // Rim and halo share the same hole, 43 pixels from centre to side, so neither fill covers the
    // middle. Its corners end 21 + 18 = 39 pixels in, inside the border of 46.
    Shape rim = subtract(roundedBox(c, {50, 50}, 24), roundedBox(c, {43, 43}, 18));
    p.fill(subtract(roundedBox(c, {60, 60}, 32), roundedBox(c, {43, 43}, 18)), rgba(1.f, 0.84f, 0.3f, 0.3f));
    p.shadow(rim, {0, 2}, 4, 0.4f);
    p.fill(rim, vertical(shade(kGold, 1.15f), kGoldDark, 14, 114));
    return sliced(p.finish(), 46);
}

}  // namespace

const PictureMakers& frameSprites() {
    // Made once, at the first call, and holding functions rather than pictures, so looking a name
    // up paints nothing. The lambdas fix a colour or an alpha, since an entry takes no arguments.
    static const PictureMakers m{
        {"panel", panel},
        {"bar", bar},
        {"button_green", [] { return button(rgb255(88, 178, 72)); }},
        {"button_red", [] { return button(rgb255(214, 64, 56)); }},
        {"button_grey", [] { return button(rgb255(128, 134, 144)); }},
        {"button_plain", [] { return button(rgb255(70, 118, 168)); }},
        {"button_blue", [] { return button(rgb255(40, 150, 220)); }},
        {"button_yellow", [] { return button(rgb255(232, 176, 48)); }},
        {"button_round", roundButton},
        {"button_continue", continueButton},
        {"glow", glow},
        {"focus_ring", focusRing},
        {"die_tile", dieTile},
        {"circle", [] { return disc(1); }},
        {"shade", [] { return disc(0.5f); }},
        {"slider_track", sliderTrack},
        {"slider_fill", sliderFill},
        {"slider_handle", sliderHandle},
    };
    return m;
}

}  // namespace zarnok::art
