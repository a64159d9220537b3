#pragma once
// The fine ground near the camera: the height field's own shape between its samples (a smooth,
// bicubic surface through them) with small bumps, so the ground within a kilometre shows no
// facet as large as the samples' spacing. It rises from the full-detail surface only where the
// world is not laid out exactly: none on level ground (runways, strips, squares) or within about
// 100 m of it, and none near the shore, so what stands there meets the ground as before.
#include "platform/math/height_field.h"

namespace platform {

/// Where the fine ground is drawn and how strongly: a square ring round a centre (grid
/// coordinates, in samples) whose detail is whole within `inner` cells (Chebyshev) and eases to
/// none at `outer`, where it meets the full-detail ground exactly.
struct NearRing {
  float centreX = 0, centreZ = 0;  // grid coordinates of the centre (samples)
  float inner = 8, outer = 24;     // grid cells from the centre: whole detail, and none
  float strength = 1;              // 0 … 1: the whole ring's detail (eased away as the camera climbs)
  int subdivisions = 2;            // each grid cell is cut into this many × this many

  /// 0 … 1: how much of the detail shows at grid coordinates gx, gz.
  float Blend(float gx, float gz) const;
};

/// Metres the fine ground lies above the full-detail surface at local x, z (before a ring's blend).
float NearGroundRise(const HeightField& field, float seaLevel, float x, float z);

/// Metres from a level cell (all four samples equal: a levelled area) within which the fine
/// ground keeps the full-detail surface, and over which it then eases in.
constexpr float kNearLevelClearMetres = 110, kNearLevelEaseMetres = 90;
/// Metres above the sea below which the fine ground keeps the full-detail surface, and above
/// which it has all its detail.
constexpr float kNearShoreLow = 4, kNearShoreHigh = 16;

}  // namespace platform
