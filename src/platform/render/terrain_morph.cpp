/*
 * Builds a terrain patch together with the place of its vertices on the next coarser level, and
 * blends between the two. BuildTerrainMorph makes both levels, finds the coarse face under each
 * fine face and stores interpolated height, normal and colour as targets; At then moves the
 * vertices towards them. The targets match the mesh's vertices by index, so neither list may be
 * reordered or resized alone.
 */
#include "platform/render/terrain_morph.h"

#include <algorithm>
#include <cmath>

#include "platform/math/scalar.h"

namespace platform {

MeshData TerrainMorph::At(float t) const {
  MeshData m;
  m.vertices = mesh.vertices;
  t = Clamp01(t);
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    MeshVertex& v = m.vertices[i];
    const Target& to = targets[i];
    // x and z stay put, so the blend is purely vertical: from y 10 to a target of 14, a `t` of
    // 0.25 gives 11.
    v.position.y += (to.y - v.position.y) * t;
    // A mix of two unit normals is shorter than 1, hence the normalising.
    v.normal = glm::normalize(v.normal + (to.normal - v.normal) * t);
    const Color a = UnpackColor(v.color), b = UnpackColor(to.color);
    v.color = PackColor({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
    // Bounds are gathered from the moved vertices, since the coarser surface can rise above or dip
    // below the fine one.
    m.bounds.Add(v.position);
  }
  return m;
}

TerrainMorph BuildTerrainMorph(const HeightField& field, const TerrainPalette& palette, float seaLevel, int x0, int z0,
                               int cells, int step, float skirtDepth, TerrainEdges* edges) {
  TerrainMorph morph;
  // Always collected, even when the caller passes no `edges`, because own[0] marks where the
  // ground's vertices end and the skirts' begin.
  TerrainEdges own{};
  morph.mesh = MeshBuilder::BuildTerrain(field, palette, seaLevel, x0, z0, cells, step, skirtDepth, &own);
  if (edges) *edges = own;
  const std::vector<MeshVertex>& fine = morph.mesh.vertices;
  morph.targets.resize(fine.size());
  // Targets start at the vertex's own place, so a vertex skipped further down simply does not
  // move.
  for (size_t i = 0; i < fine.size(); ++i) morph.targets[i] = {fine[i].position.y, fine[i].normal, fine[i].color};
  const int coarseStep = 2 * std::max(step, 1);
  const MeshData coarse = MeshBuilder::BuildTerrain(field, palette, seaLevel, x0, z0, cells, coarseStep);
  if (field.Empty() || fine.empty()) return morph;
  const int n = field.SamplesPerSide();
  const int xEnd = std::min(x0 + cells, n - 1), zEnd = std::min(z0 + cells, n - 1);
  // Rounded up to count a narrower last cell: 10 samples with a coarse step of 4 make 3 cells, the
  // last one 2 wide.
  const int across = (xEnd - x0 + coarseStep - 1) / coarseStep;
  const float spacing = field.Spacing(), half = field.SizeMetres() * 0.5f;
  // The field is centred on the origin, so half its size is added first: at 24000 metres across
  // with a spacing of 93.75, 0 falls on sample 128.
  const auto grid = [&](float metres) { return (metres + half) / spacing; };

  // The ground's faces: each lies in one coarse face (BuildTerrain adds two a cell, row by row:
  // (00, 01, 11) where v ≥ u, then (00, 11, 10)); its corners take that face's values where they lie.
  for (size_t f = 0; f + 2 < own[0]; f += 3) {
    // The centre picks the coarse face because corners can lie on an edge shared by several.
    const Vec3 centre = (fine[f].position + fine[f + 1].position + fine[f + 2].position) / 3.0f;
    const float gx = grid(centre.x), gz = grid(centre.z);
    const int ci = std::clamp(int(std::floor((gx - float(x0)) / float(coarseStep))), 0, across - 1);
    const int ck = std::clamp(int(std::floor((gz - float(z0)) / float(coarseStep))), 0, across - 1);
    const float cx0 = float(x0 + ci * coarseStep), cz0 = float(z0 + ck * coarseStep);
    const float cw = float(std::min(x0 + (ci + 1) * coarseStep, xEnd)) - cx0;
    const float cd = float(std::min(z0 + (ck + 1) * coarseStep, zEnd)) - cz0;
    const bool upper = (gz - cz0) / cd >= (gx - cx0) / cw;
    // Two faces a cell, three vertices a face: column 2 of row 1, with 3 cells across, has its
    // lower face at (5 × 2 + 1) × 3 = 33.
    const size_t t = (size_t(ck * across + ci) * 2 + (upper ? 0 : 1)) * 3;
    if (t + 2 >= coarse.vertices.size()) continue;
    const MeshVertex* tri = &coarse.vertices[t];
    // Barycentric weights in the ground plane.
    const Vec2 a{tri[0].position.x, tri[0].position.z}, b{tri[1].position.x, tri[1].position.z},
        c{tri[2].position.x, tri[2].position.z};
    const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    // A face with almost no area in the ground plane would make the weights divide by nearly zero.
    if (std::fabs(det) < 1e-6f) continue;
    const Color ca = UnpackColor(tri[0].color), cb = UnpackColor(tri[1].color), cc = UnpackColor(tri[2].color);
    for (size_t k = f; k < f + 3; ++k) {
      const Vec2 p{fine[k].position.x, fine[k].position.z};
      const float wa = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / det;
      const float wb = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / det;
      const float wc = 1 - wa - wb;
      TerrainMorph::Target& to = morph.targets[k];
      to.y = wa * tri[0].position.y + wb * tri[1].position.y + wc * tri[2].position.y;
      to.normal = glm::normalize(wa * tri[0].normal + wb * tri[1].normal + wc * tri[2].normal);
      to.color = PackColor({wa * ca.r + wb * cb.r + wc * cc.r, wa * ca.g + wb * cb.g + wc * cc.g,
                            wa * ca.b + wb * cb.b + wc * cc.b, 1});
    }
  }
  // The skirts move down or up with the ground at their edge.
  for (size_t k = own[0]; k < fine.size(); ++k) {
    // Adding the difference between the two surfaces keeps the skirt's depth: a foot at 5 under
    // ground that goes from 20 to 23 moves to 8.
    const Vec3 p = fine[k].position;
    morph.targets[k].y = p.y + MeshBuilder::TerrainSurfaceHeight(field, p.x, p.z, coarseStep) -
                         MeshBuilder::TerrainSurfaceHeight(field, p.x, p.z, step);
  }
  return morph;
}

}  // namespace platform
