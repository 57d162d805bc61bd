#pragma once
// What a run of the desktop game cost, written to the log as it ends: the
// frames drawn and skipped, and what the renderer and the sounds hold in
// memory (bench/run reads both lines).
#include "app/picture_prefetch.h"
#include "platform/sdl/gl_renderer.h"

namespace zarnok {

void logRunReport(const zk::GlRenderer& renderer, const PicturePrefetch* pictures);

}  // namespace zarnok
