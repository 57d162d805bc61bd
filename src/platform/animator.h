#pragma once
/// An animation state machine, as the UI and the demonstration pieces use
/// them: named states (a tag, a clip or none, a length, looping or not),
/// transitions fired by named triggers or at a state's exit time, and
/// behaviours told when a state is entered and left.
///
///   auto* a = button->addComponent<Animator>();
///   a->addState("Normal");
///   a->addState("Pressed", "pressed").setLength(0.1f).addBehaviour<AnimatorPlaySound>();
///   a->state("Normal")->addTransition("Pressed").when("Pressed");
///   a->state("Pressed")->addTransition("Normal").atExitTime();
///   a->setTrigger("Pressed");
///
/// The machine moves on after every update, tween and timed sequence of the
/// frame (in lateUpdate), on game time unless it runs on real time, so a
/// trigger set during a frame takes effect in that frame. A trigger stays set
/// until a transition uses it or resetTrigger() clears it, even while no
/// transition of the current state asks for it. The first state added is the
/// default one, entered when the component is enabled (and again after it was
/// disabled, unless keepStateOnDisable). A copy of a template starts afresh
/// in the same way, with behaviours of its own.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <set>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/component.h"

namespace zk {

class Animator;

/// What a behaviour is told about the state it belongs to.
struct AnimatorStateInfo {
    std::string name;
    std::string tag;
    float normalizedTime = 0;  ///< time in the state over its length (1 = one whole run)
    float length = 0;          ///< seconds
    bool loop = false;
    bool isName(std::string_view n) const { return name == n; }
    bool isTag(std::string_view t) const { return tag == t; }
};

/// Told when its state is entered and left (sounds on a button's "pressed" state).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void onStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    /// Every frame the state is current, after its time moved on.
    virtual void onStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void onStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    /// A copy for a copy of the animator (each animator has its own behaviours).
    virtual std::unique_ptr<StateMachineBehaviour> clone() const = 0;
};

/// Gives a behaviour a copy by its copy constructor.
template <class T>
class BehaviourCloneable : public StateMachineBehaviour {
public:
    std::unique_ptr<StateMachineBehaviour> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

/// A way out of a state. With a trigger it waits for that trigger (and for
/// the exit time too if it has one); with only an exit time it fires when the
/// state's normalised time reaches it; with neither it fires at once.
struct AnimatorTransition {
    std::string to;
    std::string trigger;       ///< empty: no trigger needed
    bool hasExitTime = false;
    float exitTime = 1;        ///< normalised time of the state being left
    float duration = 0;        ///< seconds over which the two clips blend

    AnimatorTransition& when(std::string triggerName) {
        trigger = std::move(triggerName);
        return *this;
    }
    AnimatorTransition& atExitTime(float normalized = 1) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& blend(float seconds) {
        duration = seconds;
        return *this;
    }
};

struct AnimatorState {
    AnimatorState() = default;
    AnimatorState(const AnimatorState& o);
    AnimatorState& operator=(const AnimatorState&) = delete;
    AnimatorState(AnimatorState&&) = default;

    std::string name;
    std::string tag;
    /// Plays on the animator's object while the state is current; may be null.
    std::shared_ptr<const AnimationClip> clip;
    /// Seconds; 0: the clip's duration (0 without a clip: the state ends at once).
    float length = 0;
    bool loop = false;
    float speed = 1;
    std::deque<AnimatorTransition> transitions;  ///< tried in order
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;

    float duration() const;
    AnimatorState& setTag(std::string t) { tag = std::move(t); return *this; }
    AnimatorState& setClip(std::shared_ptr<const AnimationClip> c) { clip = std::move(c); return *this; }
    AnimatorState& setLength(float seconds) { length = seconds; return *this; }
    AnimatorState& setLoop(bool on = true) { loop = on; return *this; }
    AnimatorState& setSpeed(float s) { speed = s; return *this; }
    /// A transition to the state `to` (stays valid while the state lives).
    AnimatorTransition& addTransition(std::string to);
    template <class T, class... Args>
    AnimatorState& addBehaviour(Args&&... args) {
        behaviours.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return *this;
    }
};

enum class AnimatorUpdateMode {
    Normal,        ///< game time: stands still at time scale 0
    UnscaledTime,  ///< real time: goes on while the game is paused
};

class Animator : public Cloneable<Animator> {
public:
    Animator() = default;
    /// A copy has the same machine and starts afresh: default state, no triggers.
    Animator(const Animator& o);

    // --- building the machine ---
    /// Adds a state (the first added is the default state); a reference that
    /// stays valid while the animator lives.
    AnimatorState& addState(std::string name, std::string tag = "");
    AnimatorState* state(std::string_view name);
    /// Transitions tried before the current state's own, from whatever state
    /// is current; they need a trigger.
    AnimatorTransition& addAnyStateTransition(std::string to);
    void setDefaultState(std::string name) { defaultState_ = std::move(name); }
    const std::string& defaultState() const;

    // --- triggers ---
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    // --- playback ---
    /// Goes to a state now (leaving the current one), at a normalised time.
    /// False: no state of that name.
    bool play(std::string_view stateName, float normalizedTime = 0);
    /// The current state's name; empty before the first state is entered.
    const std::string& currentState() const { return current_; }
    bool isInState(std::string_view name) const { return current_ == name; }
    AnimatorStateInfo currentStateInfo() const;
    /// A transition's clip blend still runs.
    bool isInTransition() const { return blendLeft_ > 0; }

    /// Multiplies every state's speed.
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Keeps the state and triggers while disabled instead of starting again.
    bool keepStateOnDisable = false;

    /// Moves the machine on by `seconds` (before speeds) and writes the pose:
    /// what each frame does with its game or real time step.
    void advance(float seconds);

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    const AnimatorState* find(std::string_view name) const;
    AnimatorState* find(std::string_view name);
    float normalizedTime() const;
    AnimatorStateInfo infoOf(const AnimatorState& s, float time) const;
    const AnimatorTransition* readyTransition() const;
    void take(const AnimatorTransition& t);
    void enter(const std::string& name, float time, float blendSeconds);
    void enterDefaultState();
    void writePose();
    void tellBehaviours(const AnimatorState& s, int what);

    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> anyState_;
    std::string defaultState_;
    std::set<std::string, std::less<>> triggers_;

    std::string current_;
    float time_ = 0;  // seconds in the current state
    bool needsEntry_ = true;
    bool poseDirty_ = false;  // a state was entered since the pose was last written
    // the state left by a blending transition, fading out
    std::string blendFrom_;
    float blendFromTime_ = 0;
    float blendLeft_ = 0;
    float blendLength_ = 0;
};

}  // namespace zk
