/*
 * Paints a fixed list of pictures on worker threads and hands each one over on request. Each name
 * has an entry whose state moves from Waiting through Painting to Done, or straight to Taken when
 * take() gets there before a worker. mutex_ guards the entries, the cursor and the counter, while
 * painting, deflating and inflating run outside it so that threads don't hold each other up.
 */
#include "app/picture_prefetch.h"

#include <zlib.h>

#include <utility>

namespace zarnok {

namespace {

/// Pictures up to this size wait deflated; the board texture (4 MB) is taken first anyway.
constexpr size_t kDeflateUpTo = size_t{1} << 20;

/// The picture's pixels deflated (zlib's fastest level), or nothing when that would not halve them.
std::vector<uint8_t> deflated(const art::Picture& p) {
    if (p.rgba.empty() || p.rgba.size() > kDeflateUpTo) return {};
    uLongf size = compressBound(static_cast<uLong>(p.rgba.size()));
    std::vector<uint8_t> out(size);
    // compress2 rewrites size to the packed length. A 256x256 picture has 262,144 bytes of pixels,
    // so it stays packed only at 131,072 bytes or fewer.
    if (compress2(out.data(), &size, p.rgba.data(), static_cast<uLong>(p.rgba.size()), 1) != Z_OK ||
        size > p.rgba.size() / 2)
        return {};
    out.resize(size);
    out.shrink_to_fit();
    return out;
}

/// Gives a picture that waited deflated its pixels back.
void inflateInto(art::Picture& p, const std::vector<uint8_t>& packed) {
    p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
    uLongf size = static_cast<uLongf>(p.rgba.size());
    // What this process deflated inflates; a failure would be a fault in zlib itself.
    if (uncompress(p.rgba.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        size != p.rgba.size())
        p.rgba.clear();
}

}  // namespace

PicturePrefetch::PicturePrefetch(std::vector<std::string> names, int workers) : order_(std::move(names)) {
    // Every entry exists before the first worker starts, so the workers' lookups by these names
    // add nothing to the map.
    for (const std::string& n : order_) entries_[n];
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

PicturePrefetch::~PicturePrefetch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Workers look at this only between pictures, so the joins below last until each has
        // finished the one it is on.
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
        std::vector<uint8_t> packed = painted ? deflated(*painted) : std::vector<uint8_t>{};
        // Swapping with an empty vector gives the memory back, which clear() would not; width and
        // height stay, for inflateInto to size the buffer again.
        if (!packed.empty()) std::vector<uint8_t>().swap(painted->rgba);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            Entry& e = entries_[name];
            e.picture = std::move(painted);
            e.deflated = std::move(packed);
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
    // The wait releases the mutex, yet e stays valid: map entries don't move and none is erased.
    done_.wait(lock, [&] { return e.state == State::Done; });
    e.state = State::Taken;
    std::optional<art::Picture> p = std::exchange(e.picture, std::nullopt);
    const std::vector<uint8_t> packed = std::exchange(e.deflated, {});
    lock.unlock();
    if (p && !packed.empty()) inflateInto(*p, packed);
    return p;
}

size_t PicturePrefetch::heldBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const auto& [name, e] : entries_)
        if (e.picture) n += e.picture->rgba.size() + e.deflated.size();
    return n;
}

int PicturePrefetch::paintedAhead() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paintedAhead_;
}

}  // namespace zarnok
