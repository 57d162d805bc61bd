// The menu's pictures: the game's name in round gold letters, the burst
// behind it, a pawn and a die at its sides, and the menu's backdrop.
#include <cmath>

#include "scenes/art/noise.h"
#include "scenes/art/painter.h"
#include "scenes/art/palette.h"
#include "scenes/art/pawn_art.h"
#include "scenes/art/sprites.h"

namespace zarnok::art {

using zk::Vec2;
using zk::Vec4;

namespace {

// Paints the menu's title, burst, pawn, die and backdrop. Shapes here are functions from a point
// to a signed distance, negative inside, so besides the ready-made ones the code writes its own as
// lambdas for the oval, the turned die and whole-canvas fills. The title is built from strokes:
// letterStrokes gives lines in a unit box, letter turns them into a shape, and name sets the
// letters side by side. logoSprites lists the painters by sprite name.
constexpr float kPi = 3.14159265f;

// The two ends of a straight line, as fractions of the letter's box.
struct Stroke {
    Vec2 a, b;
};

/// Strokes of a letter in a unit box (x right, y down).
std::vector<Stroke> letterStrokes(char c) {
    switch (c) {
    case 'Z': return {{{0, 0}, {1, 0}}, {{1, 0}, {0, 1}}, {{0, 1}, {1, 1}}};
    case 'A': return {{{0, 1}, {0.5f, 0}}, {{0.5f, 0}, {1, 1}}, {{0.22f, 0.64f}, {0.78f, 0.64f}}};
    // The curve of the R is missing here; letter adds it as an arc between the two short bars, at
    // heights 0 and 0.56.
    case 'R': return {{{0, 0}, {0, 1}}, {{0, 0}, {0.55f, 0}}, {{0, 0.56f}, {0.55f, 0.56f}}, {{0.5f, 0.56f}, {1, 1}}};
    case 'N': return {{{0, 1}, {0, 0}}, {{0, 0}, {1, 1}}, {{1, 1}, {1, 0}}};
    case 'K': return {{{0, 0}, {0, 1}}, {{1, 0}, {0.08f, 0.6f}}, {{0.36f, 0.42f}, {1, 1}}};
    // An O also lands here, with no strokes, because letter draws it whole. Any other unlisted
    // character comes out as an empty shape.
    default: return {};
    }
}

/// One letter as a shape, in a box at `origin` of `size` pixels, strokes `r` thick.
Shape letter(char c, Vec2 origin, Vec2 size, float r) {
    auto at = [&](Vec2 u) { return origin + u * size; };
    // Far outside everywhere, so the first union simply takes the other shape.
    Shape s = [](Vec2) { return 1e9f; };
    for (const Stroke& k : letterStrokes(c)) s = unite(s, capsule(at(k.a), at(k.b), r));
    // At a height of 120 the radius is 33.6, so the arc runs from y = 0 to 67.2, which is 0.56 *
    // 120, and meets both bars.
    if (c == 'R') s = unite(s, arc(at({0.55f, 0.28f}), 0.28f * size.y, r, -kPi / 2, kPi / 2));
    if (c == 'O') {
        Shape box = roundedBox(origin + size * 0.5f, size * 0.5f, size.x * 0.5f);
        // The absolute distance to the box's edge, less r, is negative within r on either side of
        // it, which makes a hollow band. The box is captured by value because the returned shape
        // outlives this call.
        s = [box, r](Vec2 p) { return std::abs(box(p)) - r; };
    }
    return s;
}

Picture name() {
    Painter p(720, 200);
    const std::string word = "ZARNOK";
    const float h = 120, w = 84, gap = 30, r = 15;
    // Six letters of 84 and five gaps of 30 make 654, so the first letter's box starts at x = (720
    // - 654) / 2 = 33.
    const float total = static_cast<float>(word.size()) * w + static_cast<float>(word.size() - 1) * gap;
    Shape all = [](Vec2) { return 1e9f; };
    for (size_t i = 0; i < word.size(); ++i) {
        // The letters bounce a little, as if dancing.
        const float lift = std::sin(static_cast<float>(i) * 1.7f) * 7;
        const Vec2 origin{(720 - total) / 2 + static_cast<float>(i) * (w + gap), 40 + lift};
        all = unite(all, letter(word[i], origin, {w, h}, r));
    }
    p.shadow(all, {0, 8}, 12, 0.5f);
    p.fill(grow(all, 7), rgba(0.36f, 0.16f, 0.04f));
    p.fill(all, vertical(rgba(1.f, 0.93f, 0.5f), rgba(0.95f, 0.55f, 0.12f), 30, 170));
    // A half-plane serves as a shape: the value is negative, meaning inside, above y = 95.
    p.fill(intersect(all, [](Vec2 q) { return q.y - 95; }), rgba(1, 1, 1, 0.25f));  // the upper half shines
    return p.finish();
}

Picture burst() {
    Painter p(800, 260);
    const Vec2 c = p.centre();
    // Scaling by 120 makes this a pixel distance along the short axis; along the long one it runs
    // about three times too small. The shrink by 8 below therefore gives a rim 8 pixels thick at
    // the top but about 25 at the ends.
    Shape oval = [c](Vec2 q) { return (glm::length((q - c) / Vec2(380, 120)) - 1) * 120; };
    p.shadow(oval, {0, 6}, 14, 0.35f);
    p.fill(oval, [c](Vec2 q) {
        // Squeezing x by roughly the oval's proportions spreads the rays over it evenly.
        const Vec2 d = (q - c) / Vec2(3.1f, 1);
        const float a = std::atan2(d.y, d.x);
        // atan2 can be negative and fmod keeps the sign, so a full turn is added first. Rays
        // repeat every 20 degrees, 10 light and 10 dark, making 18.
        const bool ray = std::fmod(a + 2 * kPi, kPi / 9) < kPi / 18;
        const float fade = std::clamp(1 - glm::length((q - c) / Vec2(380, 120)), 0.f, 1.f);
        const Vec4 base = ray ? rgba(0.98f, 0.42f, 0.2f) : rgba(0.93f, 0.28f, 0.22f);
        return mixColour(base, rgba(1, 0.75f, 0.35f), fade * 0.8f);
    }, 3);
    p.fill(subtract(oval, grow(oval, -8)), rgba(1, 0.9f, 0.6f, 0.9f));
    return p.finish();
}

Picture logoPawn() {
    Painter p(128, 160);
    std::vector<Vec2> pts;
    const std::vector<ProfilePoint> profile = pawnProfile(0);
    // Right side in order, then the left mirrored in reverse, for a closed outline at 150 pixels
    // per unit with the base at (64, 150).
    for (const ProfilePoint& q : profile) pts.emplace_back(64 + q.r * 150, 150 - q.y * 150);
    for (auto it = profile.rbegin(); it != profile.rend(); ++it) pts.emplace_back(64 - it->r * 150, 150 - it->y * 150);
    Shape pawn = polygon(pts);
    p.shadow(pawn, {0, 4}, 7, 0.45f);
    p.fill(grow(pawn, 4), rgba(0.05f, 0.2f, 0.35f));
    p.fill(pawn, [](Vec2 q) {
        // Light blue up to x = 30, blending to dark blue at x = 100, so the pawn looks lit from
        // the left.
        const float t = std::clamp((q.x - 30) / 70, 0.f, 1.f);
        return mixColour(rgba(0.45f, 0.88f, 1.f), rgba(0, 0.45f, 0.8f), t);
    });
    p.fill(capsule({52, 40}, {46, 120}, 3), rgba(1, 1, 1, 0.5f));
    return p.finish();
}

Picture logoDie() {
    Painter p(128, 128);
    const Vec2 c = p.centre();
    const float turn = 0.3f, cs = std::cos(turn), sn = std::sin(turn);
    // Turns the asked point back by the angle, so an upright box tested at the result appears
    // turned forward by it.
    auto rot = [=](Vec2 q) { const Vec2 d = q - c; return c + Vec2(d.x * cs + d.y * sn, -d.x * sn + d.y * cs); };
    Shape body = [rot, c](Vec2 q) { return roundedBox(c, {40, 40}, 12)(rot(q)); };
    p.shadow(body, {0, 4}, 7, 0.45f);
    p.fill(grow(body, 4), kInk);
    p.fill(body, vertical(rgba(1, 1, 1), rgba(0.86f, 0.86f, 0.84f), 20, 110));
    for (Vec2 pip : {Vec2(-20, -20), Vec2(20, -20), Vec2(0, 0), Vec2(-20, 20), Vec2(20, 20)}) {
        // The pips are turned forward, the opposite of rot, because here positions move and not
        // the points being tested. The pip at (20, -20) goes to about (25, -13.2) from the centre.
        const Vec2 d{pip.x * cs - pip.y * sn, pip.x * sn + pip.y * cs};
        p.fill(circle(c + d, 8), rgba(0.1f, 0.1f, 0.12f));
    }
    return p.finish();
}

Picture menuBackground() {
    Painter p(480, 270);
    const Vec2 c{240, 150};
    // A constant -1 counts as inside everywhere, so the fill covers the whole canvas.
    p.fill([](Vec2) { return -1.f; }, [c](Vec2 q) {
        const float d = glm::length((q - c) / Vec2(300, 220));
        const float n = fbm(q * 0.03f, 3) * 0.05f;
        return Vec4(zk::Vec3(mixColour(rgba(0.36f, 0.62f, 0.68f), rgba(0.11f, 0.26f, 0.36f), std::clamp(d, 0.f, 1.f))) *
                        (1 - n),
                    1);
    });
    for (int k = 1; k <= 5; ++k) p.fill(ring(c, 46.f * static_cast<float>(k), 1.5f), rgba(1, 1, 1, 0.06f));
    // Confetti in the team colours.
    for (int i = 0; i < 60; ++i) {
        // The second argument, 1, 2 or 3, separates the values used for x, y and radius of the
        // same piece.
        const Vec2 at{latticeValue(i, 1) * 480, latticeValue(i, 2) * 270};
        const Vec4 col = kTeamColours[static_cast<size_t>(i % 4)];
        const float r = 2 + latticeValue(i, 3) * 4;
        p.fill(circle(at, r), Vec4(col.r, col.g, col.b, 0.35f), 1.5f);
    }
    return p.finish();
}

}  // namespace

// The table is made on the first call and kept; each entry paints its picture when called.
const PictureMakers& logoSprites() {
    static const PictureMakers m{
        {"logo_part1", burst},       {"logo_part2", name}, {"logo_part3", logoPawn},
        {"logo_part4", logoDie},     {"menu_background", menuBackground},
    };
    return m;
}

}  // namespace zarnok::art
