#include "platform/sdl/render_quality.h"

#include <algorithm>
#include <cctype>

namespace zk {

namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// The larger of the two limits wins, capped at 1. With a scale of 0.5 and 360 rows, a height of
// 1080 gives 0.5, 600 gives 0.6 and 300 gives 1.
float viewScale(const QualityProfile& p, int height) {
    if (p.sceneScale >= 1.f || height <= 0) return 1.f;
    return std::min(1.f, std::max(p.sceneScale, static_cast<float>(p.minViewHeight) / static_cast<float>(height)));
}

// The names searched for must stay in lower case, as the string is lowered first.
bool isSoftwareRenderer(const std::string& glRenderer) {
    const std::string r = lower(glRenderer);
    for (const char* name : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

QualityProfile chooseQuality(const std::string& glRenderer, RenderQuality forced) {
    RenderQuality q = forced;
    if (q == RenderQuality::Auto) q = isSoftwareRenderer(glRenderer) ? RenderQuality::Software : RenderQuality::Full;
    QualityProfile p;
    p.quality = q;
    if (q == RenderQuality::Software) {
        // Every pixel costs CPU time: fewer of them in the view, one filtered
        // shadow lookup each, and a smaller map to redraw when a pawn moves.
        p.sceneScale = 0.5f;
        p.shadowTaps = 1;
        p.maxShadowMapSize = 1024;
        // The view, drawn at half size, samples a 1024 board from its 512 level.
        p.maxTextureSize = 512;
    }
    return p;
}

// Compares with qualityName, so both directions share one spelling. Case counts, and out is left
// alone on failure.
bool parseQuality(const std::string& text, RenderQuality& out) {
    for (RenderQuality q : {RenderQuality::Auto, RenderQuality::Full, RenderQuality::Software})
        if (text == qualityName(q)) {
            out = q;
            return true;
        }
    return false;
}

const char* qualityName(RenderQuality q) {
    switch (q) {
    case RenderQuality::Full: return "full";
    case RenderQuality::Software: return "software";
    default: return "auto";
    }
}

}  // namespace zk
