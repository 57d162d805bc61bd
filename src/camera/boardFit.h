#pragma once
// Fits a picture of the board to the screen: as big as it goes, whole on the
// screen, and with nothing the player must see under the corner controls or
// the team indicator. Works on the view plane one unit in front of the camera,
// where a point's place is its camera-axes x and y over its depth.
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/ui_geometry.h"

namespace zarnok::fit {

/// A round thing on the view plane: a space, a pawn, the dome.
struct Disc {
    zk::Vec2 at;
    float radius;
};

struct Problem {
    zk::Vec2 screen;               ///< pixels
    float margin = 0;              ///< pixels kept free round the screen's edge
    std::vector<zk::Vec2> whole;   ///< view-plane points that must be on the screen
    std::vector<Disc> seen;        ///< on the screen and clear of every rect below
    std::vector<zk::Rect> ui;      ///< pixel rects over the picture
    float pad = 0;                 ///< pixels kept between a disc and a rect
    float zoomOut = 1;             ///< below 1: that much smaller than the screen allows
};

/// pixel = scale * viewPlanePoint + offset
struct Frame {
    float scale = 0;
    zk::Vec2 offset{0};
};

/// The largest frame (no larger than `limit`, when given) that keeps every
/// point on the screen and every disc clear of the UI, centred across and as
/// near the middle as the UI allows; none when there is nothing to frame.
std::optional<Frame> fitFrame(const Problem& p, float limit = 0);

}  // namespace zarnok::fit
