#pragma once
// Frames the board on any screen: after the camera has turned to its look
// target, fits the picture (a zoom and an off-centre view, the camera itself
// stays where the director put it) so that every space, pit and pawn is on
// the screen, as big as it goes, and none lies under the corner controls or
// the team indicator. The field of view still counts: wider than the
// reference shows more round the board, as a zoom out.
//
// Close-up views (the tutorial's) keep the lens's own picture; the framing
// fades out while the director heads for one and back in when it leaves.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace zk {
class Camera;
}

namespace zarnok {

class boardFraming : public zk::Cloneable<boardFraming> {
public:
    /// Points of the board that must be on the screen (its play area's outline).
    std::vector<zk::Vec3> m_outline;
    /// Things the player must see: a point and a radius (spaces, pawns standing
    /// or lifted on them, the dome and its number).
    struct Keep {
        zk::Vec3 at;
        float radius;
    };
    std::vector<Keep> m_keepSeen;
    /// UI elements the board stays clear of (while they are shown or not: the
    /// picture does not jump when one comes or goes).
    std::vector<zk::GameObject*> m_clearOf;
    /// UI elements the board stays clear of only while they are shown.
    std::vector<zk::GameObject*> m_clearOfWhileShown;
    /// The field of view at which the board fills the frame.
    float m_referenceFov = 60;
    /// The camera director's drifting position target, and the spots whose
    /// views are close-ups; none: always framed.
    zk::GameObject* m_positionTarget = nullptr;
    std::vector<zk::GameObject*> m_closeUps;

    void lateUpdate() override;

private:
    float wantedWeight() const;

    float weight_ = -1;  // 1: framed, 0: the lens's own picture; -1: not yet looked at
    float scale_ = 0;    // the scale last shown (pixels per view-plane unit)
};

}  // namespace zarnok
