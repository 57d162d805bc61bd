/*
 * Keeps one playback state per clip name and blends the enabled ones into a single pose. The play,
 * fade and stop calls only change flags, times and weights; the object itself changes when
 * advance() or sample() goes through writePose(). advance() first moves times and weights, then
 * writes the pose, and only then halts clips that ended or faded out. Halting any earlier would
 * drop them from the pose being written.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/animation_pose.h"
#include "platform/engine.h"

namespace zk {

Animation::Animation(const Animation& o)
    : Cloneable<Animation>(o), defaultClip(o.defaultClip), playAutomatically(o.playAutomatically), states_(o.states_) {
    // Name, clip, wrap mode and speed stay as copied; only the running time, weight and fade are
    // cleared.
    for (auto& s : states_) halt(s);
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name;
    AnimationState s;
    s.name = name;
    s.wrapMode = clip->wrapMode;
    s.clip = std::move(clip);
    if (AnimationState* old = find(name)) {
        *old = std::move(s);
        return;
    }
    states_.push_back(std::move(s));
}

AnimationState* Animation::find(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::find(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

AnimationState* Animation::state(std::string_view name) { return find(name); }

void Animation::halt(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.fadeRate = 0;
    s.fadeTarget = 0;
}

bool Animation::play() {
    if (!defaultClip.empty()) return play(defaultClip);
    return !states_.empty() && play(states_.front().name);
}

bool Animation::play(std::string_view name) {
    AnimationState* target = find(name);
    if (!target) return false;
    for (auto& s : states_)
        if (&s != target) halt(s);
    target->enabled = true;
    // The time is left alone, and clearing the rate below ends a fade still running, which would
    // otherwise go on moving the weight.
    target->weight = target->fadeTarget = 1;
    target->fadeRate = 0;
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeSeconds) {
    if (fadeSeconds <= 0) return play(name);
    AnimationState* target = find(name);
    if (!target) return false;
    const float rate = 1.f / fadeSeconds;
    for (auto& s : states_) {
        if (&s == target) {
            s.enabled = true;
            s.fadeTarget = 1;
        } else if (s.enabled) {
            s.fadeTarget = 0;
        } else {
            continue;
        }
        // The rate is for a whole 0 to 1 change, so a clip already at weight 0.5 gets there in
        // half of fadeSeconds.
        s.fadeRate = rate;
    }
    return true;
}

void Animation::stop() {
    for (auto& s : states_) halt(s);
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = find(name)) halt(*s);
}

void Animation::rewind() {
    for (auto& s : states_) s.time = 0;
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = find(name)) s->time = 0;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = find(name);
    return s && s->enabled;
}

void Animation::sample() { writePose(true); }

void Animation::writePose(bool normalise) {
    if (!gameObject()) return;
    float total = 0;
    int playing = 0;
    for (const auto& s : states_)
        if (s.enabled && s.clip) {
            total += s.weight;
            ++playing;
        }
    if (playing == 0) return;
    PoseBlender pose(gameObject());
    for (const auto& s : states_) {
        if (!s.enabled || !s.clip) continue;
        float w = s.weight;
        // Weights 0.2 and 0.6 become 0.25 and 0.75. Right after crossFade() from rest the total is
        // still 0, so the playing clips share the pose equally instead of dividing by zero.
        if (normalise) w = total > 0 ? s.weight / total : 1.f / static_cast<float>(playing);
        pose.add(*s.clip, wrapTime(s.time, s.length(), s.wrapMode), w);
    }
    pose.apply();
}

void Animation::advance(float seconds) {
    bool any = false;
    std::vector<AnimationState*> finished;
    for (auto& s : states_) {
        if (!s.enabled) continue;
        any = true;
        s.time += seconds * s.speed;
        if (s.fadeRate > 0) {
            float step = s.fadeRate * seconds;
            // The min and max stop exactly on the target, which the equality test below relies on:
            // at rate 2 a frame of 0.1 s adds 0.2, and 0.9 becomes 1, not 1.1.
            s.weight = s.weight < s.fadeTarget ? std::min(s.fadeTarget, s.weight + step)
                                                : std::max(s.fadeTarget, s.weight - step);
            if (s.weight == s.fadeTarget) s.fadeRate = 0;
        }
        // A clip that ran out once still writes its last pose this frame.
        if (s.wrapMode == WrapMode::Once && s.time >= s.length()) {
            s.time = s.length();
            finished.push_back(&s);
        }
    }
    // With no time passed nothing changed; writing again would only blend
    // further into the object's present pose.
    if (!any || seconds <= 0) return;
    // Raw weights are used here, so a lone clip at 0.3 moves the object only part of the way from
    // its present pose, which is what makes a fade-in gradual.
    writePose(false);
    for (auto& s : states_)
        if (s.enabled && s.fadeTarget == 0 && s.weight <= 0) halt(s);
    for (AnimationState* s : finished) halt(*s);
}

void Animation::onEnable() {
    if (playAutomatically) play();
}

void Animation::lateUpdate() { advance(currentTime().deltaTime); }

}  // namespace zk
