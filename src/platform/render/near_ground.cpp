#include "platform/render/near_ground.h"

#include <algorithm>
#include <cmath>

#include "platform/math/scalar.h"
#include "platform/render/mesh_builder.h"

namespace platform {

namespace {

constexpr float kBumpMetres = 1.6f;        // height of the small bumps
constexpr float kBumpWavelength = 38.0f;   // metres across one bump
constexpr float kMostSmoothing = 6.0f;     // metres the smooth surface may leave the facets by

float Ease(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

// Catmull-Rom weights of the four samples round a point `t` (0 … 1) of the way between the middle two.
void CubicWeights(float t, float w[4]) {
  const float t2 = t * t, t3 = t2 * t;
  w[0] = 0.5f * (-t3 + 2 * t2 - t);
  w[1] = 0.5f * (3 * t3 - 5 * t2 + 2);
  w[2] = 0.5f * (-3 * t3 + 4 * t2 + t);
  w[3] = 0.5f * (t3 - t2);
}

bool LevelCell(const HeightField& field, int ix, int iz) {
  const float h = field.Sample(ix, iz);
  return field.Sample(ix + 1, iz) == h && field.Sample(ix, iz + 1) == h && field.Sample(ix + 1, iz + 1) == h;
}

// 0 … 1: none within kNearLevelClearMetres of a level cell, all beyond the ease after it.
float LevelFade(const HeightField& field, int ix, int iz) {
  const float spacing = field.Spacing();
  const float reach = kNearLevelClearMetres + kNearLevelEaseMetres;
  const int r = int(std::ceil(reach / spacing)) + 1;
  const int last = field.SamplesPerSide() - 2;
  float nearest = reach;
  for (int dz = -r; dz <= r; ++dz)
    for (int dx = -r; dx <= r; ++dx) {
      const int x = ix + dx, z = iz + dz;
      if (x < 0 || z < 0 || x > last || z > last || !LevelCell(field, x, z)) continue;
      // Metres between the cells' nearest edges (0 for the cell itself and its neighbours).
      const float gap = float(std::max(std::max(std::abs(dx), std::abs(dz)) - 1, 0)) * spacing;
      nearest = std::min(nearest, gap);
    }
  return Ease((nearest - kNearLevelClearMetres) / kNearLevelEaseMetres);
}

}  // namespace

float NearRing::Blend(float gx, float gz) const {
  const float d = std::max(std::fabs(gx - centreX), std::fabs(gz - centreZ));
  if (d >= outer) return 0;
  return strength * (1 - Ease((d - inner) / std::max(outer - inner, 1e-3f)));
}

float NearGroundRise(const HeightField& field, float seaLevel, float x, float z) {
  if (field.Empty() || field.SamplesPerSide() < 4) return 0;
  const int last = field.SamplesPerSide() - 1;
  const float spacing = field.Spacing(), half = field.SizeMetres() * 0.5f;
  const float gx = Clamp((x + half) / spacing, 0.0f, float(last)), gz = Clamp((z + half) / spacing, 0.0f, float(last));
  const int ix = std::min(int(gx), last - 1), iz = std::min(int(gz), last - 1);
  const float facets = MeshBuilder::TerrainSurfaceHeight(field, x, z, 1);
  const float shore = Ease((facets - seaLevel - kNearShoreLow) / (kNearShoreHigh - kNearShoreLow));
  if (shore <= 0) return 0;
  const float level = LevelFade(field, ix, iz);
  if (level <= 0) return 0;
  float wx[4], wz[4];
  CubicWeights(gx - float(ix), wx);
  CubicWeights(gz - float(iz), wz);
  float smooth = 0;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      smooth += wx[i] * wz[j] * field.Sample(std::clamp(ix - 1 + i, 0, last), std::clamp(iz - 1 + j, 0, last));
  const float rounding = Clamp(smooth - facets, -kMostSmoothing, kMostSmoothing);
  const float bump = kBumpMetres * SmoothNoise(x / kBumpWavelength, z / kBumpWavelength, 0xB0B5u);
  return shore * level * (rounding + bump);
}

}  // namespace platform
