#pragma once
/// The keys the game is played with when there is no pointer: a keyboard's
/// (and, mapped onto the same keys, a game controller's buttons).
///
/// Backends and tests queue key changes; they take effect at the start of a
/// frame, as the pointer's do. A key that changes twice in one frame's queue
/// (a tap quicker than a frame) goes down in that frame and up in the next,
/// so every press is seen.
#include <array>
#include <deque>

#include "platform/engine.h"

namespace zk {

enum class Key { Enter, Space, Tab, BackTab, Left, Right, Up, Down, Escape };
inline constexpr int kKeyCount = 9;

class Keys : public EngineModule {
public:
    /// The key went down in this frame.
    bool wentDown(Key k) const { return down_[index(k)]; }
    /// The key went up in this frame.
    bool wentUp(Key k) const { return up_[index(k)]; }
    /// The key is held.
    bool isHeld(Key k) const { return held_[index(k)]; }
    /// Some key went down in this frame.
    bool anyWentDown() const;

    void press(Key k) { queue_.push_back({k, true}); }
    void release(Key k) { queue_.push_back({k, false}); }
    /// A press and its release.
    void tap(Key k) { press(k), release(k); }
    /// A key event as a window reads it: Tab and Shift+Tab let go together,
    /// since Shift may have been let go first.
    void event(Key k, bool down) {
        if (down) return press(k);
        if (k == Key::Tab || k == Key::BackTab) return release(Key::Tab), release(Key::BackTab);
        release(k);
    }
    int queuedEvents() const { return static_cast<int>(queue_.size()); }

    void beginFrame(Engine&) override;

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    struct Event {
        Key key;
        bool down;
    };
    std::deque<Event> queue_;
    std::array<bool, kKeyCount> down_{}, up_{}, held_{};
};

/// The running engine's keys; adds them the first time they are asked for.
Keys& keys();

}  // namespace zk
