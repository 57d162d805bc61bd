#pragma once
/// Blends the poses of several clips and writes them onto an object and the
/// children the clips name. Animation and Animator use it each frame.
///
/// Each property blends by the weights of the clips that drive it. Where the
/// weights add up to less than 1 the rest keeps the property's present value
/// (a clip fading in eases out of the pose the object has); above 1 they are
/// scaled down to 1.
#include <vector>

#include "platform/animation_clip.h"
#include "platform/math.h"

namespace zk {

class GameObject;

class PoseBlender {
public:
    explicit PoseBlender(GameObject* root) : root_(root) {}

    /// Adds the clip's pose at clip-local time `t` with this weight.
    void add(const AnimationClip& clip, float t, float weight);
    /// Writes the blended values.
    void apply();
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        GameObject* target;
        AnimatedProperty property;
        Vec4 sum{0};   // weighted values (not rotations)
        Quat rot{0, 0, 0, 0};  // weighted quaternions, kept in one hemisphere
        float weight = 0;
    };
    Entry& entry(GameObject* target, AnimatedProperty p);

    GameObject* root_;
    std::vector<Entry> entries_;
};

/// The colour a clip's colour track drives on this object (UI graphic, else
/// 3D text, else the renderer's own material); white when it has none.
Color animatedColor(GameObject* obj);
void setAnimatedColor(GameObject* obj, const Color& c);

}  // namespace zk
