/*
 * Manages offscreen framebuffers: an optional multisampled one with depth for drawing, and a plain
 * colour one for showing and reading back. A multisampled frame goes through begin, the caller's
 * drawing, resolve, then present or read; the plain routes draw straight into the second buffer.
 * Storage is reused until the size or sample setting changes. The GL context that made the buffers
 * must be current whenever they are used or freed, including at destruction.
 */
#include "platform/sdl/frame_target.h"

#include <algorithm>
#include <cstring>

namespace zk {

FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
    if (msColor_) glDeleteRenderbuffers(1, &msColor_);
    if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    // Zeroed names make a second release harmless, and the zeroed size makes the next begin build
    // again.
    msColor_ = msDepth_ = color_ = msFbo_ = fbo_ = 0;
    width_ = height_ = 0;
}

bool FrameTarget::make(int width, int height, int samples) {
    release();
    width_ = width;
    height_ = height;
    // requested_ keeps the count asked for, samples_ the count in use. Asking for 8 where the
    // limit is 4 leaves 8 and 4; begin compares the 8, since comparing the 4 would rebuild the
    // buffers every frame.
    samples_ = requested_ = samples;
    bool msOk = true;
    if (samples > 0) {
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // The inner max keeps the upper bound at 1 or more, as std::clamp needs bounds in order.
        samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &msDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        // Depth uses the same sample count as colour; a framebuffer with mixed counts is
        // incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
        // The check covers the framebuffer bound now, so it has to come before fbo_ is bound.
        msOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    // The same colour format as the multisampled buffer, which GLES 3.0 demands for a resolving
    // blit.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!msOk || !ok) {
        release();
        return false;
    }
    return true;
}

bool FrameTarget::begin(int width, int height, int samples) {
    // Zero means "plain buffer only" to make, so begin asks for at least one sample.
    samples = std::max(samples, 1);
    if ((width != width_ || height != height_ || samples != requested_ || !msFbo_) && !make(width, height, samples))
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glViewport(0, 0, width_, height_);
    return true;
}

// Source and destination rectangles are equal because a multisampled blit cannot scale. Depth is
// not copied, and the window's framebuffer is bound on return.
void FrameTarget::resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool FrameTarget::beginPlain(int width, int height) {
    // A nonzero samples_ means the target was last built by begin; it is then rebuilt without the
    // multisampled pair.
    if ((width != width_ || height != height_ || samples_ != 0 || !fbo_) && !make(width, height, 0)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    return true;
}

// Reads from's plain buffer, so from must be a different target and already resolved. A 640x360
// frame put into 1280x720 is doubled each way with linear filtering.
bool FrameTarget::beginScaled(int width, int height, const FrameTarget& from) {
    if (!beginPlain(width, height)) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, from.width_, from.height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Binds both the read and draw points here; the blit had left reading on the other target.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

size_t FrameTarget::memoryBytes() const {
    const size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // Each sample counts 4 bytes of colour and 4 of depth. At 1920x1080 with 4 samples that is
    // 8,294,400 + 66,355,200 bytes.
    return pixels * 4 + (msFbo_ ? pixels * static_cast<size_t>(samples_) * 8 : 0);
}

void FrameTarget::present(int windowWidth, int windowHeight) {
    if (!fbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; filtering is needed only when the picture is stretched.
    const GLenum filter = windowWidth == width_ && windowHeight == height_ ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> FrameTarget::read() const {
    // A target without buffers has size zero, so the result is empty.
    std::vector<uint8_t> px(static_cast<size_t>(width_) * height_ * 4);
    if (!fbo_) return px;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom up; pictures run top down.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends inward; with 5 rows, 0 and 4 then 1 and 3 change places, and row 2
    // stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = px.data() + static_cast<size_t>(y) * row;
        uint8_t* b = px.data() + static_cast<size_t>(height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return px;
}

}  // namespace zk
