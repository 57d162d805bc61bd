#pragma once
/// A list of callbacks a UI element calls (a button's on-click, a slider's
/// value change), bound by the scenes.
///
/// Copies of a template copy the callbacks as they are: a callback that
/// captured a template's object still points at the template's.
#include <functional>
#include <vector>

namespace zk {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    /// Calls every listener in the order added. Listeners added meanwhile
    /// are called from the next time on.
    void invoke(Args... args) const {
        const std::vector<Listener> now = listeners_;
        for (const auto& fn : now)
            if (fn) fn(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace zk
