/*
 * Runs timed changes of objects and plain values. Each factory makes a Tween through add() and
 * fills in closures that read the start value and write the blended one; advance() then works out
 * every live tween's fraction from the clock, eases it and calls those closures and the caller's
 * callbacks. Stopping or finishing only marks a tween dead, and advance() erases the dead ones
 * after its loop, so callbacks are free to add and stop tweens while the list is being walked.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/game_object.h"
#include "platform/time.h"

namespace zk {

float ease(Ease e, float t) {
    t = clamp01(t);
    constexpr float pi = 3.14159265358979f;
    // Builds a symmetric curve from an ease-in: the first half runs it at double speed up to 0.5,
    // the second half is its mirror image. With the square, t = 0.25 gives 0.25 / 2 = 0.125 and t
    // = 0.75 gives 1 - 0.125 = 0.875.
    auto inOut = [t](auto in) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
    auto powIn = [](int n) { return [n](float x) { return std::pow(x, static_cast<float>(n)); }; };
    // Without the test, x = 0 would give 2^-10, about 0.001, instead of 0.
    auto expoIn = [](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * x - 10); };
    auto sineIn = [](float x) { return 1 - std::cos(x * pi / 2); };  // pi is a constant: no capture
    float v;
    switch (e) {
        case Ease::Linear: v = t; break;
        case Ease::InQuad: v = t * t; break;
        case Ease::OutQuad: v = 1 - (1 - t) * (1 - t); break;
        case Ease::InOutQuad: v = inOut(powIn(2)); break;
        case Ease::InCubic: v = t * t * t; break;
        case Ease::OutCubic: v = 1 - std::pow(1 - t, 3.f); break;
        case Ease::InOutCubic: v = inOut(powIn(3)); break;
        case Ease::InQuart: v = std::pow(t, 4.f); break;
        case Ease::OutQuart: v = 1 - std::pow(1 - t, 4.f); break;
        case Ease::InOutQuart: v = inOut(powIn(4)); break;
        case Ease::InQuint: v = std::pow(t, 5.f); break;
        case Ease::OutQuint: v = 1 - std::pow(1 - t, 5.f); break;
        case Ease::InOutQuint: v = inOut(powIn(5)); break;
        case Ease::InSine: v = sineIn(t); break;
        case Ease::OutSine: v = std::sin(t * pi / 2); break;
        case Ease::InOutSine: v = -(std::cos(pi * t) - 1) / 2; break;
        case Ease::InExpo: v = expoIn(t); break;
        case Ease::OutExpo: v = t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t); break;
        case Ease::InOutExpo: v = inOut(expoIn); break;
        default: v = t;
    }
    // Pins both ends, which the float sines, cosines and powers above may miss by a rounding
    // error.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return v;
}

Ease easeFromName(std::string_view name) {
    std::string n;
    for (char c : name)
        if (c != '_' && c != '-' && c != ' ') n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Done after lower-casing and dropping separators, so "Ease_In-Out Cubic" becomes
    // "easeinoutcubic" and then "inoutcubic", the form the table uses.
    if (n.rfind("ease", 0) == 0) n = n.substr(4);
    static const std::pair<const char*, Ease> table[] = {
        {"linear", Ease::Linear},       {"inquad", Ease::InQuad},         {"outquad", Ease::OutQuad},
        {"inoutquad", Ease::InOutQuad}, {"incubic", Ease::InCubic},       {"outcubic", Ease::OutCubic},
        {"inoutcubic", Ease::InOutCubic}, {"inquart", Ease::InQuart},     {"outquart", Ease::OutQuart},
        {"inoutquart", Ease::InOutQuart}, {"inquint", Ease::InQuint},     {"outquint", Ease::OutQuint},
        {"inoutquint", Ease::InOutQuint}, {"insine", Ease::InSine},       {"outsine", Ease::OutSine},
        {"inoutsine", Ease::InOutSine}, {"inexpo", Ease::InExpo},         {"outexpo", Ease::OutExpo},
        {"inoutexpo", Ease::InOutExpo},
    };
    for (auto& [k, e] : table)
        if (n == k) return e;
    return Ease::Linear;
}

// Every factory starts here. The Tween lives on the heap, so the returned reference survives
// growth of list_, but it dangles once advance() has erased the finished or stopped tween. A
// negative length counts as 0, which completes on the first advance after the delay.
Tween& Tweens::add(GameObject* owner, float seconds) {
    auto t = std::make_unique<Tween>();
    t->id_ = nextId_++;
    t->owner_ = owner;
    t->duration_ = std::max(0.f, seconds);
    if (clock_) {
        t->createdFrame_ = clock_->frameCount;
        t->setGameTime_ = clock_->time;
        t->setRealTime_ = clock_->unscaledTime;
    }
    list_.push_back(std::move(t));
    return *list_.back();
}

Tween& Tweens::move(GameObject* obj, const Vec3& to, float seconds) {
    Tween& t = add(obj, seconds);
    // Shared by both closures. The value read here is replaced by begin_ when the tween starts, so
    // a delayed move sets off from wherever the object is by then.
    auto from = std::make_shared<Vec3>(obj->position());
    t.begin_ = [obj, from] { *from = obj->position(); };
    // Writes the target itself at the end, since the blend could miss it by a rounding error.
    t.apply_ = [obj, from, to](float k) { obj->setPosition(k >= 1 ? to : *from + (to - *from) * k); };
    return t;
}

Tween& Tweens::moveLocal(GameObject* obj, const Vec3& to, float seconds) {
    Tween& t = add(obj, seconds);
    auto from = std::make_shared<Vec3>(obj->localPosition());
    t.begin_ = [obj, from] { *from = obj->localPosition(); };
    t.apply_ = [obj, from, to](float k) { obj->setLocalPosition(k >= 1 ? to : *from + (to - *from) * k); };
    return t;
}

// The angles are blended as plain numbers, not along the shortest turn: from 350 to 10 the halfway
// point is 350 + (10 - 350) * 0.5 = 180.
Tween& Tweens::rotate(GameObject* obj, const Vec3& to, float seconds) {
    Tween& t = add(obj, seconds);
    auto from = std::make_shared<Vec3>(obj->eulerAngles());
    t.begin_ = [obj, from] { *from = obj->eulerAngles(); };
    t.apply_ = [obj, from, to](float k) { obj->setEulerAngles(k >= 1 ? to : *from + (to - *from) * k); };
    return t;
}

Tween& Tweens::rotateLocal(GameObject* obj, const Vec3& to, float seconds) {
    Tween& t = add(obj, seconds);
    auto from = std::make_shared<Vec3>(obj->localEulerAngles());
    t.begin_ = [obj, from] { *from = obj->localEulerAngles(); };
    t.apply_ = [obj, from, to](float k) { obj->setLocalEulerAngles(k >= 1 ? to : *from + (to - *from) * k); };
    return t;
}

Tween& Tweens::scale(GameObject* obj, const Vec3& to, float seconds) {
    Tween& t = add(obj, seconds);
    auto from = std::make_shared<Vec3>(obj->localScale());
    t.begin_ = [obj, from] { *from = obj->localScale(); };
    t.apply_ = [obj, from, to](float k) { obj->setLocalScale(k >= 1 ? to : *from + (to - *from) * k); };
    return t;
}

// There is no begin_ here: the start is the caller's number, fixed now, and set is first called
// after the delay has passed.
Tween& Tweens::value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> set) {
    Tween& t = add(owner, seconds);
    t.apply_ = [from, to, set = std::move(set)](float k) { set(k >= 1 ? to : from + (to - from) * k); };
    return t;
}

Tween& Tweens::value(GameObject* owner, const Vec3& from, const Vec3& to, float seconds,
                     std::function<void(const Vec3&)> set) {
    Tween& t = add(owner, seconds);
    t.apply_ = [from, to, set = std::move(set)](float k) { set(k >= 1 ? to : from + (to - from) * k); };
    return t;
}

Tween& Tweens::color(GameObject* owner, const Color& from, const Color& to, float seconds,
                     std::function<void(const Color&)> set) {
    Tween& t = add(owner, seconds);
    // Eased fractions may overshoot 0..1 on some curves; colours blend unclamped like positions.
    t.apply_ = [from, to, set = std::move(set)](float k) {
        if (k >= 1) return set(to);
        set({from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
             from.a + (to.a - from.a) * k});
    };
    return t;
}

// Only marks the tweens, because this may be called from a callback while advance() walks list_.
// They stay in memory until the end of the next or current advance().
void Tweens::stop(std::string_view name) {
    for (auto& t : list_)
        if (t->name_ == name) t->dead_ = true;
}

void Tweens::stop(Tween::Id id) {
    for (auto& t : list_)
        if (t->id_ == id) t->dead_ = true;
}

// Compares the pointers only and never reads through them.
void Tweens::stopAll(const GameObject* owner) {
    for (auto& t : list_)
        if (t->owner_ == owner) t->dead_ = true;
}

void Tweens::stopAll() {
    for (auto& t : list_) t->dead_ = true;
}

bool Tweens::isTweening(std::string_view name) const {
    for (auto& t : list_)
        if (!t->dead_ && t->name_ == name) return true;
    return false;
}

bool Tweens::isTweening(const GameObject* owner) const {
    for (auto& t : list_)
        if (!t->dead_ && t->owner_ == owner) return true;
    return false;
}

// Dead tweens that still wait to be erased are left out.
size_t Tweens::count() const {
    size_t n = 0;
    for (auto& t : list_) n += !t->dead_;
    return n;
}

namespace {
// The slack of a timed sequence's wait, so that both end in the same frame.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

void Tweens::advance(const Time& now) {
    // Callbacks may add tweens (appended, not advanced this frame) or stop any.
    for (size_t i = 0; i < list_.size(); ++i) {
        // Taken afresh by index each round: a callback that adds a tween may reallocate list_, but
        // the Tween itself does not move.
        Tween* t = list_[i].get();
        // The frame test makes a tween wait until the frame after the one it was made in.
        if (t->dead_ || t->createdFrame_ >= now.frameCount) continue;
        // Read off the clock, never summed frame by frame (sums of float steps
        // drift from it), and ended as a wait set at the same moment ends.
        const double clock = t->realTime_ ? now.unscaledTime : now.time;
        // For example, made at time 2 with delay 0.5 and duration 1, it begins at 2.5; at clock 3
        // the elapsed time is 0.5, the raw fraction 0.5, and it ends at 3.5.
        const double begins = (t->realTime_ ? t->setRealTime_ : t->setGameTime_) + t->delay_;
        if (clock + kTimeEpsilon < begins) continue;
        if (!t->started_) {
            t->started_ = true;
            // Runs once, after the delay and before the first apply_, which needs the start value.
            if (t->begin_) t->begin_();
        }
        // The slack above can let the clock through slightly before begins, which would make this
        // negative.
        const double elapsed = std::max(0.0, clock - begins);
        // A tween of length 0 must pass even with no time elapsed, or it could not complete while
        // the clock stands still.
        if (elapsed <= t->elapsed_ && t->duration_ > 0) continue;  // its clock stands still
        t->elapsed_ = elapsed;
        // With a duration of 0 this is true as soon as the tween begins, so the division below
        // never divides by zero.
        const bool done = clock + kTimeEpsilon >= begins + t->duration_;
        float k = done ? 1.f : ease(t->ease_, static_cast<float>(elapsed / t->duration_));
        if (t->apply_) t->apply_(k);
        if (t->dead_) continue;  // stopped from its own setter
        if (t->onUpdate_) t->onUpdate_(k);
        // onUpdate_ may have stopped the tween, and a stopped tween does not complete.
        if (done && !t->dead_) {
            // Set before the callback, so that inside onComplete_ isTweening() and count() no
            // longer include this tween.
            t->dead_ = true;
            if (t->onComplete_) {
                // Called from a local, so a callback that replaces onComplete_ does not destroy
                // the function being run.
                auto fn = std::move(t->onComplete_);
                fn();
            }
        }
    }
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const std::unique_ptr<Tween>& t) { return t->dead_; }),
                list_.end());
}

}  // namespace zk
