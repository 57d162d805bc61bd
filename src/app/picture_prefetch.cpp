#include "app/picture_prefetch.h"

#include <utility>

namespace zarnok {

PicturePrefetch::PicturePrefetch(std::vector<std::string> names, int workers) : order_(std::move(names)) {
    for (const std::string& n : order_) entries_[n];
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

PicturePrefetch::~PicturePrefetch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    for (std::thread& t : workers_) t.join();
}

void PicturePrefetch::work() {
    for (;;) {
        std::string name;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            while (next_ < order_.size() && entries_[order_[next_]].state != State::Waiting) ++next_;
            if (stopping_ || next_ >= order_.size()) return;
            name = order_[next_++];
            entries_[name].state = State::Painting;
        }
        std::optional<art::Picture> painted = art::picture(name);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            Entry& e = entries_[name];
            e.picture = std::move(painted);
            e.state = State::Done;
            ++paintedAhead_;
        }
        done_.notify_all();
    }
}

std::optional<art::Picture> PicturePrefetch::take(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end() || it->second.state == State::Taken) {
        lock.unlock();
        return art::picture(name);  // not ours, or asked for again
    }
    Entry& e = it->second;
    if (e.state == State::Waiting) {
        e.state = State::Taken;  // the workers skip it
        lock.unlock();
        return art::picture(name);
    }
    done_.wait(lock, [&] { return e.state == State::Done; });
    e.state = State::Taken;
    return std::exchange(e.picture, std::nullopt);
}

size_t PicturePrefetch::heldBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const auto& [name, e] : entries_)
        if (e.picture) n += e.picture->rgba.size();
    return n;
}

int PicturePrefetch::paintedAhead() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paintedAhead_;
}

}  // namespace zarnok
