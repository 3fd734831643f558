#pragma once
// Sources of the renderer's shaders; renderer-internal.
namespace zq::shaders {

// Meshes, ribbons (lines, trails) and billboards (particles) with the lit, unlit and emissive shading, compiled
// once per combination (MODE 0 mesh, 1 ribbon, 2 billboard; SHADING 0 lit, 1 unlit, 2 emissive) so that the
// software renderer runs no code a draw does not need. Writes the colour to attachment 0 and what glows to 1.
// INSTANCED meshes read their model, normal matrix, colour, emission and glow per instance (attributes 5 to 13)
// instead of from uniforms.
inline const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aExpand;
#if INSTANCED
layout(location = 5) in vec4 aModel0;
layout(location = 6) in vec4 aModel1;
layout(location = 7) in vec4 aModel2;
layout(location = 8) in vec4 aModel3;
layout(location = 9) in vec3 aNormalMatrix0;
layout(location = 10) in vec3 aNormalMatrix1;
layout(location = 11) in vec3 aNormalMatrix2;
layout(location = 12) in vec4 aTint;
layout(location = 13) in vec4 aEmissionGlow;
flat out vec4 vTint;
flat out vec4 vEmissionGlow;
#define MODEL mat4(aModel0, aModel1, aModel2, aModel3)
#define NORMAL_MATRIX mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2)
#else
uniform mat4 uModel;
#define MODEL uModel
#define NORMAL_MATRIX uNormalMatrix
#endif
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uMainTexST;
#if MODE == 0 && SHADING == 0
#if !INSTANCED
uniform mat3 uNormalMatrix;
#endif
out vec3 vNormal;
#endif
#if MODE != 0
uniform bool uPixelWidth;   // aExpand in pixels
uniform bool uOrtho;
uniform float uPixelWorld;  // world size of a pixel: at distance 1 (perspective) or anywhere (orthographic)
uniform vec3 uCameraPosition;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraForward;
#endif
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vec3 world = (MODEL * vec4(aPosition, 1.0)).xyz;
#if MODE != 0
    float scale = 1.0;
    if (uPixelWidth) scale = uOrtho ? uPixelWorld : uPixelWorld * max(dot(world - uCameraPosition, uCameraForward), 0.0);
#endif
#if MODE == 1
    vec3 along = mat3(MODEL) * aNormal;
    vec3 toCamera = uOrtho ? -uCameraForward : uCameraPosition - world;
    vec3 side = cross(along, toCamera);
    float len = length(side);
    side = len > 1e-6 ? side / len : uCameraRight;
    world += side * aExpand.x * scale;
#elif MODE == 2
    world += (uCameraRight * aExpand.x + uCameraUp * aExpand.y) * scale;
#endif
#if MODE == 0 && SHADING == 0
    vNormal = NORMAL_MATRIX * aNormal;
#endif
#if INSTANCED
    vTint = aTint;
    vEmissionGlow = aEmissionGlow;
#endif
    vec4 view = uView * vec4(world, 1.0);
    vDistance = length(view.xyz);
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    gl_Position = uProjection * view;
}
)";

inline const char* const kSceneFragment = R"(
#if INSTANCED
flat in vec4 vTint;
flat in vec4 vEmissionGlow;
#define COLOR vTint
#define EMISSION vEmissionGlow.rgb
#define GLOW vEmissionGlow.a
#else
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uGlow;
#define COLOR uColor
#define EMISSION uEmission
#define GLOW uGlow
#endif
#if MODE == 0 && SHADING == 0
in vec3 vNormal;
uniform vec3 uAmbient;
uniform vec3 uLight;
uniform vec3 uLightDirection;
#endif
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform float uCutoff;
uniform bool uAdditive;
uniform sampler2D uMainTex;
uniform bool uAlphaOnly;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
layout(location = 0) out vec4 outColor;
layout(location = 1) out vec4 outGlow;
void main() {
    vec4 t = texture(uMainTex, vUv);
    if (uAlphaOnly) t = vec4(1.0, 1.0, 1.0, t.r);
    vec4 base = COLOR * t * vColor;
    if (uCutoff > 0.0 && base.a < uCutoff) discard;
    vec3 rgb = base.rgb;
#if MODE == 0 && SHADING == 0
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float k = dot(n, uLightDirection) * 0.5 + 0.5;
    rgb = rgb * mix(uAmbient, uLight, k) + EMISSION;
    vec3 glow = rgb * GLOW + EMISSION;
#elif SHADING == 2
    vec3 glow = rgb * max(GLOW, 0.0);
#else
    vec3 glow = rgb * GLOW;
#endif
    if (uFog) {
        float f = clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        rgb = uAdditive ? rgb * (1.0 - f) : mix(rgb, uFogColor, f);
        glow *= 1.0 - f;
    }
    outColor = vec4(rgb, base.a);
    outGlow = vec4(glow, base.a);
}
)";

// A triangle covering the viewport; no vertex buffer.
inline const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A Gaussian in both directions at once (the glow's buffers are small, so one pass beats two): taps at the
// centre and at pairs merged into single linear fetches, the same along x and y.
inline const char* const kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;        // of the level being made
uniform int uTaps;          // positions per axis
uniform float uOffsets[9];
uniform float uWeights[9];
out vec4 outColor;
void main() {
    vec3 sum = vec3(0.0);
    for (int j = 0; j < uTaps; ++j) {
        vec3 row = vec3(0.0);
        for (int i = 0; i < uTaps; ++i)
            row += texture(uSource, vUv + uTexel * vec2(uOffsets[i], uOffsets[j])).rgb * uWeights[i];
        sum += row * uWeights[j];
    }
    outColor = vec4(sum, 1.0);
}
)";

// A quarter-size copy: four bilinear taps average each 4x4 block, so thin glowing lines are not skipped.
inline const char* const kDownsampleFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel; // of the source
out vec4 outColor;
void main() {
    vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb +
             texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    outColor = vec4(c * 0.25, 1.0);
}
)";

// The three glow levels weighted into one, at the size of the first.
inline const char* const kCombineFragment = R"(
in vec2 vUv;
uniform sampler2D uGlow0;
uniform sampler2D uGlow1;
uniform sampler2D uGlow2;
uniform vec3 uGlowWeights;
out vec4 outColor;
void main() {
    vec3 c = texture(uGlow0, vUv).rgb * uGlowWeights.x + texture(uGlow1, vUv).rgb * uGlowWeights.y +
             texture(uGlow2, vUv).rgb * uGlowWeights.z;
    outColor = vec4(c, 1.0);
}
)";

// SMOOTH: the scene was drawn with one sample a pixel, and its edges are smoothed here. Where a pixel's brightness
// stands out from its four neighbours (a step of a staircase, a thin line), it takes in up to half of the
// neighbour across the edge, by one bilinear fetch between the two; flat areas and gentle gradients stay as drawn.
// The pixel and its neighbours are read whole (texelFetch), without filtering: the window's pixels are the scene's.
inline const char* const kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uGlow;
uniform float uGlowWeight;
#if SMOOTH
uniform vec2 uTexel; // of the scene
float luma(vec4 c) {
    return dot(c.rgb, vec3(0.299, 0.587, 0.114));
}
vec4 smoothedScene() {
    ivec2 p = ivec2(gl_FragCoord.xy), last = textureSize(uScene, 0) - 1;
    vec4 m = texelFetch(uScene, p, 0);
    float n = luma(texelFetch(uScene, ivec2(p.x, min(p.y + 1, last.y)), 0));
    float s = luma(texelFetch(uScene, ivec2(p.x, max(p.y - 1, 0)), 0));
    float e = luma(texelFetch(uScene, ivec2(min(p.x + 1, last.x), p.y), 0));
    float w = luma(texelFetch(uScene, ivec2(max(p.x - 1, 0), p.y), 0));
    float c = luma(m);
    float lo = min(c, min(min(n, s), min(e, w))), hi = max(c, max(max(n, s), max(e, w)));
    float range = hi - lo;
    if (range < max(0.04, hi * 0.125)) return m;
    // Brightness changing more from top to bottom than from side to side: the edge runs sideways.
    bool sideways = abs(n + s - 2.0 * c) >= abs(e + w - 2.0 * c);
    float a = sideways ? n : e, b = sideways ? s : w;
    float toward = abs(a - c) >= abs(b - c) ? 1.0 : -1.0;
    float k = clamp(abs((n + s + e + w) * 0.25 - c) / range, 0.0, 1.0);
    k = k * k * (3.0 - 2.0 * k);
    vec2 across = sideways ? vec2(0.0, uTexel.y) : vec2(uTexel.x, 0.0);
    return texture(uScene, vUv + across * toward * k * 0.5);
}
#endif
out vec4 outColor;
void main() {
#if SMOOTH
    vec4 scene = smoothedScene();
#else
    vec4 scene = texture(uScene, vUv);
#endif
    outColor = vec4(min(scene.rgb + texture(uGlow, vUv).rgb * uGlowWeight, vec3(1.0)), scene.a);
}
)";

} // namespace zq::shaders
