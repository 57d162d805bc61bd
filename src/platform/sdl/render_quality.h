#pragma once
/// How much the renderer spends on a frame. A GL that draws in software (no
/// GPU driver: Mesa's llvmpipe or softpipe, SwiftShader) gets a cheaper
/// profile: the 3D view at a lower internal resolution, scaled up, with the
/// UI drawn sharp at full resolution over it, and a single shadow lookup.
#include <string>

namespace zk {

enum class RenderQuality {
    Auto,      ///< chosen from the GL's renderer string
    Full,      ///< the view at the screen's resolution, soft shadows
    Software,  ///< the cheap profile for software rasterisers
};

/// The settings one profile draws with.
struct QualityProfile {
    RenderQuality quality = RenderQuality::Full;
    float sceneScale = 1.f;  ///< the 3D view's internal resolution per screen pixel
    int minViewHeight = 360; ///< ... but never fewer rows than this (a small window stays sharp)
    int shadowTaps = 6;      ///< lookups of the shadow map per pixel (each a 2x2 filtered test)
    int maxShadowMapSize = 8192;
    int maxTextureSize = 0;  ///< a material texture's largest side kept (0: as painted)
};

/// The view's resolution per screen pixel on a screen `height` pixels high (at most 1).
float viewScale(const QualityProfile& p, int height);

/// True for GL_RENDERER strings of rasterisers that run on the CPU.
bool isSoftwareRenderer(const std::string& glRenderer);
/// The profile for a renderer string; `forced` other than Auto wins.
QualityProfile chooseQuality(const std::string& glRenderer, RenderQuality forced);
/// "auto", "full", "software" -> the quality; false for anything else.
bool parseQuality(const std::string& text, RenderQuality& out);
const char* qualityName(RenderQuality q);

}  // namespace zk
