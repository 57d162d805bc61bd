#pragma once
/// Delayed calls of a component's operation by name, on game time:
///   invoke(this, "enableClicking", 2.0f, [this] { enableClicking(); });
///   invokeRepeating(this, "pumpum", 1.0f, 0.5f, [this] { pumpum(); });
///   cancelInvoke(this, "enableClicking");
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zk {

class Component;
struct Time;

class Invokes {
public:
    void add(Component* owner, std::string name, float delay, float repeatRate, std::function<void()> fn,
             const Time& now);
    void cancel(const Component* owner, std::string_view name);
    void cancelAll(const Component* owner);
    bool isInvoking(const Component* owner, std::string_view name) const;
    bool isInvoking(const Component* owner) const;
    /// Runs every call that is due, in the order they fall due.
    void run(const Time& now);
    void clear() { list_.clear(); }
    size_t count() const;

private:
    struct Call {
        Component* owner;
        std::string name;
        double due;
        float repeatRate;  // <= 0: once
        long setFrame;
        uint64_t order;
        std::function<void()> fn;
        bool dead = false;
    };
    std::vector<std::unique_ptr<Call>> list_;
    uint64_t nextOrder_ = 0;
};

}  // namespace zk
