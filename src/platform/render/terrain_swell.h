#pragma once
// The sea's swell near the camera: low-poly waves over a square of graded cells round a centre
// (25 m cells within 200 m, 50 m within 400 m, 100 m within 800 m), left out over dry land, with
// lines of surf where the sea floor comes up to the shore. The vertices lie flat at sea level;
// what the waters' vertex shader needs rides in them:
//   normal  the wavy facet's normal (its light and the sky it mirrors),
//   uv.x    the wave's height above sea level (metres, 0 … kSwellAmplitude),
//   uv.y    a grey added to the water's colour (a facet's shade, foam of the surf),
// and the shader eases all three away between kSwellFadeNear and kSwellFadeFar metres from the
// camera, so the swell meets the flat far sea without a seam and never pops when the square moves.
#include <vector>

#include "platform/math/height_field.h"
#include "platform/render/mesh_builder.h"

namespace platform {

/// Metres from the camera where the swell starts to ease away, and where it is gone (the
/// waters' vertex shader holds the same numbers).
constexpr float kSwellFadeNear = 300, kSwellFadeFar = 700;
/// Metres of the highest crest above sea level.
constexpr float kSwellAmplitude = 0.9f;
/// Metres of the finest cells, the square's half side, and the grid its centre snaps to (its
/// coarsest cells, so that every ring's cells stay put in the world as the square moves).
constexpr float kSwellCellMetres = 25, kSwellReachMetres = 800, kSwellSnapMetres = 100;

/// The waves' height (metres, 0 … kSwellAmplitude) at local x, z: a few long swells crossing.
float SwellHeight(float x, float z);

/// The swell round local centre x, z (a multiple of kSwellSnapMetres) in pieces of 4 × 4
/// cells, each its own mesh (culled on its own); pieces wholly over dry land are left out.
std::vector<MeshData> BuildSeaSwell(const HeightField& field, const TerrainPalette& palette, float seaLevel, Vec2 centre);

}  // namespace platform
