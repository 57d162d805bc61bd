#pragma once
/// A long sound played on OpenAL from its encoded file: a queue of short
/// buffers decoded a little ahead of the place heard and topped up every
/// frame, so the music takes a few hundred kilobytes instead of megabytes.
/// A loop joins its end to its start in the decoder, sample for sample, so
/// it repeats as seamlessly as a whole buffer looped by OpenAL.
///
/// The caller makes the OpenAL context current and owns the source; the
/// source plays the stream's buffers only between `start` and `detach`.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio_source.h"
#include "platform/ogg_decoder.h"

namespace zk {

class OpenAlStream {
public:
    /// Buffers queued at once and each one's length: 3 s decoded ahead, so a
    /// frame that stalls for up to that long (a scene loading) is never heard.
    static constexpr int kBuffers = 12;
    static constexpr float kBufferSeconds = 0.25f;

    /// Null when the clip's file does not decode or OpenAL has no buffers left.
    static std::unique_ptr<OpenAlStream> open(const AudioClip& clip);
    /// Deletes the buffers: `detach` the source first.
    ~OpenAlStream();
    OpenAlStream(const OpenAlStream&) = delete;
    OpenAlStream& operator=(const OpenAlStream&) = delete;

    /// Stops `source` and queues the clip on it from `seconds` in (it is not
    /// played yet): a loop wraps around, a place past the end of a sound that
    /// does not loop queues nothing.
    void start(unsigned source, float seconds, bool loop);
    /// Takes back the buffers the source has played and queues what follows.
    void topUp(unsigned source);
    /// Stops the source and takes all the buffers off it.
    void detach(unsigned source);

    /// Where in the clip the source is, in seconds.
    float position(unsigned source) const;
    /// The rest of a sound that does not loop is all queued.
    bool ended() const { return ended_; }
    bool loops() const { return loop_; }

private:
    OpenAlStream() = default;
    bool fill(unsigned buffer);

    std::unique_ptr<OggDecoder> decoder_;
    int format_ = 0;
    size_t bufferFrames_ = 0;
    std::vector<unsigned> free_;
    std::deque<size_t> queuedFrom_;  // the clip's frame each queued buffer starts at, oldest first
    std::vector<int16_t> scratch_;
    bool loop_ = false;
    bool ended_ = false;
};

}  // namespace zk
