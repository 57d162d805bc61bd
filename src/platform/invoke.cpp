/*
 * Keeps delayed and repeating calls, each tied to an owner and a name, and runs the due ones once
 * per frame. Cancelling just marks a call dead; run() erases dead calls at its end, so the
 * pointers it holds stay valid while callbacks add or cancel others.
 */
#include "platform/invoke.h"

#include <algorithm>

#include "platform/time.h"

namespace zk {

namespace {
// Lets a call run on time when summed frame times fall just short of its due time.
constexpr double kTimeEpsilon = 1e-5;
}

void Invokes::add(Component* owner, std::string name, float delay, float repeatRate, std::function<void()> fn,
                  const Time& now) {
    // The current frame is recorded and run() needs a later one, so even a delay of 0 waits for
    // the next frame.
    auto c = std::make_unique<Call>(
        Call{owner, std::move(name), now.time + std::max(0.f, delay), repeatRate, now.frameCount, nextOrder_++, std::move(fn)});
    list_.push_back(std::move(c));
}

void Invokes::cancel(const Component* owner, std::string_view name) {
    for (auto& c : list_)
        if (c->owner == owner && c->name == name) c->dead = true;
}

void Invokes::cancelAll(const Component* owner) {
    for (auto& c : list_)
        if (c->owner == owner) c->dead = true;
}

bool Invokes::isInvoking(const Component* owner, std::string_view name) const {
    for (auto& c : list_)
        if (!c->dead && c->owner == owner && c->name == name) return true;
    return false;
}

bool Invokes::isInvoking(const Component* owner) const {
    for (auto& c : list_)
        if (!c->dead && c->owner == owner) return true;
    return false;
}

size_t Invokes::count() const {
    size_t n = 0;
    for (auto& c : list_) n += !c->dead;
    return n;
}

void Invokes::run(const Time& now) {
    // Pick the due calls first: a call may add or cancel others.
    std::vector<Call*> due;
    for (auto& c : list_)
        if (!c->dead && now.frameCount > c->setFrame && now.time + kTimeEpsilon >= c->due) due.push_back(c.get());
    // Earlier due times go first; equal ones run in the order they were added.
    std::sort(due.begin(), due.end(),
              [](const Call* a, const Call* b) { return a->due != b->due ? a->due < b->due : a->order < b->order; });
    // Calls may append to list_ while we run, so keep the callables alive by pointer.
    for (Call* c : due) {
        // A callback earlier in this pass may have cancelled it.
        if (c->dead) continue;
        if (c->repeatRate > 0) {
            c->due += c->repeatRate;
            // With rate 1, a call due at 5 but run at 7.5 would next be due at 6, so it moves to
            // 8.5.
            if (c->due < now.time) c->due = now.time + c->repeatRate;  // never a burst of catch-up calls
            c->setFrame = now.frameCount;
            auto fn = c->fn;
            fn();
        } else {
            // Marked before the call, so isInvoking() is already false inside it and the callback
            // can add the same name again.
            c->dead = true;
            auto fn = std::move(c->fn);
            fn();
        }
    }
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const std::unique_ptr<Call>& c) { return c->dead; }),
                list_.end());
}

}  // namespace zk
