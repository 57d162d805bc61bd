// Icons of the corner controls and the settings panel: white shapes, the
// corner ones on a dark disc so they read over the board.
#include <cmath>

#include "scenes/art/painter.h"
#include "scenes/art/palette.h"
#include "scenes/art/sprites.h"

namespace zarnok::art {

using zk::Vec2;
using zk::Vec4;

namespace {

// Paints the icons as white shapes built from unions and differences of circles, boxes, capsules
// and arcs. Many start with backing, which lays a dark disc, and then call whiteShape for the
// figure and its shadow; holes cut in a figure let that disc show through. Others leave the disc
// out and keep a clear ground, and a few use gold or other colours. iconSprites ties sprite names
// to these painters, using small lambdas where a painter takes arguments.
constexpr float kPi = 3.14159265f;

// Angle 0 points right, and as y grows downward, positive angles turn clockwise on the picture.
// The arcs' ends are matched to points computed here.
Vec2 polar(Vec2 c, float r, float a) { return c + Vec2(std::cos(a), std::sin(a)) * r; }

/// White on a soft dark disc, with a faint shadow under the white.
void backing(Painter& p, float r) {
    const Vec2 c = p.centre();
    // Callers pass a radius 2 pixels short of half the canvas (62 for 128, 46 for 96, 30 for 64),
    // which keeps the disc's edge inside the picture.
    p.fill(circle(c, r), kBacking, 2);
}

void whiteShape(Painter& p, const Shape& s) {
    // The shadow goes first so that the white covers its middle. Parts of one figure should be
    // united before the call, or one part's shadow falls on another.
    p.shadow(s, {0, 2}, 4, 0.35f);
    p.fill(s, kWhite);
}

Picture settings() {
    Painter p(128, 128);
    const Vec2 c = p.centre();
    backing(p, 62);
    Shape gear = circle(c, 32);
    for (int k = 0; k < 8; ++k) {
        // Eight teeth, 45 degrees apart. Each starts at radius 30, inside the wheel's 32, so that
        // it joins without a gap.
        const float a = kPi / 4 * static_cast<float>(k);
        gear = unite(gear, capsule(polar(c, 30, a), polar(c, 40, a), 8.5f));
    }
    // The hole is cut after the teeth are joined, and the dark disc shows through it.
    whiteShape(p, subtract(gear, circle(c, 13)));
    return p.finish();
}

Picture lock() {
    Painter p(64, 64);
    // The shackle is a rounded box with a smaller one cut out, leaving bars 6 pixels wide. Its
    // closed lower end is hidden by the body painted next, which starts at y = 27.
    p.fill(subtract(roundedBox({32, 22}, {13, 15}, 13), roundedBox({32, 24}, {7, 11}, 7)), rgba(0.75f, 0.77f, 0.8f), 1);
    Shape body = roundedBox({32, 42}, {19, 15}, 5);
    p.shadow(body, {0, 2}, 4, 0.4f);
    p.fill(body, vertical(shade(kGold), kGoldDark, 27, 57));
    p.fill(unite(circle({32, 39}, 4.5f), capsule({32, 40}, {32, 49}, 2.2f)), rgba(0.25f, 0.16f, 0.05f));
    return p.finish();
}

Picture player() {
    Painter p(96, 96);
    const Vec2 c = p.centre();
    backing(p, 46);
    // The shoulders' box runs past the canvas, down to y = 100. Clipping it to a circle of radius
    // 42 rounds it off and leaves a dark rim of the 46-pixel disc.
    Shape person = unite(circle({48, 36}, 14), intersect(roundedBox({48, 78}, {27, 22}, 20), circle(c, 42)));
    whiteShape(p, person);
    return p.finish();
}

/// The speaker, with `waves` arcs in front of it; none: a small cross instead.
Picture volume(int waves, int w, int h) {
    Painter p(w, h);
    // Measures are given for a height of 44 and scaled by s, so 48 pixels of height make
    // everything about 1.09 times larger. Width does not scale the drawing and must be large
    // enough for the waves.
    const float cy = static_cast<float>(h) / 2, s = static_cast<float>(h) / 44.f;
    Shape speaker = unite(roundedBox({6 * s, cy}, {5 * s, 7 * s}, 2 * s),
                          polygon({{8 * s, cy - 7 * s}, {19 * s, cy - 16 * s}, {19 * s, cy + 16 * s}, {8 * s, cy + 7 * s}}));
    whiteShape(p, speaker);
    // The cross takes the place of the waves; the loop below does nothing when `waves` is 0.
    if (waves == 0) {
        const Vec2 x{31 * s, cy};
        const Vec4 red = rgba(1.f, 0.45f, 0.4f);
        p.fill(capsule(x + Vec2(-6, -6) * s, x + Vec2(6, 6) * s, 2.6f * s), red);
        p.fill(capsule(x + Vec2(-6, 6) * s, x + Vec2(6, -6) * s, 2.6f * s), red);
    }
    for (int k = 1; k <= waves; ++k)
        whiteShape(p, arc({14 * s, cy}, (6.f + 8.5f * static_cast<float>(k)) * s, 2.4f * s, -0.8f, 0.8f));
    return p.finish();
}

Picture music() {
    Painter p(96, 96);
    backing(p, 46);
    const float slant = -0.22f;
    // The slant lifts the beam's right end by 30 * 0.22 = 6.6 pixels. The right stem and note head
    // stand 6 higher than the left ones to match, so change them together.
    Shape beam = polygon({{40, 24}, {70, 24 + 30 * slant}, {70, 33 + 30 * slant}, {40, 33}});
    Shape notes = unite(unite(capsule({41, 28}, {41, 64}, 3.2f), capsule({69, 22}, {69, 58}, 3.2f)), beam);
    notes = unite(notes, unite(circle({34, 65}, 9.5f), circle({62, 59}, 9.5f)));
    whiteShape(p, notes);
    return p.finish();
}

Picture muteMark() {
    Painter p(96, 96);
    // No disc here: the slash stands on a clear ground, on a canvas of the music icon's size. The
    // larger white copy beneath gives it a 3-pixel edge.
    Shape slash = capsule({22, 22}, {74, 74}, 6);
    p.fill(grow(slash, 3), kWhite);
    p.fill(slash, rgba(0.92f, 0.22f, 0.2f));
    return p.finish();
}

/// The board seen from straight above (the top view on) or tilted (off).
Picture camera(bool top) {
    Painter p(96, 96);
    backing(p, 46);
    const Vec2 c = p.centre();
    // Tilted, the far edge is 40 pixels wide and the near one 64, which gives the perspective.
    Shape board = top ? roundedBox(c, {24, 24}, 6)
                      : polygon({{28, 36}, {68, 36}, {80, 68}, {16, 68}});
    Shape inner = top ? circle(c, 9) : polygon({{43, 46}, {53, 46}, {56, 57}, {40, 57}});
    p.shadow(board, {0, 2}, 4, 0.35f);
    // Taking a shrunk copy from the board leaves a frame 4.5 pixels wide; the next fill tints the
    // inside with the same shrunk shape, so the two meet exactly.
    p.fill(subtract(board, grow(board, -4.5f)), kWhite);
    p.fill(grow(board, -4.5f), rgba(1, 1, 1, 0.18f));
    p.fill(inner, kWhite);
    if (top) {
        // An eye above, looking down.
        p.fill(polygon({{40, 12}, {56, 12}, {48, 20}}), kWhite);
    }
    return p.finish();
}

Picture speed() {
    Painter p(96, 96);
    backing(p, 46);
    whiteShape(p, unite(polygon({{26, 28}, {50, 48}, {26, 68}}), polygon({{48, 28}, {72, 48}, {48, 68}})));
    return p.finish();
}

Picture close() {
    Painter p(64, 64);
    backing(p, 30);
    whiteShape(p, unite(capsule({21, 21}, {43, 43}, 4.5f), capsule({21, 43}, {43, 21}, 4.5f)));
    return p.finish();
}

Picture check() {
    Painter p(64, 64);
    // Both strokes share the point (27, 44), so the round ends merge into a clean corner.
    whiteShape(p, unite(capsule({16, 33}, {27, 44}, 5), capsule({27, 44}, {49, 20}, 5)));
    return p.finish();
}

Picture newGame() {
    Painter p(96, 96);
    backing(p, 46);
    const Vec2 c = p.centre();
    // The arc covers 1.6 pi, or 288 degrees, leaving a gap of 72. The arrowhead is placed around
    // the arc's starting point, so its angle of -0.35 pi must change along with the arc's.
    whiteShape(p, unite(arc(c, 22, 4.5f, -kPi * 0.35f, kPi * 1.25f),
                        polygon({polar(c, 22, -kPi * 0.35f) + Vec2(-9, -9), polar(c, 22, -kPi * 0.35f) + Vec2(11, -5),
                                 polar(c, 22, -kPi * 0.35f) + Vec2(2, 11)})));
    return p.finish();
}

Picture arrowDown() {
    Painter p(96, 128);
    // The shaft ends at y = 70 and the head begins at 64; the overlap makes them one shape with
    // one outline.
    Shape arrow = unite(roundedBox({48, 40}, {14, 30}, 6), polygon({{16, 64}, {80, 64}, {48, 112}}));
    p.shadow(arrow, {0, 4}, 8, 0.4f);
    p.fill(grow(arrow, 3), rgba(0.2f, 0.14f, 0.05f));
    p.fill(arrow, vertical(shade(kGold, 1.1f), kGoldDark, 10, 112));
    return p.finish();
}

/// A hand pointing down at the control below it, white with a dark outline.
Picture hand() {
    Painter p(128, 128);
    Shape palm = roundedBox({62, 48}, {24, 22}, 12);
    Shape finger = capsule({54, 62}, {54, 110}, 9);
    Shape knuckles = unite(unite(circle({68, 70}, 9), circle({82, 64}, 8.5f)), circle({40, 60}, 8));
    Shape thumb = capsule({36, 42}, {24, 62}, 8);
    Shape cuff = roundedBox({62, 20}, {22, 8}, 4);
    // The cuff belongs to the whole so that it shares the shadow and dark outline; it is painted
    // again in blue after the white, which would otherwise cover it.
    Shape whole = unite(unite(unite(palm, finger), unite(knuckles, thumb)), cuff);
    p.shadow(whole, {0, 4}, 8, 0.45f);
    p.fill(grow(whole, 3.5f), rgba(0.16f, 0.13f, 0.11f));
    p.fill(whole, vertical(rgba(1, 1, 1), rgba(0.9f, 0.9f, 0.93f), 10, 118));
    p.fill(cuff, rgba(0.25f, 0.55f, 0.85f));
    p.fill(capsule({54, 96}, {54, 104}, 5), rgba(0.96f, 0.82f, 0.78f));  // the fingertip
    return p.finish();
}

/// A person's seat: the player's figure without its disc, to sit on a button.
Picture person() {
    Painter p(96, 96);
    whiteShape(p, unite(circle({48, 30}, 15), roundedBox({48, 72}, {27, 18}, 16)));
    return p.finish();
}

/// The computer's seat: a screen on its stand.
Picture computer() {
    Painter p(96, 96);
    Shape screen = roundedBox({48, 40}, {34, 25}, 6);
    // The post overlaps the screen's lower edge (64 to 65) and the foot (75 to 76), so the union
    // has no gaps.
    Shape stand = unite(roundedBox({48, 70}, {6, 6}, 2), roundedBox({48, 79}, {20, 4}, 3));
    whiteShape(p, unite(subtract(screen, roundedBox({48, 40}, {27, 18}, 3)), stand));
    // The same box that was cut out of the screen, now filled faintly, so the frame stays solid
    // white around a dim pane.
    p.fill(roundedBox({48, 40}, {27, 18}, 3), rgba(1, 1, 1, 0.22f));
    return p.finish();
}

/// A phone with an arrow round it: hand the device on.
Picture pass() {
    Painter p(128, 128);
    const Vec2 c = p.centre();
    backing(p, 62);
    // Shifted 12 pixels left of the middle to leave room for the arrow on the right.
    Shape phone = roundedBox({52, 64}, {19, 32}, 7);
    whiteShape(p, subtract(phone, roundedBox({52, 62}, {13, 23}, 2)));
    p.fill(circle({52, 90}, 3), kWhite);
    Shape bend = arc(c + Vec2(8, 0), 36, 5, -kPi * 0.38f, kPi * 0.05f);
    // Uses the arc's centre, radius and end angle, so the arrowhead sits on its end, near (107.6,
    // 69.6), and points down.
    const Vec2 tip = polar(c + Vec2(8, 0), 36, kPi * 0.05f);
    whiteShape(p, unite(bend, polygon({tip + Vec2(-11, -2), tip + Vec2(11, -2), tip + Vec2(0, 13)})));
    return p.finish();
}

}  // namespace

// The volume icons have canvases of different sizes, so they cannot be swapped on the assumption
// of equal bounds.
const PictureMakers& iconSprites() {
    static const PictureMakers m{
        {"icon_settings", settings},
        {"icon_lock", lock},
        {"player_icon", player},
        {"icon_volume0", [] { return volume(0, 44, 44); }},
        {"icon_volume1", [] { return volume(1, 52, 48); }},
        {"icon_volume2", [] { return volume(2, 60, 46); }},
        {"icon_volume3", [] { return volume(3, 64, 44); }},
        {"icon_music", music},
        {"icon_mute", muteMark},
        {"icon_camera_top", [] { return camera(true); }},
        {"icon_camera_follow", [] { return camera(false); }},
        {"icon_hand", hand},
        {"icon_speed", speed},
        {"icon_close", close},
        {"icon_check", check},
        {"icon_new_game", newGame},
        {"arrow_down", arrowDown},
        {"icon_person", person},
        {"icon_computer", computer},
        {"icon_pass", pass},
    };
    return m;
}

}  // namespace zarnok::art
