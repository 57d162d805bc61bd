#pragma once
/// Where a frame is drawn: a multisampled colour and depth buffer, resolved
/// into a plain one that is shown and can be read back. A target made by
/// beginScaled holds the plain buffer alone, with another target's frame
/// scaled up into it (the view drawn at a lower resolution, the UI over it).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/gl.h"

namespace zk {

class FrameTarget {
public:
    FrameTarget() = default;
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;
    ~FrameTarget();

    /// (Re)makes the buffers when the size or sample count changed; binds the multisampled one.
    bool begin(int width, int height, int samples);
    /// Resolves the samples into the plain buffer.
    void resolve();
    /// (Re)makes a plain buffer only (no samples, no depth) and binds it, with
    /// `from`'s resolved frame scaled up into it.
    bool beginScaled(int width, int height, const FrameTarget& from);
    /// The same plain buffer with nothing copied into it (all of it is drawn over).
    bool beginPlain(int width, int height);
    /// Copies the resolved frame to the window's framebuffer (of that size).
    void present(int windowWidth, int windowHeight);
    /// The resolved frame: width x height RGBA bytes, the top row first.
    std::vector<uint8_t> read() const;

    int width() const { return width_; }
    int height() const { return height_; }
    /// What the buffers take in the GL's memory: the samples' colour and depth, the plain colour.
    size_t memoryBytes() const;

private:
    bool make(int width, int height, int samples);
    void release();

    int width_ = 0, height_ = 0, samples_ = 0;  // samples 0: the plain buffer alone
    int requested_ = 0;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    GLuint fbo_ = 0, color_ = 0;
};

}  // namespace zk
