#pragma once
// Shader sources of the renderer, kept small for software rendering: lighting and fog per vertex,
// fragment shaders of a few operations. Bodies only; gl_objects.cpp adds the version line.
namespace frontend::shaders {

/// Lit, flat-shaded meshes (per-vertex colour, sun, ambient, fog). With kTexturedDefine in
/// front it feeds kTexturedFragment instead of kLitFragment.
extern const char* const kLitVertex;
inline constexpr const char* kTexturedDefine = "#define TEXTURED 1\n";
extern const char* const kLitFragment;
/// The same with a texture multiplied in.
extern const char* const kTexturedFragment;
/// The sea: colour toward the sky at grazing angles and a sun glint, fogged per fragment.
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
/// The sky: a dome coloured per vertex (gradient and the sun's glow) and the sun's disc, both
/// drawn with depth forced to the far plane, so they fill only what nothing else covers.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// The UI: screen-pixel triangles sampling the UI atlas, tinted by their vertex colours.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
/// Particles, trails and lines: world-space triangles with a texture and vertex colours, fogged
/// per vertex, blended over the scene.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;

}  // namespace frontend::shaders
