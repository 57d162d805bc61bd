#pragma once
/// The screen the game draws on, in pixels. The window sets it when it opens
/// and on every resize; headless it stays at 1280x720 unless a test sets it.
#include "platform/engine.h"
#include "platform/math.h"

namespace zk {

class Screen : public EngineModule {
public:
    static constexpr int defaultWidth = 1280;
    static constexpr int defaultHeight = 720;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Sizes below one pixel are taken as one pixel.
    void setSize(int width, int height);
    /// Width over height.
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

private:
    int width_ = defaultWidth;
    int height_ = defaultHeight;
};

/// The running engine's screen; adds one (1280x720) the first time it is asked for.
Screen& screen();
/// Width and height of the running engine's screen in pixels; 1280x720 when no
/// engine runs or none has a screen yet. Never adds one, so renderers may call
/// it from inside the frame's module walk.
Vec2 screenSize();

}  // namespace zk
