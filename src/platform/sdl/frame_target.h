#pragma once
/// Where a frame is drawn: a multisampled colour and depth buffer the size of
/// the screen, resolved into a plain one that is shown and can be read back.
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
    /// Copies the resolved frame to the window's framebuffer (of that size).
    void present(int windowWidth, int windowHeight);
    /// The resolved frame: width x height RGBA bytes, the top row first.
    std::vector<uint8_t> read() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();

    int width_ = 0, height_ = 0, samples_ = 0;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    GLuint fbo_ = 0, color_ = 0;
};

}  // namespace zk
