/*
 * Builds tracks of timed keys and answers two questions about them: which local time a running
 * clip is at, and which value a track has there. The builder methods turn their keys into
 * four-component vectors and pass them through makeTrack(), which sorts them; sample() depends on
 * that order for its binary search. A player first maps its running time with wrapTime() and then
 * samples each track.
 */
#include "platform/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace zk {

Vec4 AnimationTrack::sample(float t) const {
    if (keys.empty()) return Vec4(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The returns above leave t strictly between the first and last key, so both neighbours exist.
    // With two keys at the same time, the search passes both and the later one is the start of the
    // next span, giving a clean jump in value.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    float f = span > 0 ? (t - a.time) / span : 1.f;
    // A quarter of the way in time gives about 0.16 of the change in value; 0, 0.5 and 1 stay as
    // they are.
    if (interpolation == Interpolation::Smooth) f = f * f * (3 - 2 * f);
    return a.value + (b.value - a.value) * f;
}

namespace {
AnimationTrack makeTrack(AnimatedProperty p, Interpolation i, std::string path, std::vector<Keyframe> keys) {
    // A stable sort keeps keys of equal time in the order given, which decides the value a jump
    // lands on.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return AnimationTrack{std::move(path), p, i, std::move(keys)};
}

std::vector<Keyframe> toKeys(const std::vector<Vec3Key>& in) {
    std::vector<Keyframe> out;
    out.reserve(in.size());
    for (const auto& k : in) out.push_back({k.time, Vec4(k.value, 0)});
    return out;
}
}  // namespace

AnimationClip& AnimationClip::position(std::vector<Vec3Key> keys, Interpolation i, std::string path) {
    tracks.push_back(makeTrack(AnimatedProperty::LocalPosition, i, std::move(path), toKeys(keys)));
    return *this;
}

AnimationClip& AnimationClip::eulerAngles(std::vector<Vec3Key> keys, Interpolation i, std::string path) {
    tracks.push_back(makeTrack(AnimatedProperty::LocalEulerAngles, i, std::move(path), toKeys(keys)));
    return *this;
}

AnimationClip& AnimationClip::scale(std::vector<Vec3Key> keys, Interpolation i, std::string path) {
    tracks.push_back(makeTrack(AnimatedProperty::LocalScale, i, std::move(path), toKeys(keys)));
    return *this;
}

AnimationClip& AnimationClip::color(std::vector<ColorKey> keys, Interpolation i, std::string path) {
    std::vector<Keyframe> ks;
    ks.reserve(keys.size());
    for (const auto& k : keys) ks.push_back({k.time, Vec4(k.value.r, k.value.g, k.value.b, k.value.a)});
    tracks.push_back(makeTrack(AnimatedProperty::Color, i, std::move(path), std::move(ks)));
    return *this;
}

float AnimationClip::duration() const {
    // A set length wins over the keys: a longer one holds the last key's value, a shorter one
    // leaves later keys unplayed.
    if (length > 0) return length;
    float end = 0;
    for (const auto& t : tracks) end = std::max(end, t.endTime());
    return end;
}

float wrapTime(float time, float length, WrapMode mode) {
    if (length <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            float t = std::fmod(time, length);
            // fmod keeps the sign of the time, so playing backwards needs the shift: -0.5 in a
            // clip of 2 s becomes 1.5.
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(time, 2 * length);
            if (t < 0) t += 2 * length;
            // The second half of the double length runs back: in a clip of 2 s, time 3 gives 1.
            return t <= length ? t : 2 * length - t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, 0.f, length);
}

}  // namespace zk
