// The fine ground near the camera: where it may leave the full-detail surface, how a ring of it
// meets the full-detail tiles round it, and how fine its facets are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/mesh_builder.h"
#include "platform/render/near_ground.h"

using namespace platform;

namespace {

// 2,400 m square, 50 m between samples (x and z from −1,200 m): the sea (−20 m) on the −x side
// rising over a shore to rolling hills, with a level strip (a runway at 60 m) from x = 300 to
// 500 m, z = −300 to 300 m, its samples all exactly its height.
constexpr float kSea = 0;
HeightField Country() {
  HeightField field(2400, 49);
  for (int z = 0; z < 49; ++z)
    for (int x = 0; x < 49; ++x) {
      const Vec2 p = field.SamplePosition(x, z);
      const float hills = 60 + 25 * std::sin(p.x / 140.0f) * std::cos(p.y / 110.0f);
      const float shore = std::clamp((p.x + 700) / 400.0f, 0.0f, 1.0f);  // the sea up to x = −700 m
      field.SetSample(x, z, -20 + shore * (hills + 20));
      if (p.x >= 300 && p.x <= 500 && std::fabs(p.y) <= 300) field.SetSample(x, z, 60);
    }
  return field;
}

}  // namespace

TEST(NearGround, RisesOnTheHillsButNotOnOrNearLevelGroundNorAtTheShore) {
  const HeightField field = Country();
  float most = 0;
  for (float z = -1100; z <= 1100; z += 7.3f)
    for (float x = -1100; x <= 1100; x += 7.3f) {
      const float rise = NearGroundRise(field, kSea, x, z);
      const float ground = MeshBuilder::TerrainSurfaceHeight(field, x, z, 1);
      // Metres from the strip's rectangle.
      const float off = std::max({300 - x, x - 500, std::fabs(z) - 300, 0.0f});
      if (off <= 100) {
        ASSERT_EQ(rise, 0) << "within 100 m of the strip, at " << x << ", " << z;
      }
      if (ground - kSea < kNearShoreLow) {
        ASSERT_EQ(rise, 0) << "on the shore or the sea floor, at " << x << ", " << z;
      }
      ASSERT_LT(std::fabs(rise), 8.0f) << "a little detail, not new hills, at " << x << ", " << z;
      if (off > 250) most = std::max(most, std::fabs(rise));
    }
  EXPECT_GT(most, 1.0f) << "the hills away from the strip have their detail";
  EXPECT_EQ(NearGroundRise(HeightField{}, kSea, 0, 0), 0) << "an empty field";
}

TEST(NearGround, TheRingCutsCellsFinerAndMeetsFullDetailExactlyAtItsEdge) {
  const HeightField field = Country();
  const TerrainPalette palette;
  NearRing ring;
  ring.centreX = 30, ring.centreZ = 24;  // samples: x = 300 m… on the hills east of the middle
  ring.inner = 4, ring.outer = 12;
  ring.subdivisions = 2;
  struct Case {
    const char* what;
    int x0, z0, cells;
    float strength;
  };
  // The tile from 18 to 26 reaches the ring's −x edge (12 cells west of 30) at x = 18.
  for (const Case& c : {Case{"whole detail round the centre", 26, 20, 8, 1.0f},
                        Case{"easing to none at the edge", 18, 20, 8, 1.0f},
                        Case{"a ring with none of its strength", 26, 20, 8, 0.0f}}) {
    ring.strength = c.strength;
    const MeshData mesh = MeshBuilder::BuildNearTerrain(field, palette, kSea, c.x0, c.z0, c.cells, ring);
    ASSERT_EQ(mesh.TriangleCount(), size_t(c.cells * c.cells * 4 * 2)) << c.what;
    float off = 0;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const Vec3 p = mesh.vertices[i].position;
      const float gx = (p.x + 1200) / 50, gz = (p.z + 1200) / 50;
      const float flat = MeshBuilder::TerrainSurfaceHeight(field, p.x, p.z, 1);
      ASSERT_NEAR(p.y, flat + ring.Blend(gx, gz) * NearGroundRise(field, kSea, p.x, p.z), 1e-3f) << c.what;
      if (std::fabs(gx - 18) < 1e-3f || c.strength == 0) {
        ASSERT_FLOAT_EQ(p.y, flat) << c.what << ": on full detail at " << gx << ", " << gz;
      }
      off = std::max(off, std::fabs(p.y - flat));
      // Facets of half a cell: no side longer than the half cell's diagonal.
      const Vec3 next = mesh.vertices[i % 3 == 2 ? i - 2 : i + 1].position;
      ASSERT_LT(glm::length(Vec2(next.x - p.x, next.z - p.z)), 25 * std::sqrt(2.0f) + 1e-3f) << c.what;
    }
    if (c.strength > 0) {
      EXPECT_GT(off, 0.5f) << c.what << ": the fine ground leaves the facets";
    }
  }
  EXPECT_TRUE(MeshBuilder::BuildNearTerrain(HeightField{}, palette, kSea, 0, 0, 8, ring).vertices.empty());
  EXPECT_TRUE(MeshBuilder::BuildNearTerrain(field, palette, kSea, 48, 0, 8, ring).vertices.empty()) << "past the last sample";
}
