#pragma once
/// Keyframed clips: curves of an object's (or a child's) local position,
/// Euler angles, scale and colour over time. Clips are shared assets
/// (shared_ptr<const AnimationClip>); Animation and Animator play them.
///
///   auto bob = std::make_shared<AnimationClip>("pawnSelected", WrapMode::Loop);
///   bob->position({{0, {0, 0, 0}}, {0.5f, {0, 0.1f, 0}}, {1, {0, 0, 0}}}, Interpolation::Smooth, "body");
#include <string>
#include <vector>

#include "platform/math.h"

namespace zk {

/// What happens when play runs past the clip's end.
enum class WrapMode {
    Once,          ///< stops at the end (the last pose stays)
    Loop,          ///< starts again from the beginning
    PingPong,      ///< runs back and forth
    ClampForever,  ///< holds the last pose and goes on playing
};

/// How values pass between two keys.
enum class Interpolation {
    Linear,
    Smooth,  ///< eases out of each key and into the next (no speed at the keys)
};

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Color };

/// A value at a time; vectors use x, y, z, colours r, g, b, a.
struct Keyframe {
    float time = 0;
    Vec4 value{0};
};

/// One property of one object over time.
struct AnimationTrack {
    /// The object it drives: "" the animated object itself, "a/b" a child below it.
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Smooth;
    std::vector<Keyframe> keys;  ///< in time order

    /// The value at time t (clip-local seconds); the first or last key outside them.
    Vec4 sample(float t) const;
    float endTime() const { return keys.empty() ? 0.f : keys.back().time; }
};

struct Vec3Key {
    float time;
    Vec3 value;
};
struct ColorKey {
    float time;
    Color value;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string clipName = "", WrapMode wrap = WrapMode::Once)
        : name(std::move(clipName)), wrapMode(wrap) {}

    std::string name;
    WrapMode wrapMode;
    /// Seconds; 0: the time of the last key of any track.
    float length = 0;
    std::vector<AnimationTrack> tracks;

    // --- building (keys may come in any order) ---
    AnimationClip& position(std::vector<Vec3Key> keys, Interpolation i = Interpolation::Smooth, std::string path = "");
    /// Euler angles in degrees, blended per axis between keys (so 0 to 360 is a whole turn).
    AnimationClip& eulerAngles(std::vector<Vec3Key> keys, Interpolation i = Interpolation::Smooth,
                               std::string path = "");
    AnimationClip& scale(std::vector<Vec3Key> keys, Interpolation i = Interpolation::Smooth, std::string path = "");
    /// The colour of the object's UI graphic, else its 3D text, else its renderer's own material.
    AnimationClip& color(std::vector<ColorKey> keys, Interpolation i = Interpolation::Smooth, std::string path = "");

    /// Seconds from the first frame to the last pose.
    float duration() const;
};

/// Clip-local time after playing `time` seconds of a clip `length` long.
float wrapTime(float time, float length, WrapMode mode);

}  // namespace zk
