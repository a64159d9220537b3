// The sea's swell near the camera: waves only over water, within their height, and rings of
// different cells that meet without cracks.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "platform/render/terrain_swell.h"

using namespace platform;

TEST(SeaSwell, CoversTheWaterNotTheLandAndItsRingsMeetWithoutCracks) {
  // 4,000 m square: a shore along x = 0, the sea floor and the land sloping 1 m in 50.
  HeightField field(4000, 81);
  for (int z = 0; z < 81; ++z)
    for (int x = 0; x < 81; ++x) field.SetSample(x, z, std::clamp(field.SamplePosition(x, z).x * 0.02f, -15.0f, 40.0f));
  const TerrainPalette palette;
  const std::vector<MeshData> pieces = BuildSeaSwell(field, palette, 0, {0, 0});
  ASSERT_FALSE(pieces.empty());
  size_t vertices = 0;
  float highest = 0, foam = 0;
  std::map<std::pair<int, int>, float> heights;  // every corner's wave height, by its place in decimetres
  for (const MeshData& m : pieces) {
    ASSERT_EQ(m.vertices.size() % 3, 0u);
    for (const MeshVertex& v : m.vertices) {
      ++vertices;
      EXPECT_EQ(v.position.y, 0) << "flat: the shader raises the waves";
      // Cells with a corner where a crest shows over the ground (up to 145 m inland), none beyond.
      EXPECT_LE(v.position.x, 245) << "none over dry land";
      EXPECT_GE(v.uv.x, 0);
      EXPECT_LE(v.uv.x, kSwellAmplitude);
      EXPECT_GT(v.normal.y, 0.9f) << "facets face up";
      highest = std::max(highest, v.uv.x);
      if (v.position.x < 0 && v.position.x > -200) foam = std::max(foam, v.uv.y);  // 0 … 4 m deep
      heights[{int(std::lround(v.position.x * 10)), int(std::lround(v.position.z * 10))}] = v.uv.x;
    }
  }
  EXPECT_GT(highest, kSwellAmplitude * 0.6f) << "waves";
  EXPECT_GT(foam, 0.2f) << "surf near the shore";
  EXPECT_LT(vertices, 4000u * 3) << "graded cells, not 25 m ones all the way out";
  // A corner on an edge of a coarser face lies on that edge: no cracks between the rings. Every
  // cell edge from corner a to corner b holding another corner halfway is checked.
  int checked = 0;
  for (const MeshData& m : pieces)
    for (size_t t = 0; t < m.vertices.size(); t += 3)
      for (int e = 0; e < 3; ++e) {
        const MeshVertex& a = m.vertices[t + size_t(e)];
        const MeshVertex& b = m.vertices[t + size_t((e + 1) % 3)];
        if (a.position.x != b.position.x && a.position.z != b.position.z) continue;  // the diagonal
        const Vec3 mid = (a.position + b.position) * 0.5f;
        const auto found = heights.find({int(std::lround(mid.x * 10)), int(std::lround(mid.z * 10))});
        if (found == heights.end()) continue;
        ++checked;
        EXPECT_NEAR(found->second, (a.uv.x + b.uv.x) * 0.5f, 1e-4f) << "at " << mid.x << ", " << mid.z;
      }
  EXPECT_GT(checked, 20) << "the rings' edges were checked";
}
