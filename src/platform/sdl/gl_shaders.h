#pragma once
/// The renderer's GLSL sources, in the subset GLSL 3.30 core and GLSL ES 3.00
/// share (GlProgram puts the version line in front).
namespace zk::shaders {

/// Lit surfaces, glass, emission and additive meshes. Built once per look
/// (MODE: 0 lit, 1 emission, 2 glass, 3 either flat look, chosen by uMode)
/// with SHADOW_TAPS lookups: a software GL runs both sides of every branch.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
/// Depth only, from the key light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The backdrop behind everything: a soft vertical gradient with a vignette.
extern const char* const kBackdropVertex;
extern const char* const kBackdropFragment;
/// The selection glow: an additive ring on the ground.
extern const char* const kGlowVertex;
extern const char* const kGlowFragment;
/// Text in the world (signed-distance glyphs).
extern const char* const kWorldTextVertex;
extern const char* const kWorldTextFragment;
/// The UI: solid quads, sprites and text in pixels over the view, one program
/// per KIND (0 solid, 1 sprite, 2 text).
extern const char* const kUiVertex;
extern const char* const kUiFragment;

/// The surface program's looks (MODE, and uMode in the flat one).
enum SurfaceMode { kModeLit = 0, kModeEmission = 1, kModeGlass = 2, kModeAdditive = 3, kModeDecal = 4 };

}  // namespace zk::shaders
