#pragma once
// On a screen taller than wide the board is as wide as the screen lets it be,
// and a view from low down would leave most of the height empty: the camera
// spots that show the whole board climb toward an overhead view, so the board
// stands taller on the screen and its far side comes nearer in size to its
// near side. Each spot rises straight up over its place on a wide screen, so
// the camera swings no more across the board toward a look target than there
// (a spot nearer overhead would turn the whole board round for a look target
// off to one side).
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace zarnok {

class tallScreenSpots : public zk::Cloneable<tallScreenSpots> {
public:
    /// The spots that climb, with the places they have on a wide screen.
    std::vector<zk::GameObject*> m_spots;
    /// The point they turn about: the board's middle.
    zk::Vec3 m_centre{0};
    /// The steepest look down, in degrees, reached at the narrowest screen.
    float m_steepest = 68;
    /// Screen width over height at and below which the spots are steepest.
    float m_narrowest = 0.46f;

    /// Places the spots before anything at scene start asks for one.
    void awake() override;
    /// Follows a turned or resized screen.
    void update() override;

private:
    std::vector<zk::Vec3> wide_;
    float aspect_ = 0;
};

}  // namespace zarnok
