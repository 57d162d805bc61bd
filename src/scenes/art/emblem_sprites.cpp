// Team badges (the team's colour with its pawn's outline), the crown, the
// hourglass of the computer's turn and the firework bursts.
#include <cmath>

#include "scenes/art/painter.h"
#include "scenes/art/palette.h"
#include "scenes/art/pawn_art.h"
#include "scenes/art/sprites.h"

namespace zarnok::art {

using zk::Vec2;
using zk::Vec4;

/// The pawn's outline as seen from the side, its base's centre at `base`, `scale` pixels per unit.
Shape pawnOutline(int team, Vec2 base, float scale) {
    // The profile is one half of the silhouette, a radius r at each height y. Taken forward on the
    // right and backward on the left, its points run once round the outline; two forward passes
    // would make the sides cross.
    const std::vector<ProfilePoint> profile = pawnProfile(team);
    std::vector<Vec2> pts;
    // Height is subtracted because picture rows count downward: with base.y 150 and scale 112, a
    // point at height 0.5 lands on row 94. A negative scale turns the figure upside down, as
    // teamInlayTexture needs; it also swaps the two sides, which changes nothing in a symmetric
    // outline.
    for (const ProfilePoint& q : profile) pts.emplace_back(base.x + q.r * scale, base.y - q.y * scale);
    for (auto it = profile.rbegin(); it != profile.rend(); ++it) pts.emplace_back(base.x - it->r * scale, base.y - it->y * scale);
    return polygon(std::move(pts));
}

namespace {

constexpr float kPi = 3.14159265f;

// The badge is painted back to front, a white disc under a smaller coloured one, so 88 - 77 = 11
// pixels of white stay as its rim. The team number indexes the colours unchecked and must be 0 to
// 3.
Picture badge(int team) {
    Painter p(192, 192);
    const Vec2 c = p.centre();
    const Vec4 colour = kTeamColours[static_cast<size_t>(team)];
    p.shadow(circle(c, 86), {0, 5}, 10, 0.45f);
    p.fill(circle(c, 88), vertical(rgba(1, 1, 1), rgba(0.86f, 0.87f, 0.9f), 4, 180));
    p.fill(circle(c, 77), radial(c - Vec2(22, 26), 120, shade(colour, 1.25f), shade(colour, 0.78f)));
    // Gloss over the top half.
    p.fill(intersect(circle(c, 73), circle(c - Vec2(0, 48), 70)), rgba(1, 1, 1, 0.16f));
    Shape pawn = pawnOutline(team, {96, 150}, 112);
    p.shadow(pawn, {0, 3}, 6, 0.4f);
    p.fill(pawn, vertical(rgba(1, 1, 1), rgba(0.9f, 0.92f, 0.95f), 40, 150));
    return p.finish();
}

Picture crown() {
    Painter p(260, 172);
    const std::vector<Vec2> outline{{34, 146}, {22, 58},  {76, 96},  {100, 40}, {130, 82}, {160, 40},
                                    {184, 96}, {238, 58}, {226, 146}};
    Shape body = unite(polygon(outline), roundedBox({130, 140}, {98, 16}, 6));
    Shape tips = unite(unite(circle({22, 54}, 11), circle({238, 54}, 11)),
                       unite(unite(circle({100, 34}, 12), circle({160, 34}, 12)), circle({130, 20}, 13)));
    // The middle ball ends at row 20 + 13 = 33 while the outline dips to row 82 below it, so this
    // stem has to join them or the ball would float.
    tips = unite(tips, capsule({130, 30}, {130, 80}, 6));
    Shape all = unite(body, tips);
    p.shadow(all, {0, 5}, 9, 0.45f);
    p.fill(grow(all, 4), rgba(0.42f, 0.26f, 0.04f));
    p.fill(all, vertical(rgba(1.f, 0.9f, 0.45f), kGoldDark, 20, 160));
    p.fill(roundedBox({130, 140}, {92, 11}, 5), vertical(shade(kGold, 1.1f), shade(kGoldDark, 0.9f), 128, 152));
    const Vec4 jewels[3] = {rgba(0.85f, 0.12f, 0.15f), rgba(0.1f, 0.55f, 0.95f), rgba(0.2f, 0.75f, 0.2f)};
    for (int k = 0; k < 3; ++k) {
        const Vec2 at{80.f + 50.f * static_cast<float>(k), 140};
        p.fill(circle(at, 8), jewels[k]);
        p.fill(circle(at - Vec2(2.5f, 2.5f), 2.5f), rgba(1, 1, 1, 0.7f));
    }
    // A shine down the left of the body.
    p.fill(intersect(body, capsule({50, 70}, {60, 128}, 5)), rgba(1, 1, 1, 0.35f));
    return p.finish();
}

Picture hourglass() {
    Painter p(96, 96);
    const Vec2 c = p.centre();
    p.fill(circle(c, 46), kBacking, 2);
    const Vec4 wood = rgba(0.72f, 0.5f, 0.28f);
    Shape glass = polygon({{30, 22}, {66, 22}, {51, 48}, {66, 74}, {30, 74}, {45, 48}});
    p.fill(grow(glass, 2.5f), rgba(1, 1, 1, 0.85f));
    p.fill(glass, rgba(0.78f, 0.9f, 1.f, 0.55f));
    // Sand: a little left above, a heap below, a thread between.
    p.fill(intersect(glass, polygon({{38, 36}, {58, 36}, {48, 47}})), kGold);
    p.fill(intersect(glass, polygon({{32, 74}, {64, 74}, {56, 62}, {48, 58}, {40, 62}})), kGold);
    p.fill(capsule({48, 46}, {48, 60}, 1.2f), kGold);
    // The caps come last to cover the cut ends of the glass: they span rows 13 to 23 and 73 to 83,
    // over its edges at 22 and 74.
    for (float y : {18.f, 78.f}) {
        Shape cap = roundedBox({48, y}, {24, 5}, 3);
        p.shadow(cap, {0, 1.5f}, 3, 0.35f);
        p.fill(cap, vertical(shade(wood, 1.2f), shade(wood, 0.8f), y - 5, y + 5));
    }
    return p.finish();
}

/// A burst of sparks flying out from the middle, the rays cycling through `colours`.
Picture firework(const std::vector<Vec4>& colours, int rays, float twist) {
    // `colours` must not be empty: its first entry tints the glow behind the rays, and its size
    // divides the ray number below.
    Painter p(256, 256);
    const Vec2 c = p.centre();
    const Vec4 first = colours.front();
    p.fill(circle(c, 124), [c, first](Vec2 q) {
        const float d = glm::length(q - c) / 124.f;
        return Vec4(first.r, first.g, first.b, 0.35f * std::exp(-d * d * 5.f));
    });
    for (int k = 0; k < rays; ++k) {
        const float ang = 2 * kPi * static_cast<float>(k) / static_cast<float>(rays) + twist;
        const Vec2 dir(std::cos(ang), std::sin(ang));
        const Vec4 col = colours[static_cast<size_t>(k) % colours.size()];
        // Long and short rays alternate, which closes evenly only for an even `rays`; an odd count
        // would set two long ones side by side. With two colours the long rays all take the first
        // and the short ones the second.
        const float len = k % 2 ? 98.f : 114.f;
        // A trail of sparks, growing toward the head.
        for (int s = 0; s < 4; ++s) {
            const float t = 0.35f + 0.15f * static_cast<float>(s);
            p.fill(circle(c + dir * (len * t), 1.5f + static_cast<float>(s) * 0.8f), Vec4(col.r, col.g, col.b, 0.8f), 1.5f);
        }
        p.fill(capsule(c + dir * 30.f, c + dir * (len - 14), 2.2f), Vec4(col.r, col.g, col.b, 0.55f), 2);
        p.fill(circle(c + dir * len, 8), col, 2.5f);
        p.fill(circle(c + dir * len, 3.5f), rgba(1, 1, 1), 1);
    }
    p.fill(circle(c, 12), rgba(1, 1, 1, 0.95f), 8);
    return p.finish();
}

}  // namespace

const PictureMakers& emblemSprites() {
    // Built on the first call and kept for the whole run, so the returned reference stays good.
    // The entries are functions: a picture is painted only when its entry is called. Badge numbers
    // follow the order of teamInName: blue, green, red, yellow.
    static const PictureMakers m{
        {"team_blue", [] { return badge(0); }},
        {"team_green", [] { return badge(1); }},
        {"team_red", [] { return badge(2); }},
        {"team_yellow", [] { return badge(3); }},
        {"crown", crown},
        {"hourglass", hourglass},
        {"firework", [] { return firework({kGold, rgba(1, 0.45f, 0.55f)}, 16, 0); }},
        {"firework_burst",
         [] {
             return firework({rgba(1, 0.3f, 0.35f), rgba(0.3f, 0.8f, 1), kGold, rgba(0.5f, 1, 0.4f), rgba(1, 0.55f, 0.9f)},
                             20, 0);
         }},
        {"firework_1", [] { return firework({rgba(0.35f, 0.85f, 1.f), rgba(1, 1, 1)}, 14, 0.2f); }},
        {"firework_2", [] { return firework({rgba(0.5f, 1.f, 0.4f), kGold}, 18, 0.1f); }},
        {"firework_3", [] { return firework({rgba(1.f, 0.4f, 0.3f), rgba(1, 0.8f, 0.3f)}, 12, 0.3f); }},
    };
    return m;
}

}  // namespace zarnok::art
