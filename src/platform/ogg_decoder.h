#pragma once
/// Pull decoding of an Ogg Vorbis sound held in memory (stb_vorbis): the
/// music is kept as its file, a few tens of kilobytes, and decoded a little
/// ahead of where it plays instead of all at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct stb_vorbis;

namespace zk {

class OggDecoder {
public:
    /// Null when the bytes are no Ogg Vorbis sound.
    static std::unique_ptr<OggDecoder> open(std::shared_ptr<const std::vector<uint8_t>> file);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    int channels() const { return channels_; }
    int sampleRate() const { return rate_; }
    /// The sound's length in frames (a frame: one sample of each channel).
    size_t frames() const { return frames_; }
    /// A loop point is marked in the file (LOOPSTART): the sound is made to repeat.
    bool marksLoop() const;

    /// Decodes up to `count` frames (interleaved) into `out` from the current
    /// place; with `loop` the end joins the start again without a gap, so
    /// `count` frames always come. Returns the frames written.
    size_t read(int16_t* out, size_t count, bool loop);
    /// Moves to `frame` (past the end: the end). False when the file fails.
    bool seek(size_t frame);
    /// The frame the next read starts at.
    size_t position() const { return at_; }

private:
    OggDecoder() = default;
    std::shared_ptr<const std::vector<uint8_t>> file_;  // stb_vorbis reads it in place
    stb_vorbis* vorbis_ = nullptr;
    int channels_ = 0;
    int rate_ = 0;
    size_t frames_ = 0;
    size_t at_ = 0;
};

}  // namespace zk
