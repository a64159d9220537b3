#include "platform/render/terrain_swell.h"

#include <cmath>
#include <cstdlib>

#include "platform/math/scalar.h"

namespace platform {

namespace {

constexpr int kRings = 3;           // 25, 50 and 100 m cells
constexpr int kInnerHalfCells = 8;  // finest cells from the centre to the innermost ring's edge (200 m)
constexpr int kPieceCells = 4;      // cells along a piece's side
constexpr float kFacetShade = 0.035f;  // greys a facet may be lighter or darker by
constexpr float kCrestFoam = 0.05f;    // grey on the highest facets
// Surf: two lines of foam where the sea floor lies about kSurfDepth metres down (the breakers and
// the wash inside them), each about kSurfWidth metres of depth across.
constexpr float kSurfDepth[2] = {0.9f, 3.2f}, kSurfWidth[2] = {1.0f, 1.3f}, kSurfFoam[2] = {0.5f, 0.3f};

struct Swell {
  float dirX, dirZ, wavelength, share;  // direction (unit), metres, share of the height
};
constexpr Swell kSwells[] = {{0.80f, 0.60f, 96, 0.45f}, {-0.42f, 0.91f, 61, 0.33f}, {0.99f, -0.16f, 37, 0.22f}};

float Foam(float x, float z, float depth) {
  if (depth <= 0) return 0;
  float foam = 0;
  for (int i = 0; i < 2; ++i) foam += kSurfFoam[i] * Clamp01(1 - std::fabs(depth - kSurfDepth[i]) / kSurfWidth[i]);
  // The lines break up along the shore.
  return foam * (0.55f + 0.45f * SmoothNoise(x / 70.0f, z / 70.0f, 0x5C4Fu));
}

}  // namespace

float SwellHeight(float x, float z) {
  float h = 0;
  for (const Swell& s : kSwells) h += s.share * (0.5f + 0.5f * std::sin((x * s.dirX + z * s.dirZ) * (2 * kPi / s.wavelength)));
  // A little choppiness, so the crests are not ruled lines.
  h = 0.85f * h + 0.15f * SmoothNoise(x / 30.0f, z / 30.0f, 0x5EA5u);
  return kSwellAmplitude * Clamp01(h);
}

std::vector<MeshData> BuildSeaSwell(const HeightField& field, const TerrainPalette& palette, float seaLevel, Vec2 centre) {
  std::vector<MeshData> pieces;
  const uint32_t water = PackColor(palette.water);
  // Ground that hides the highest crest, with a margin for the drawn ground's own facets (the
  // flat sea is left out under the swell, so no water may be missing at a shore).
  const float dryAbove = seaLevel + kSwellAmplitude + 2.0f;
  // Heights in units of the finest cell from the centre, so ring edges match exactly: a vertex on
  // a ring's outer edge between two of the coarser ring's vertices takes the height between theirs.
  const int reach = int(kSwellReachMetres / kSwellCellMetres);
  const auto height = [&](int i, int k, int step) {
    const auto at = [&](int a, int b) {
      return SwellHeight(centre.x + float(a) * kSwellCellMetres, centre.y + float(b) * kSwellCellMetres);
    };
    // Only the outer edge of a ring inside a coarser one meets coarser cells.
    const int edge = kInnerHalfCells * step;
    if (edge < reach) {
      if (std::abs(i) == edge && k % (2 * step) != 0) return 0.5f * (at(i, k - step) + at(i, k + step));
      if (std::abs(k) == edge && i % (2 * step) != 0) return 0.5f * (at(i - step, k) + at(i + step, k));
    }
    return at(i, k);
  };
  for (int ring = 0; ring < kRings; ++ring) {
    const int step = 1 << ring;               // finest cells per cell of this ring
    const int half = kInnerHalfCells * step;  // finest cells from the centre to the ring's edge
    const int piece = kPieceCells * step;     // finest cells along a piece
    for (int pz = -half; pz < half; pz += piece)
      for (int px = -half; px < half; px += piece) {
        // Inside the finer ring: drawn there.
        if (ring > 0 && px >= -half / 2 && px < half / 2 && pz >= -half / 2 && pz < half / 2) continue;
        MeshData m;
        for (int cz = pz; cz < pz + piece; cz += step)
          for (int cx = px; cx < px + piece; cx += step) {
            const float x0 = centre.x + float(cx) * kSwellCellMetres, z0 = centre.y + float(cz) * kSwellCellMetres;
            const float x1 = x0 + float(step) * kSwellCellMetres, z1 = z0 + float(step) * kSwellCellMetres;
            const float ground[4] = {field.HeightAt(x0, z0), field.HeightAt(x1, z0), field.HeightAt(x0, z1),
                                     field.HeightAt(x1, z1)};
            if (ground[0] > dryAbove && ground[1] > dryAbove && ground[2] > dryAbove && ground[3] > dryAbove) continue;
            const float h00 = height(cx, cz, step), h10 = height(cx + step, cz, step), h01 = height(cx, cz + step, step),
                        h11 = height(cx + step, cz + step, step);
            const auto face = [&](Vec3 a, Vec3 b, Vec3 c, float ha, float hb, float hc, float ga, float gb, float gc,
                                  uint32_t seed) {
              const Vec3 wa{a.x, ha, a.z}, wb{b.x, hb, b.z}, wc{c.x, hc, c.z};
              const Vec3 normal = glm::normalize(glm::cross(wb - wa, wc - wa));
              const float mean = (ha + hb + hc) / (3 * kSwellAmplitude);
              const float shade = kFacetShade * (float(LatticeHash(cx, cz, seed) & 0xFFFFu) / 32768.0f - 1) +
                                  (mean > 0.75f ? kCrestFoam : 0.0f);
              const auto vertex = [&](Vec3 p, float h, float g) {
                return MeshVertex{{p.x, seaLevel, p.z}, normal, water, {h, shade + Foam(p.x, p.z, seaLevel - g)}};
              };
              m.vertices.push_back(vertex(a, ha, ga));
              m.vertices.push_back(vertex(b, hb, gb));
              m.vertices.push_back(vertex(c, hc, gc));
            };
            // Wound like the flat sea (facing up), split along the diagonal from (x0, z1) to (x1, z0).
            const Vec3 p00{x0, 0, z0}, p10{x1, 0, z0}, p01{x0, 0, z1}, p11{x1, 0, z1};
            face(p01, p11, p10, h01, h11, h10, ground[2], ground[3], ground[1], 0x5A11u);
            face(p01, p10, p00, h01, h10, h00, ground[2], ground[1], ground[0], 0x5A12u);
          }
        if (m.vertices.empty()) continue;
        for (const MeshVertex& v : m.vertices) {
          m.bounds.Add(v.position);
          m.bounds.Add(v.position + Vec3{0, kSwellAmplitude, 0});
        }
        pieces.push_back(std::move(m));
      }
  }
  return pieces;
}

}  // namespace platform
