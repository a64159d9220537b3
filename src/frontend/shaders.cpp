/*
 * Holds the GLSL bodies as string constants, one vertex and one fragment stage for each kind of
 * drawing: lit meshes, water, sky, UI and effects. Two macros carry the text that vertex shaders
 * share, and adjacent literals join them to the raw strings at compile time. Colour is worked out
 * mostly per vertex and interpolated, so the fragment stages have little left to do. Each pair is
 * tied together by the names and types of its `out` and `in` variables, and the renderer's
 * attribute layouts by the location numbers, so either side must change together with the other.
 */
#include "frontend/shaders.h"

namespace frontend::shaders {

// The fog factor at a distance, for every vertex shader that fogs.
#define SKYHOP_FOG_AMOUNT                                                            \
  "uniform vec4 uFog;  // start, 1 / (end − start), density, mode (0 off, 1 linear, 2 exp)\n" \
  "float FogAmount(float d) {\n"                                                     \
  "  if (uFog.w < 0.5) return 0.0;\n"                                                \
  "  if (uFog.w < 1.5) return clamp((d - uFog.x) * uFog.y, 0.0, 1.0);\n"             \
  "  return 1.0 - exp(-uFog.z * d);\n"                                               \
  "}\n"

// Shared by the lit and water vertex shaders: the instance's world matrix and the fog factor.
#define SKYHOP_VERTEX_COMMON                                                         \
  "layout(location = 0) in vec3 aPosition;\n"                                        \
  "layout(location = 1) in vec4 aNormal;\n"                                          \
  "layout(location = 2) in vec4 aColor;\n"                                           \
  "layout(location = 3) in vec2 aUv;\n"                                              \
  "layout(location = 4) in vec4 aRow0;\n"                                            \
  "layout(location = 5) in vec4 aRow1;\n"                                            \
  "layout(location = 6) in vec4 aRow2;\n"                                            \
  "layout(location = 7) in vec4 aNormalScale;\n"                                     \
  "layout(location = 8) in vec4 aUvOffset;\n"                                        \
  "uniform mat4 uWorldToClip;\n"                                                     \
  "uniform vec3 uCameraPosition;\n"                                                  \
  SKYHOP_FOG_AMOUNT                                                                  \
  "vec3 WorldPosition() {\n"                                                         \
  "  vec4 p = vec4(aPosition, 1.0);\n"                                               \
  "  return vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));\n"                    \
  "}\n"

// Multiplying the normal from the left by a matrix whose columns are the instance's rows gives one
// dot product per row, the same rotation and scale that WorldPosition applies. aNormalScale
// corrects for uneven scaling beforehand. The ambient factor runs from 1.0 for a face turned up,
// through 0.78 for a wall, to 0.56 for one turned down. With TEXTURED the fog cannot be mixed in
// yet, because the texture is still to be multiplied in, so the light already dimmed by 1 − fog
// and the fog amount travel separately.
const char* const kLitVertex = SKYHOP_VERTEX_COMMON R"(
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;      // colour × intensity
uniform vec3 uAmbient;
uniform vec3 uFogColor;
#ifdef TEXTURED
out vec4 vTint;  // lit colour × (1 − fog), fog
out vec2 vUv;
#else
out vec3 vColor;  // lit and fogged: the fragment shader only writes it
#endif
void main() {
  vec3 world = WorldPosition();
  mat3 rowsAsColumns = mat3(aRow0.xyz, aRow1.xyz, aRow2.xyz);
  vec3 n = normalize((aNormal.xyz * aNormalScale.xyz) * rowsAsColumns);
  float sun = max(dot(n, uSunDirection), 0.0);
  // Sky light from above is a little brighter than light bounced from the ground.
  vec3 lit = aColor.rgb * (uAmbient * (0.78 + 0.22 * n.y) + uSunColor * sun);
  float fog = FogAmount(length(world - uCameraPosition));
#ifdef TEXTURED
  vTint = vec4(lit * (1.0 - fog), fog);
  vUv = aUv + aUvOffset.xy;
#else
  vColor = mix(lit, uFogColor, fog);
#endif
  gl_Position = uWorldToClip * vec4(world, 1.0);
}
)";

const char* const kLitFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Finishes the sum kLitVertex began: texture × lit × (1 − fog) + fog colour × fog. The texture
// therefore never tints the fog, and at fog 1 only the fog colour is left.
const char* const kTexturedFragment = R"(
uniform vec3 uFogColor;
uniform sampler2D uTexture;
in vec4 vTint;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTexture, vUv).rgb * vTint.rgb + uFogColor * vTint.a, 1.0); }
)";

// The swell factor is 1 up to 300 m, 0.5 at 500 m and 0 from 700 m on, and it scales height,
// normal and grey together so that the waves flatten without a seam. vToEye is taken after the
// height is added, so it belongs to the moved surface. The last mix adds only the difference
// between the facet's mirroring and the level sea's; it may be negative, which moves the colour
// away from the horizon's. Its 0.62 must match the one in kWaterFragment, which adds the level
// part.
const char* const kWaterVertex = SKYHOP_VERTEX_COMMON R"(
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSkyHorizon;
out vec3 vToEye;
out vec3 vColor;
out float vFog;
// (1 − x)^4: how much of the sky a surface mirrors when seen at cos x from its normal.
float Mirror(float x) {
  float f = 1.0 - max(x, 0.0);
  f *= f;
  return f * f;
}
void main() {
  vec3 world = WorldPosition();
  // The swell near the camera: a wave's height (aUv.x, metres), its facet's normal and a grey
  // (aUv.y), eased away from 300 m to 700 m from the camera; the flat far sea has none.
  float swell = clamp((700.0 - length(uCameraPosition - world)) * (1.0 / 400.0), 0.0, 1.0);
  world.y += aUv.x * swell;
  mat3 rowsAsColumns = mat3(aRow0.xyz, aRow1.xyz, aRow2.xyz);
  vec3 n = normalize(mix(vec3(0.0, 1.0, 0.0), normalize((aNormal.xyz * aNormalScale.xyz) * rowsAsColumns), swell));
  vToEye = uCameraPosition - world;
  vFog = FogAmount(length(vToEye));
  vec3 c = aColor.rgb * (uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0) * 0.8) + vec3(aUv.y * swell);
  // A facet turned from the eye mirrors more of the sky than the level sea the fragment shader
  // assumes, one turned toward it less.
  vec3 v = normalize(vToEye);
  vColor = mix(c, uSkyHorizon, 0.62 * (Mirror(dot(v, n)) - Mirror(v.y)));
  gl_Position = uWorldToClip * vec4(world, 1.0);
}
)";

// vToEye is normalised here because interpolation between vertices does not keep its length. Two
// squarings make the fourth power: looking down at v.y 0.5, f is 0.0625 and the sky's share about
// 0.08, while at the horizon it reaches 0.66. The glint compares the sun with the view mirrored
// about straight up, and its seven squarings give 2^7 = 128. Fog is mixed in last so that it
// covers the glint too.
const char* const kWaterFragment = R"(
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyHorizon;
in vec3 vToEye;
in vec3 vColor;
in float vFog;
out vec4 fragColor;
void main() {
  // The sea fills half the screen in flight: squarings stand in for powers.
  vec3 v = vToEye * inversesqrt(dot(vToEye, vToEye));
  float f = 1.0 - max(v.y, 0.0);
  f *= f;
  f *= f;
  vec3 c = mix(vColor, uSkyHorizon, 0.04 + 0.62 * f);  // grazing views mirror the sky
  float g = max(dot(vec3(-v.x, v.y, -v.z), uSunDirection), 0.0);
  g *= g; g *= g; g *= g; g *= g; g *= g; g *= g; g *= g;  // the sun's glint, g^128
  c += uSunColor * (g * 0.8);
  fragColor = vec4(mix(c, uFogColor, vFog), 1.0);
}
)";

// The position is used as a direction from the camera, so the sky moves with the viewer and never
// comes nearer. The square root makes the gradient quick near the horizon: at d.y 0.25 it is
// already halfway to the top colour. Below the horizon it reaches the fog colour by d.y −0.1. The
// glow sums a wide and a narrow lobe, at most 0.55 of the sun's colour, and the solid disc skips
// both steps.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uWorldToClip;
uniform vec3 uCameraPosition;
uniform mat3 uBasis;      // the dome: identity; the sun's disc: a frame facing the sun
uniform vec4 uSolid;      // w = 1: one colour (the sun's disc)
uniform float uSkyRadius; // metres: between the near and far planes (depth is forced to the far plane)
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec3 vColor;
void main() {
  vec3 d = normalize(uBasis * aPosition);
  vec3 c = uSolid.rgb;
  if (uSolid.w < 0.5) {
    c = d.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(d.y)) : mix(uSkyHorizon, uFogColor, clamp(-d.y * 10.0, 0.0, 1.0));
    float s = max(dot(d, uSunDirection), 0.0);
    c += uSunColor * (pow(s, 12.0) * 0.2 + pow(s, 90.0) * 0.35);
  }
  vColor = c;
  gl_Position = uWorldToClip * vec4(uCameraPosition + d * uSkyRadius, 1.0);
}
)";

// Sharing works because kSkyVertex also writes a vec3 named vColor; a change to kLitFragment
// changes the sky too.
const char* const kSkyFragment = kLitFragment;  // the sky's colours come from its vertex shader

// Pixels map to clip space by position × 2 / size − 1: x 640 on a screen 1280 wide lands at 0, the
// middle. uVScale stretches v when the texture holds only part of the atlas's rows: with half of
// them it is 2, and v 0.25 becomes 0.5.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels, origin bottom left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uPixelToClip;  // 2 / screen size
uniform float uVScale;      // the atlas's height over the rows its texture holds
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = vec2(aUv.x, aUv.y * uVScale);
  vColor = aColor;
  gl_Position = vec4(aPosition * uPixelToClip - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// uFog is declared inside the shared fog text, so it must not be declared again here. Fog changes
// only the colour and leaves alpha alone, so a distant particle takes on the fog's colour but
// keeps its opacity.
const char* const kEffectVertex = SKYHOP_FOG_AMOUNT R"(
layout(location = 0) in vec3 aPosition;  // world metres
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uWorldToClip;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  float fog = FogAmount(length(aPosition - uCameraPosition));
  vUv = aUv;
  vColor = vec4(mix(aColor.rgb, uFogColor, fog), aColor.a);
  gl_Position = uWorldToClip * vec4(aPosition, 1.0);
}
)";

// The texture multiplies a colour that is already fogged, so here, unlike in kTexturedFragment, it
// tints the fog as well. Alpha is multiplied too, which lets the texture shape the blending.
const char* const kEffectFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

#undef SKYHOP_VERTEX_COMMON

}  // namespace frontend::shaders
