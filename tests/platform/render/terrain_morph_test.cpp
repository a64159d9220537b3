// A level of detail easing into the next coarser one: untouched at the start, at the end lying on
// the coarser level's surface with its colours, skirts moved with their edges.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh_builder.h"
#include "platform/render/terrain_morph.h"

using namespace platform;

namespace {

// 1,600 m square, 50 m between samples: rolling hills from 20 to 180 m over a sea at 0.
HeightField Hills() {
  HeightField field(1600, 33);
  for (int z = 0; z < 33; ++z)
    for (int x = 0; x < 33; ++x) {
      const Vec2 p = field.SamplePosition(x, z);
      field.SetSample(x, z, 100 + 70 * std::sin(p.x / 90.0f) * std::cos(p.y / 130.0f) + 10 * std::sin(p.y / 23.0f));
    }
  return field;
}

}  // namespace

TEST(TerrainMorph, StartsAsItsLevelAndEndsOnTheCoarserLevelsSurfaceWithItsColours) {
  const HeightField field = Hills();
  const TerrainPalette palette;
  for (const int step : {1, 2, 4}) {
    SCOPED_TRACE(step);
    TerrainEdges edges{};
    const TerrainMorph morph = BuildTerrainMorph(field, palette, 0, 0, 0, 32, step, 20, &edges);
    const MeshData level = MeshBuilder::BuildTerrain(field, palette, 0, 0, 0, 32, step, 20);
    ASSERT_EQ(morph.mesh.vertices.size(), level.vertices.size());
    ASSERT_GT(edges[0], 0u);
    ASSERT_LT(edges[0], edges[4]) << "skirts after the ground";

    const MeshData start = morph.At(0), end = morph.At(1), half = morph.At(0.5f);
    const MeshData coarse = MeshBuilder::BuildTerrain(field, palette, 0, 0, 0, 32, 2 * step);
    for (size_t i = 0; i < start.vertices.size(); ++i) {
      EXPECT_EQ(start.vertices[i].position, level.vertices[i].position);
      EXPECT_EQ(start.vertices[i].color, level.vertices[i].color);
    }
    double worstY = 0, worstColor = 0, moved = 0;
    for (size_t i = 0; i < edges[0]; ++i) {
      const Vec3 p = end.vertices[i].position;
      worstY = std::max(worstY, double(std::fabs(p.y - MeshBuilder::TerrainSurfaceHeight(field, p.x, p.z, 2 * step))));
      moved = std::max(moved, double(std::fabs(p.y - start.vertices[i].position.y)));
      EXPECT_NEAR(glm::length(half.vertices[i].normal), 1.0f, 1e-4f);
    }
    // The colour in the middle of each face is the coarser level's there (found by searching its faces).
    for (size_t f = 0; f < edges[0]; f += 3) {
      const MeshVertex* v = &end.vertices[f];
      const Vec3 c = (v[0].position + v[1].position + v[2].position) / 3.0f;
      Color own{0, 0, 0, 1};
      for (int k = 0; k < 3; ++k) {
        const Color a = UnpackColor(v[k].color);
        own.r += a.r / 3, own.g += a.g / 3, own.b += a.b / 3;
      }
      for (size_t t = 0; t < coarse.vertices.size(); t += 3) {
        const Vec3 a = coarse.vertices[t].position, b = coarse.vertices[t + 1].position, d = coarse.vertices[t + 2].position;
        const float det = (b.z - d.z) * (a.x - d.x) + (d.x - b.x) * (a.z - d.z);
        const float wa = ((b.z - d.z) * (c.x - d.x) + (d.x - b.x) * (c.z - d.z)) / det;
        const float wb = ((d.z - a.z) * (c.x - d.x) + (a.x - d.x) * (c.z - d.z)) / det;
        if (wa < -1e-4f || wb < -1e-4f || wa + wb > 1 + 1e-4f) continue;
        const Color ca = UnpackColor(coarse.vertices[t].color), cb = UnpackColor(coarse.vertices[t + 1].color),
                    cd = UnpackColor(coarse.vertices[t + 2].color);
        const float wd = 1 - wa - wb;
        worstColor = std::max({worstColor, double(std::fabs(own.r - (wa * ca.r + wb * cb.r + wd * cd.r))),
                               double(std::fabs(own.g - (wa * ca.g + wb * cb.g + wd * cd.g))),
                               double(std::fabs(own.b - (wa * ca.b + wb * cb.b + wd * cd.b)))});
        break;
      }
    }
    EXPECT_LT(worstColor, 0.01) << "the coarser level's colours";
    EXPECT_LT(worstY, 0.01) << "on the coarser surface";
    EXPECT_GT(moved, 1.0) << "the hills' finer shape moved";
    // Skirts: each hangs as deep under its moved edge as before.
    for (size_t i = edges[0]; i < edges[4]; ++i) {
      const Vec3 p = end.vertices[i].position, q = start.vertices[i].position;
      EXPECT_NEAR(p.y - q.y,
                  MeshBuilder::TerrainSurfaceHeight(field, p.x, p.z, 2 * step) - MeshBuilder::TerrainSurfaceHeight(field, p.x, p.z, step),
                  0.01f);
    }
  }
}
