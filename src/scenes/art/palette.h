#pragma once
// The game's colours. The team colours are the game's display colours; the
// rest is warm and quiet so the teams stand out. The four shades are chosen so
// every two teams stay at least 25 apart (CIEDE2000) for typical eyes and with
// each of the three colour-vision deficiencies: blue deep, green minty, red
// dark, yellow light (tools/colours measures them).
#include <array>
#include <string>

#include "platform/math.h"

namespace zarnok::art {

inline constexpr std::array<zk::Vec4, 4> kTeamColours{{
    {0.03f, 0.40f, 0.68f, 1.f},   // Blue
    {0.30f, 0.77f, 0.60f, 1.f},   // Green
    {0.84f, 0.10f, 0.08f, 1.f},   // Red
    {1.f, 1.f, 0.25f, 1.f},       // Yellow
}};

/// The board's own colour as the scene gives its material; its texture is painted relative to it.
inline constexpr zk::Vec4 kBoardTint{0.96f, 0.9f, 0.78f, 1.f};
inline constexpr zk::Vec4 kInk{0.16f, 0.13f, 0.11f, 1.f};          // outlines, pips
inline constexpr zk::Vec4 kGold{0.98f, 0.78f, 0.25f, 1.f};
inline constexpr zk::Vec4 kGoldDark{0.72f, 0.47f, 0.10f, 1.f};
inline constexpr zk::Vec4 kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr zk::Vec4 kBacking{0.10f, 0.12f, 0.16f, 0.55f};  // dark disc behind icons over the board

/// Team number from a name holding a colour name ("pBlue3", "goalB1" by letter elsewhere); -1 if none.
int teamInName(const std::string& name);

}  // namespace zarnok::art
