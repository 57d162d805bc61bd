#include "app/run_report.h"

#include <cstdio>

#include "platform/audio_clips.h"
#include "platform/log.h"

namespace zarnok {

void logRunReport(const zk::GlRenderer& renderer, const PicturePrefetch* pictures) {
    char line[240];
    std::snprintf(line, sizeof line, "Frames drawn %ld, skipped %ld.", renderer.framesDrawn(), renderer.framesSkipped());
    zk::Log::write(line);
    const zk::RendererMemory m = renderer.memory();
    auto mb = [](size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
    // The sounds as the clip library holds them, their Ogg files (the sound device decodes its own copies).
    std::snprintf(line, sizeof line,
                  "Memory: render targets %.1f MB, atlas %.1f MB, textures %.1f MB, meshes %.1f MB, sounds %.1f MB, "
                  "pictures painted ahead and not used %.1f MB.",
                  mb(m.renderTargets), mb(m.atlas), mb(m.textures), mb(m.meshes), mb(zk::clips().bytes()),
                  mb(pictures ? pictures->heldBytes() : 0));
    zk::Log::write(line);
}

}  // namespace zarnok
