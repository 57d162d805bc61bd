/*
 * Runs the state machine on names: current_ and blendFrom_ hold state names that find looks up
 * again at each use. Each frame lateUpdate passes a time step to advance, which moves the clocks
 * on, writes the pose, takes the transitions that are ready and then tells the current state's
 * behaviours. Every change of state goes through enter, which keeps the order of the exit and
 * enter calls and marks the pose dirty. needsEntry_ holds back the default state until one exists.
 */
#include "platform/animator.h"

#include <algorithm>

#include "platform/animation_pose.h"
#include "platform/engine.h"

namespace zk {

namespace {
enum Call { Enter, Update, Exit };
constexpr int maxTransitionsPerFrame = 8;  // a chain of zero-length states ends here

// The state's loop flag picks the wrap mode, and the clip's own duration is the period, not the
// state's length.
float clipTime(const AnimatorState& s, float t) {
    return s.clip ? wrapTime(t, s.clip->duration(), s.loop ? WrapMode::Loop : WrapMode::Once) : 0.f;
}
}  // namespace

// Written by hand because the behaviours sit in unique_ptrs, which do not copy; a field added to
// the state must be added here too.
AnimatorState::AnimatorState(const AnimatorState& o)
    : name(o.name),
      tag(o.tag),
      clip(o.clip),
      length(o.length),
      loop(o.loop),
      speed(o.speed),
      transitions(o.transitions) {
    behaviours.reserve(o.behaviours.size());
    for (const auto& b : o.behaviours) behaviours.push_back(b->clone());
}

// A set length wins over the clip's duration, so a state can end before its clip does or outlast
// it.
float AnimatorState::duration() const {
    if (length > 0) return length;
    return clip ? clip->duration() : 0.f;
}

AnimatorTransition& AnimatorState::addTransition(std::string to) {
    transitions.push_back(AnimatorTransition{});
    transitions.back().to = std::move(to);
    return transitions.back();
}

// --- building ---

Animator::Animator(const Animator& o)
    : Cloneable<Animator>(o),
      speed(o.speed),
      updateMode(o.updateMode),
      keepStateOnDisable(o.keepStateOnDisable),
      states_(o.states_),
      anyState_(o.anyState_),
      defaultState_(o.defaultState_) {}

AnimatorState& Animator::addState(std::string name, std::string tag) {
    // A deque does not move its elements when it grows at the end, so references handed out
    // earlier stay valid.
    states_.emplace_back();
    AnimatorState& s = states_.back();
    s.name = std::move(name);
    s.tag = std::move(tag);
    return s;
}

// The first match wins: a second state added under the same name cannot be reached by name.
AnimatorState* Animator::find(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* Animator::find(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

AnimatorState* Animator::state(std::string_view name) { return find(name); }

AnimatorTransition& Animator::addAnyStateTransition(std::string to) {
    anyState_.push_back(AnimatorTransition{});
    anyState_.back().to = std::move(to);
    return anyState_.back();
}

// A name set by setDefaultState is returned even if no such state exists yet; enterDefaultState
// checks that.
const std::string& Animator::defaultState() const {
    static const std::string none;
    if (!defaultState_.empty()) return defaultState_;
    return states_.empty() ? none : states_.front().name;
}

// --- triggers ---

void Animator::setTrigger(std::string_view name) { triggers_.emplace(name); }

void Animator::resetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end()) triggers_.erase(it);
}

bool Animator::isTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

// --- playback ---

float Animator::normalizedTime() const {
    // Time is not wrapped for a looping state: 5 s into a 2 s loop gives 2.5. A state without
    // length counts as finished (1), which lets a default exit time fire at once.
    const AnimatorState* s = find(current_);
    if (!s) return 0;
    float len = s->duration();
    return len > 0 ? time_ / len : 1.f;
}

AnimatorStateInfo Animator::infoOf(const AnimatorState& s, float time) const {
    float len = s.duration();
    return AnimatorStateInfo{s.name, s.tag, len > 0 ? time / len : 1.f, len, s.loop};
}

AnimatorStateInfo Animator::currentStateInfo() const {
    const AnimatorState* s = find(current_);
    return s ? infoOf(*s, time_) : AnimatorStateInfo{};
}

void Animator::tellBehaviours(const AnimatorState& s, int what) {
    // Taken once before the first call, so the behaviours are told the same time even if one of
    // them changes the machine.
    const AnimatorStateInfo info = infoOf(s, time_);
    // By index: a behaviour may add others to the state it is told about.
    for (size_t i = 0; i < s.behaviours.size(); ++i) {
        StateMachineBehaviour& b = *s.behaviours[i];
        if (what == Enter)
            b.onStateEnter(*this, info, 0);
        else if (what == Update)
            b.onStateUpdate(*this, info, 0);
        else
            b.onStateExit(*this, info, 0);
    }
}

void Animator::enter(const std::string& name, float time, float blendSeconds) {
    AnimatorState* next = find(name);
    if (!next) return;
    // The old state hears of its exit while current_ and time_ are still its own.
    if (const AnimatorState* cur = find(current_)) {
        tellBehaviours(*cur, Exit);
        // There is one fading state: a transition taken during a blend drops the older clip and
        // fades the state left now.
        if (blendSeconds > 0 && cur->clip) {
            blendFrom_ = cur->name;
            blendFromTime_ = time_;
            blendLeft_ = blendLength_ = blendSeconds;
        } else {
            blendLeft_ = 0;
        }
    }
    current_ = next->name;
    time_ = time;
    poseDirty_ = true;
    tellBehaviours(*next, Enter);
}

bool Animator::play(std::string_view stateName, float normalizedTime) {
    AnimatorState* s = find(stateName);
    if (!s) return false;
    // A state chosen before the first entry stays; otherwise the next advance would replace it
    // with the default state.
    needsEntry_ = false;
    blendLeft_ = 0;
    enter(s->name, normalizedTime * s->duration(), 0);
    return true;
}

const AnimatorTransition* Animator::readyTransition() const {
    const float nt = normalizedTime();
    auto ready = [&](const AnimatorTransition& t) {
        bool triggerOk = t.trigger.empty() || isTriggerSet(t.trigger);
        bool timeOk = !t.hasExitTime || nt >= t.exitTime;
        return triggerOk && timeOk;
    };
    // One without a trigger is passed over, as it could fire from any state again and again.
    for (const auto& t : anyState_)
        if (!t.trigger.empty() && ready(t)) return &t;
    if (const AnimatorState* cur = find(current_))
        for (const auto& t : cur->transitions)
            if (ready(t)) return &t;
    return nullptr;
}

void Animator::take(const AnimatorTransition& t) {
    // Cleared before the callbacks in enter run, so a trigger they set again is kept for the next
    // transition.
    if (!t.trigger.empty()) resetTrigger(t.trigger);
    enter(t.to, 0, t.duration);
}

void Animator::enterDefaultState() {
    // States may be added after the component was enabled: try again until one exists.
    if (!find(defaultState())) return;
    needsEntry_ = false;
    enter(defaultState(), 0, 0);
}

void Animator::advance(float seconds) {
    if (needsEntry_) enterDefaultState();
    const AnimatorState* cur = find(current_);
    if (!cur) return;
    const float step = seconds * speed;
    // The blend runs at the animator's speed alone. With 0.1 s, animator speed 2 and state speed
    // 0.5, the state moves on 0.1 s and the blend 0.2 s.
    time_ += step * cur->speed;
    if (blendLeft_ > 0) {
        const AnimatorState* from = find(blendFrom_);
        blendFromTime_ += step * (from ? from->speed : 1.f);
        blendLeft_ = std::max(0.f, blendLeft_ - step);
    }
    // The pose at the new time first: a state left now still shows where its
    // clip got to (a clip ending at exit time leaves its last pose).
    if (step > 0 || poseDirty_) writePose();
    // The next state starts at 0, so overshoot is dropped: a 0.1 s state left at 0.12 s passes
    // nothing on.
    for (int i = 0; i < maxTransitionsPerFrame; ++i) {
        const AnimatorTransition* t = readyTransition();
        if (!t) break;
        AnimatorTransition copy = *t;  // the callbacks may add transitions
        take(copy);
    }
    // Looked up again because the state may have changed; one entered in this frame gets its
    // update call right after its enter call.
    if (const AnimatorState* now = find(current_)) tellBehaviours(*now, Update);
    if (poseDirty_) writePose();
}

void Animator::writePose() {
    poseDirty_ = false;
    if (!gameObject()) return;
    const AnimatorState* cur = find(current_);
    if (!cur) return;
    PoseBlender pose(gameObject());
    float w = 1;
    if (blendLeft_ > 0 && blendLength_ > 0) {
        // With 0.3 s left of a 0.4 s blend the new clip weighs 0.25 and the old one 0.75.
        w = 1 - blendLeft_ / blendLength_;
        if (const AnimatorState* from = find(blendFrom_); from && from->clip)
            pose.add(*from->clip, clipTime(*from, blendFromTime_), 1 - w);
    }
    if (cur->clip) pose.add(*cur->clip, clipTime(*cur, time_), w);
    pose.apply();
}

void Animator::onEnable() {
    if (needsEntry_) enterDefaultState();
}

void Animator::onDisable() {
    if (keepStateOnDisable) return;
    // Enabled again, the machine starts afresh from its default state.
    needsEntry_ = true;
    // Cleared directly rather than through enter, so the behaviours get no exit call.
    current_.clear();
    time_ = 0;
    blendLeft_ = 0;
    triggers_.clear();
}

void Animator::lateUpdate() {
    const Time& t = currentTime();
    advance(updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace zk
