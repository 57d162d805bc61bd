#pragma once
// Paints the game's pictures on worker threads from the moment the app
// starts, while the window, the font and the first scene are made, so the
// first frame finds most of them ready. A picture asked for before a worker
// got to it is painted at once on the asking thread; each is painted once.
//
// Many wait long to be asked for (the winner's fireworks, the other scene's
// sprites): a painted sprite waits deflated, a tenth of its size or less, and
// is inflated when taken (well under a millisecond each). The large board
// texture, taken at once, waits as painted.
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "scenes/art/art.h"

namespace zarnok {

class PicturePrefetch {
public:
    /// Starts painting `names` in order on up to `workers` threads.
    PicturePrefetch(std::vector<std::string> names, int workers);
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;
    /// Waits for the running paintings; those not started are dropped.
    ~PicturePrefetch();

    /// The picture of this name: handed over (and forgotten here) once
    /// painted, painted now if no worker has begun it. None for an unknown name.
    std::optional<art::Picture> take(const std::string& name);

    /// How many were painted by the workers (tests and measurements).
    int paintedAhead() const;
    /// Bytes the pictures painted and not yet taken hold (deflated or not).
    size_t heldBytes() const;

private:
    enum class State { Waiting, Painting, Done, Taken };
    struct Entry {
        State state = State::Waiting;
        std::optional<art::Picture> picture;  // its pixels empty while deflated
        std::vector<uint8_t> deflated;
    };
    void work();

    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::vector<std::string> order_;
    size_t next_ = 0;
    std::map<std::string, Entry> entries_;
    bool stopping_ = false;
    int paintedAhead_ = 0;
    std::vector<std::thread> workers_;
};

}  // namespace zarnok
