#pragma once
/// Tweens: an object's position, rotation, scale or colour, or a plain value,
/// over a time with a named easing curve. A tween lives on an object and ends
/// with it; it may carry a name (stop by name) and run on real time.
///
///   tweens().move(pawn, target, 0.8f).setEase(Ease::InOutQuad);
///   tweens().value(cam, 60, 65, 3).setEase(Ease::InCubic).onUpdate([&](float v) { fov = v; });
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace zk {

class GameObject;
struct Time;

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
};

/// The curve's value at t in 0..1; 0 at 0 and 1 at 1 exactly.
float ease(Ease e, float t);
/// "easeInOutCubic", "inOutCubic", "linear": the curve of a standard name; Linear if unknown.
Ease easeFromName(std::string_view name);

class Tween {
public:
    using Id = uint64_t;

    Tween& setEase(Ease e) { ease_ = e; return *this; }
    Tween& setName(std::string n) { name_ = std::move(n); return *this; }
    /// Runs on real time: goes on while game time is stopped.
    Tween& setRealTime(bool on = true) { realTime_ = on; return *this; }
    Tween& setDelay(float seconds) { delay_ = seconds; return *this; }
    /// Called after each update with the eased fraction 0..1.
    Tween& onUpdate(std::function<void(float)> fn) { onUpdate_ = std::move(fn); return *this; }
    Tween& onComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }

    Id id() const { return id_; }
    const std::string& name() const { return name_; }
    GameObject* owner() const { return owner_; }
    float duration() const { return duration_; }
    bool finished() const { return dead_; }

private:
    friend class Tweens;
    Id id_ = 0;
    GameObject* owner_ = nullptr;
    std::string name_;
    Ease ease_ = Ease::Linear;
    bool realTime_ = false;
    float delay_ = 0;
    float duration_ = 0;
    double elapsed_ = 0;  // time since its delay ended
    // The clocks when it was made: it is timed on them, as a wait is, so a
    // tween and a wait of one length set in one frame end in one frame.
    double setGameTime_ = 0;
    double setRealTime_ = 0;
    long createdFrame_ = 0;
    bool started_ = false;
    bool dead_ = false;
    std::function<void()> begin_;         // reads the start value when the tween starts
    std::function<void(float)> apply_;    // writes the value at eased fraction
    std::function<void(float)> onUpdate_;
    std::function<void()> onComplete_;
};

class Tweens {
public:
    // --- object tweens (start value read now) ---
    Tween& move(GameObject* obj, const Vec3& to, float seconds);
    Tween& moveLocal(GameObject* obj, const Vec3& to, float seconds);
    /// Euler angles, blended component by component (so 720 turns twice).
    Tween& rotate(GameObject* obj, const Vec3& eulerTo, float seconds);
    Tween& rotateLocal(GameObject* obj, const Vec3& eulerTo, float seconds);
    Tween& scale(GameObject* obj, const Vec3& to, float seconds);
    // --- plain values, owned by an object ---
    Tween& value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> set);
    Tween& value(GameObject* owner, const Vec3& from, const Vec3& to, float seconds, std::function<void(const Vec3&)> set);
    Tween& color(GameObject* owner, const Color& from, const Color& to, float seconds,
                 std::function<void(const Color&)> set);

    /// Stops every tween with this name; they do not complete.
    void stop(std::string_view name);
    void stop(Tween::Id id);
    void stopAll(const GameObject* owner);
    void stopAll();
    bool isTweening(std::string_view name) const;
    bool isTweening(const GameObject* owner) const;
    size_t count() const;

    /// Advances every tween by this frame's game or real step.
    void advance(const Time& now);

    /// Used by the engine: where new tweens take their frame number from.
    void setClock(const Time* t) { clock_ = t; }

private:
    Tween& add(GameObject* owner, float seconds);
    std::vector<std::unique_ptr<Tween>> list_;
    Tween::Id nextId_ = 1;
    const Time* clock_ = nullptr;
};

}  // namespace zk
