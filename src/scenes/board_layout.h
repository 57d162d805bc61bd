#pragma once
// Where everything stands on the board. One team's corner holds its pit,
// its starting space, its finish space and its goal lane, so a player reads
// a team's whole story in one place. Blue's corner is the near right, and
// play runs clockwise as the player sees the board.
#include <string>

#include "platform/math.h"

namespace zarnok::layout {

constexpr float kSpaceY = -2.12f;      // board spaces; a resting pawn stands 0.21 above
constexpr float kRingRadius = 5.2f;    // the 28 track spaces
constexpr float kGoalStep = 0.8f;      // goal spaces, inward from the ring
constexpr float kPitRadius = 7.0f;     // centre of a team's 2x2 pit
constexpr float kPitSpacing = 0.85f;
constexpr float kBoardHalf = 8.4f;     // the square board base
constexpr float kDomeRadius = 1.25f;   // five die edges

/// Angle in degrees (from +x toward +z) of the middle of team t's corner;
/// the corners follow each other clockwise, as the turns do.
float cornerAngle(int team);
/// World position of track space n (1..28).
zk::Vec3 trackSpace(int n);
/// World position of goal space k (1..4) of team t.
zk::Vec3 goalSpace(int team, int k);
/// World position of pit space p (1..4) of team t.
zk::Vec3 pitSpace(int team, int p);
/// Unit direction from the centre toward team t's corner, in the board plane.
zk::Vec3 cornerDirection(int team);

/// The starting track space of each team: Blue 22, Green 1, Red 8, Yellow 15.
int startSpace(int team);

}  // namespace zarnok::layout
