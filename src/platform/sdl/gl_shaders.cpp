/*
 * Holds the GLSL text of the renderer's programs: surfaces, shadow depth, backdrop, glow, 3D text
 * and UI. The strings have no #version line, and some depend on macros put in front when they are
 * built: the surface shader on MODE and SHADOW_TAPS, which GlRenderer::init() supplies, and the UI
 * shader on KIND. Outputs are tied to the blending in use: additive surfaces, glows and the UI
 * give colour already multiplied by alpha, while glass, marks and 3D text do not. Attribute
 * locations must match the vertex arrays set up in the C++ code.
 */
#include "platform/sdl/gl_shaders.h"

namespace zk::shaders {

// The shadow lookup uses a point moved along the normal, while gl_Position uses the true one, so
// the offset never shifts the drawn shape. An offset of 0 turns this off.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    // Looked up a little off the surface, along its normal: no shadow acne.
    vLight = uLightViewProj * vec4(w.xyz + normalize(vNormal) * uNormalOffset, 1.0);
    gl_Position = uViewProj * w;
}
)";

// MODE picks the branch at compile time: 0 lit, 1 emission, 2 glass, 3 the flat looks. Points
// outside the shadow map count as fully lit. Normals are turned on back faces, so the far side of
// glass is lit properly. Glass gets denser to the rim: with a base alpha of 0.5 and no glint,
// alpha is 0.3 face on, and at the edge 0.3 + 0.8 is clamped to 1.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
layout(location = 0) out vec4 fragColor;
uniform vec4 uColor;
uniform int uMode;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowSoftness;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uEye;

// Six taps on two rings; each lookup is itself a 2x2 filtered comparison.
const vec2 kTaps[6] = vec2[6](
    vec2(0.35, 0.0), vec2(-0.18, 0.30), vec2(-0.18, -0.30),
    vec2(-0.95, 0.0), vec2(0.48, 0.82), vec2(0.48, -0.82));

float lightReaching() {
    if (uShadows == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS <= 1
    // The software profile: one lookup, still filtered over 2x2 texels.
    return texture(uShadowMap, vec3(p.xy, p.z - 0.0005));
#else
    float sum = 0.0;
    for (int i = 0; i < 6; ++i)
        sum += texture(uShadowMap, vec3(p.xy + kTaps[i] * uShadowSoftness, p.z - 0.0005));
    return sum / 6.0;
#endif
}

void main() {
    vec4 base = uColor;
    if (uHasTexture != 0) base *= texture(uTexture, vUv);
#if MODE >= 3
    // Additive light (premultiplied), or lit by itself and blended over what
    // lies behind (marks on the board).
    fragColor = uMode == 3 ? vec4(base.rgb * base.a, base.a) : base;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uEye - vWorld);
    float ndv = clamp(dot(n, v), 0.0, 1.0);
    float ndl = max(dot(n, uToLight), 0.0);
    float lit = lightReaching();
    vec3 h = normalize(uToLight + v);
    float nh = max(dot(n, h), 0.0);
#if MODE == 1
    // Lit by itself; a soft falloff to the rim and a highlight keep its form.
    vec3 c = base.rgb * (0.7 + 0.18 * ndv + 0.14 * ndl) + uLightColor * pow(nh, 48.0) * 0.25 * lit;
    fragColor = vec4(c, base.a);
#else
    float fresnel = pow(1.0 - ndv, 4.0);
    vec3 hemi = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
#if MODE == 2
    // Glass: clear where it faces the eye, bright at its rim and in the sun's highlight.
    float glint = pow(nh, 900.0) * 2.0 * lit;  // small: the die flies right under it
    vec3 c = base.rgb * (hemi + uLightColor * ndl * 0.35) + fresnel * vec3(0.92, 0.96, 1.0) + vec3(glint);
    float a = clamp(base.a * 0.6 + fresnel * 0.8 + glint, 0.0, 1.0);
    fragColor = vec4(c, a);
#else
    vec3 c = base.rgb * (hemi + uLightColor * ndl * lit) + uLightColor * pow(nh, 40.0) * 0.16 * lit
             + fresnel * uSkyColor * 0.10;
    fragColor = vec4(c, base.a);
#endif
#endif
#endif
}
)";

// Needs the position alone, though the mesh's vertex array holds normals and texture coordinates
// too.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPos, 1.0); }
)";

// Empty on purpose: the depth is written without it, and there is no colour to give.
const char* const kShadowFragment = R"(
void main() {}
)";

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), which covers the whole screen without
// a diagonal seam. With z equal to w the depth comes out as 1.0, the far plane.
const char* const kBackdropVertex = R"(
out vec2 vPos;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vPos = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient runs from uBottom to uTop, darkened towards the corners by at most 22%. The aspect
// widens x so that the darkening stays round on a wide screen.
const char* const kBackdropFragment = R"(
in vec2 vPos;
layout(location = 0) out vec4 fragColor;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uAspect;
void main() {
    vec3 c = mix(uBottom, uTop, smoothstep(-1.0, 1.0, vPos.y));
    vec2 q = vec2(vPos.x * uAspect, vPos.y) * 0.6;
    c *= 1.0 - 0.22 * smoothstep(0.35, 1.3, length(q));
    fragColor = vec4(c, 1.0);
}
)";

// The quad lies flat in the world at uCenter; vUv runs from -1 to 1 across it, so its length is
// the distance in radii.
const char* const kGlowVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform vec3 uCenter;
uniform float uRadius;
out vec2 vUv;
void main() {
    vUv = aPos.xz;
    gl_Position = uViewProj * vec4(uCenter + vec3(aPos.x, 0.0, aPos.z) * uRadius, 1.0);
}
)";

// Brightest at 0.72 of the radius, where ring and halo make 1.45 times uColor.a. The fade from
// 0.92 to 1 reaches zero before the quad's corners, at about 1.41, so the square never shows.
const char* const kGlowFragment = R"(
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
uniform vec4 uColor;
void main() {
    float d = length(vUv);
    float ring = exp(-pow((d - 0.72) / 0.13, 2.0));
    float halo = exp(-pow((d - 0.72) / 0.32, 2.0)) * 0.45;
    float a = (ring + halo) * (1.0 - smoothstep(0.92, 1.0, d)) * uColor.a;
    // Added light that also veils what lies below a little, so the colour
    // shows on the light board as well as on dark felt.
    fragColor = vec4(uColor.rgb * a, a * 0.55);
}
)";

// Letters lie in their object's own plane, z = 0.
const char* const kWorldTextVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform mat4 uMvp;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uMvp * vec4(aPos, 0.0, 1.0);
}
)";

// The font texture holds a distance, with the letter's edge at 0.5. fwidth keeps the edge about as
// soft on screen at different sizes, and the 0.004 floor stops smoothstep's two limits from
// meeting where d is flat.
const char* const kWorldTextFragment = R"(
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uFont;
uniform vec4 uColor;
void main() {
    float d = texture(uFont, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.004);
    float a = smoothstep(0.5 - w, 0.5 + w, d) * uColor.a;
    if (a <= 0.002) discard;
    fragColor = vec4(uColor.rgb, a);
}
)";

// Takes positions in screen pixels with (0, 0) at the lower left: on a 1280 x 720 screen, (640,
// 360) becomes (0, 0), the middle.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aKind;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vKind;
void main() {
    vUv = aUv;
    vColor = aColor;
    vKind = aKind;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// KIND 0 is a plain colour, 1 a sprite from the atlas, anything else text. The halo adds alpha
// without colour, which darkens what is behind: up to 0.35 around white letters, and none once the
// text's brightness is 0.35 or less.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vKind;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uAtlas;
uniform sampler2D uFont;
void main() {
    vec4 c = vColor;
#if KIND == 0
    fragColor = vec4(c.rgb * c.a, c.a);
#elif KIND == 1
    vec4 t = texture(uAtlas, vUv);  // premultiplied
    fragColor = vec4(t.rgb * c.rgb * c.a, t.a * c.a);
#else
    float d = texture(uFont, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.004);
    float a = smoothstep(0.5 - w, 0.5 + w, d) * c.a;
    // A faint dark halo keeps light text readable over the board.
    float light = smoothstep(0.35, 0.8, dot(c.rgb, vec3(0.3, 0.55, 0.15)));
    float halo = smoothstep(0.2, 0.5, d) * 0.35 * c.a * light;
    fragColor = vec4(c.rgb * a, a + halo * (1.0 - a));
#endif
}
)";

}  // namespace zk::shaders
