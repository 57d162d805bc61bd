#pragma once
/// Timed sequences as C++20 coroutines.
///
///   Routine player_turn() {
///       co_await waitSeconds(2.5f);     // game time
///       co_await waitRealSeconds(1);    // real time, runs at time scale 0
///       co_await nextFrame();
///       co_await waitUntil([&] { return ready; });
///       co_await other_routine();       // runs another sequence to its end
///   }
///   startRoutine(this, player_turn());  // runs at once up to its first wait
///
/// A sequence belongs to the component that starts it and ends when that
/// component's object becomes inactive or is destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zk {

class Component;
class GameObject;
struct Time;

/// What a suspended sequence waits for.
struct Wait {
    enum class Kind { Frame, GameSeconds, RealSeconds, Until } kind = Kind::Frame;
    long setFrame = 0;  // never resumes in the frame that set the wait
    double until = 0;   // clock value to reach
    std::function<bool()> condition;
};

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* root = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // co_await on a Routine runs it as a nested sequence. The hand-over
    // between parent and child goes through the sequence's runner, not a
    // symmetric transfer, which would need tail calls of the target (wasm).
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() noexcept {}

private:
    Handle handle_;
};

/// Suspends with a wait; set up by the helpers below.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter waitSeconds(float gameSeconds);
WaitAwaiter waitRealSeconds(float realSeconds);
WaitAwaiter nextFrame();
WaitAwaiter waitUntil(std::function<bool()> condition);

using RoutineId = uint64_t;

struct RoutineState {
    RoutineId id = 0;
    Component* owner = nullptr;
    GameObject* object = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // innermost sequence, the one to resume
    bool handOver = false;         // leaf changed without a wait: resume it at once
    Wait wait;
    bool running = false;
    bool cancelled = false;
    bool done = false;
};

/// Runs the timed sequences of one engine.
class Routines {
public:
    Routines() = default;
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;
    ~Routines();

    RoutineId start(Component* owner, Routine r, const Time& now);
    void stop(RoutineId id);
    void stopAll(const Component* owner);
    void stopAll(const GameObject* object);
    bool isRunning(RoutineId id) const;
    size_t count() const;
    /// Resumes every sequence whose wait is over.
    void resume(const Time& now);
    void clear();

private:
    void step(RoutineState& s);
    void sweep();
    std::vector<std::unique_ptr<RoutineState>> list_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // inside resume(): removal is deferred
};

}  // namespace zk
