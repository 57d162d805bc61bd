#pragma once
/// The pointer: the mouse on desktop, the first finger on a touch screen.
/// Both are one pointer with one primary button.
///
/// Positions are in screen pixels with the origin at the BOTTOM-LEFT corner
/// of the screen, x to the right and y UP (a window backend that gets y down
/// from the system passes height - y). Cameras read the same pixels.
///
/// Backends and tests queue events; they take effect at the start of a frame,
/// before anything else runs, so a whole frame sees one pointer state. Each
/// frame applies at most one button change: a press and a release queued for
/// the same frame give buttonDown() in that frame and buttonUp() in the next.
#include <deque>

#include "platform/engine.h"
#include "platform/math.h"

namespace zk {

class Pointer : public EngineModule {
public:
    // --- the state this frame ---
    /// Where the pointer is, in pixels from the bottom-left corner.
    Vec2 position() const { return position_; }
    /// The primary button went down in this frame.
    bool buttonDown() const { return down_; }
    /// The primary button went up in this frame.
    bool buttonUp() const { return up_; }
    /// The primary button is held (from its down frame up to, not including, its up frame).
    bool isPressed() const { return pressed_; }

    // --- events, applied at the start of the next frame ---
    /// The button goes down at (x, y).
    void press(float x, float y);
    /// The button goes up at (x, y).
    void release(float x, float y);
    /// The pointer moves to (x, y) without a button change.
    void moveTo(float x, float y);
    /// Events still waiting for a frame.
    int queuedEvents() const { return static_cast<int>(queue_.size()); }

    void beginFrame(Engine&) override;

private:
    enum class Kind { Press, Release, Move };
    struct Event {
        Kind kind;
        Vec2 at;
    };

    std::deque<Event> queue_;
    Vec2 position_{0};
    bool down_ = false;
    bool up_ = false;
    bool pressed_ = false;
};

/// The running engine's pointer; adds one the first time it is asked for.
Pointer& pointer();

}  // namespace zk
