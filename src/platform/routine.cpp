/*
 * Runs coroutine sequences from a list of heap-held states, each with a root frame, the outermost
 * sequence, and a leaf frame, the one to resume. Awaiting does not resume another coroutine
 * directly: it stores a wait or a new leaf in the state, and step() loops until a wait is set or
 * the root ends. resume() steps the sequences whose wait is over. Ended and cancelled entries are
 * only marked; sweep() frees them once no step or resume is on the stack.
 */
#include "platform/routine.h"

#include <algorithm>
#include <exception>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/zk_assert.h"

namespace zk {

namespace {
// Waits measured in floats of game time may land a hair short of the target.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// The finished frame stays allocated, suspended at its end, until its owner destroys it: the
// awaited Routine object for a nested sequence, sweep() for a root.
void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (!p.root) return;
    if (p.continuation) {
        p.root->leaf = p.continuation;  // the parent goes on, in the same step
        p.root->handOver = true;
        return;
    }
    p.root->done = true;
}

void Routine::promise_type::unhandled_exception() { std::terminate(); }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The child shares its parent's state, so waits at any depth land in one place. This Routine keeps
// owning the child frame.
void Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    auto& child = handle_.promise();
    child.root = parent.promise().root;
    child.continuation = parent;
    if (!child.root) return;
    child.root->leaf = handle_;  // the child runs at once, in the same step
    child.root->handOver = true;
}

// Turns the duration in until into a clock value: waitSeconds(2.5f) at game time 10 gives until =
// 12.5.
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineState* root = h.promise().root;
    ZK_ASSERT(root && "a timed sequence must be started with startRoutine");
    const Time& t = currentTime();
    Wait w = std::move(wait);
    w.setFrame = t.frameCount;
    if (w.kind == Wait::Kind::GameSeconds) w.until += t.time;
    if (w.kind == Wait::Kind::RealSeconds) w.until += t.unscaledTime;
    root->wait = std::move(w);
    root->leaf = h;
}

WaitAwaiter waitSeconds(float s) { return {Wait{Wait::Kind::GameSeconds, 0, s, {}}}; }
WaitAwaiter waitRealSeconds(float s) { return {Wait{Wait::Kind::RealSeconds, 0, s, {}}}; }
WaitAwaiter nextFrame() { return {Wait{Wait::Kind::Frame, 0, 0, {}}}; }
WaitAwaiter waitUntil(std::function<bool()> c) { return {Wait{Wait::Kind::Until, 0, 0, std::move(c)}}; }

// The frame test comes first, so even waitSeconds(0) lasts until the next frame. With until =
// 12.5, a clock at 12.499995 already passes.
static bool waitIsOver(const Wait& w, const Time& t) {
    if (t.frameCount <= w.setFrame) return false;
    switch (w.kind) {
        case Wait::Kind::Frame: return true;
        case Wait::Kind::GameSeconds: return t.time + kTimeEpsilon >= w.until;
        case Wait::Kind::RealSeconds: return t.unscaledTime + kTimeEpsilon >= w.until;
        case Wait::Kind::Until: return !w.condition || w.condition();
    }
    return true;
}

Routines::~Routines() { clear(); }

// Returns 0 for an empty Routine; real ids begin at 1.
RoutineId Routines::start(Component* owner, Routine r, const Time&) {
    auto h = r.release();
    if (!h) return 0;
    auto s = std::make_unique<RoutineState>();
    s->id = nextId_++;
    s->owner = owner;
    s->object = owner ? owner->gameObject() : nullptr;
    s->root = h;
    s->leaf = h;
    // Must be set before the first step, because the awaiters reach the state through the promise.
    h.promise().root = s.get();
    RoutineState& ref = *s;
    list_.push_back(std::move(s));
    // Copied now, since sweep() may free the state when the sequence ended without waiting.
    RoutineId id = ref.id;
    // A sequence on an inactive object never runs (nothing would ever resume it).
    if (ref.object && !ref.object->activeInHierarchy()) ref.cancelled = true;
    else step(ref);
    if (depth_ == 0) sweep();
    return id;
}

void Routines::step(RoutineState& s) {
    // Keeps sweep() from freeing this state while its coroutine runs, even if the sequence stops
    // itself.
    ++depth_;
    s.running = true;
    // Each resume runs until a wait, or until a nested sequence starts or ends.
    do {
        s.handOver = false;
        s.leaf.resume();
    } while (s.handOver && !s.cancelled);
    s.running = false;
    --depth_;
    if (s.root.done()) s.done = true;
}

void Routines::resume(const Time& now) {
    ++depth_;
    // New sequences started meanwhile are appended and already ran to their first wait.
    for (size_t i = 0; i < list_.size(); ++i) {
        RoutineState& s = *list_[i];
        if (s.done || s.cancelled || s.running) continue;
        // Inactivity ends a sequence rather than pausing it; activating the object again does not
        // bring it back.
        if (s.object && !s.object->activeInHierarchy()) {
            s.cancelled = true;
            continue;
        }
        if (!waitIsOver(s.wait, now)) continue;
        step(s);
    }
    --depth_;
    sweep();
}

void Routines::sweep() {
    if (depth_ != 0) return;
    // Destroying a frame may run destructors that start or stop sequences: take them out first.
    std::vector<std::unique_ptr<RoutineState>> dead;
    auto it = std::stable_partition(list_.begin(), list_.end(),
                                    [](const std::unique_ptr<RoutineState>& s) { return !s->done && !s->cancelled; });
    for (auto d = it; d != list_.end(); ++d) dead.push_back(std::move(*d));
    list_.erase(it, list_.end());
    // Stops made by those destructors now only mark entries, which stay listed until a later
    // sweep.
    ++depth_;
    for (auto& d : dead) d->root.destroy();
    --depth_;
}

// A sequence that stops itself still runs on to its next suspension, and is not resumed after
// that.
void Routines::stop(RoutineId id) {
    for (auto& s : list_)
        if (s->id == id) s->cancelled = true;
    sweep();
}

void Routines::stopAll(const Component* owner) {
    for (auto& s : list_)
        if (s->owner == owner) s->cancelled = true;
    sweep();
}

void Routines::stopAll(const GameObject* object) {
    for (auto& s : list_)
        if (s->object == object) s->cancelled = true;
    sweep();
}

bool Routines::isRunning(RoutineId id) const {
    for (auto& s : list_)
        if (s->id == id) return !s->done && !s->cancelled;
    return false;
}

size_t Routines::count() const {
    size_t n = 0;
    for (auto& s : list_) n += !s->done && !s->cancelled;
    return n;
}

void Routines::clear() {
    for (auto& s : list_) s->cancelled = true;
    sweep();
}

}  // namespace zk
