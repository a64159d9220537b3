// Ground cover: where trees and houses stand on a terrain, how they meet the drawn ground, and
// the terrain surface and sown fields they are placed by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/ground_cover.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/near_ground.h"

using namespace platform;

namespace {

// 1,600 m square, 50 m between samples, rolling ground from 25 to about 55 m with a steep bank
// (120 m up from x = 150 to 300 m) onto a plateau.
HeightField Rolling() {
  HeightField field(1600, 33);
  for (int z = 0; z < 33; ++z)
    for (int x = 0; x < 33; ++x)
      field.SetSample(x, z, 40 + 15 * std::sin(float(x) * 0.45f) * std::cos(float(z) * 0.3f) + float(std::clamp(x - 19, 0, 3)) * 40);
  return field;
}

TerrainPalette AllForest() {
  TerrainPalette p;
  p.forestCover = 1;
  p.fieldCover = 0;
  return p;
}

// A sea level that puts the rolling ground well above the shore, where forest covers all of it.
constexpr float kLowSea = -10;

bool Near(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-3f; }

}  // namespace

TEST(GroundCover, TheSurfaceHeightIsTheHeightOfTheTrianglesTheTerrainIsDrawnWith) {
  const HeightField field = Rolling();
  for (int step : {1, 2, 4}) {
    const MeshData mesh = MeshBuilder::BuildTerrain(field, TerrainPalette{}, 0, 0, 0, 32, step);
    for (size_t i = 0; i < mesh.vertices.size(); i += 3) {
      // Points inside each triangle, near each corner and in the middle.
      const Vec3 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position, c = mesh.vertices[i + 2].position;
      for (const Vec3 w : {Vec3{0.8f, 0.1f, 0.1f}, Vec3{0.1f, 0.8f, 0.1f}, Vec3{0.1f, 0.1f, 0.8f}, Vec3{1, 1, 1} / 3.0f}) {
        const Vec3 p = a * w.x + b * w.y + c * w.z;
        ASSERT_NEAR(MeshBuilder::TerrainSurfaceHeight(field, p.x, p.z, step), p.y, 2e-3f) << "step " << step << " at " << p.x << ", " << p.z;
      }
    }
  }
  // Beyond the edge the nearest edge continues.
  EXPECT_NEAR(MeshBuilder::TerrainSurfaceHeight(field, -5000, -800, 2), field.Sample(0, 0), 1e-3f);
  EXPECT_EQ(MeshBuilder::TerrainSurfaceHeight(HeightField{}, 0, 0, 1), 0);
}

TEST(GroundCover, TreesStandOnEveryDrawnSurfaceOnceEachAndOnlyWhereTheyMayGrow) {
  const HeightField field = Rolling();
  const TerrainPalette palette = AllForest();
  GroundCover cover;
  cover.clearings = {{{-300, -300}, {200, 600}, 30}};
  const std::vector<Vec3> trees = GroundCoverBuilder::Trees(field, palette, cover, kLowSea, 0, 0, 32);
  ASSERT_GT(trees.size(), 500u);
  EXPECT_EQ(trees, GroundCoverBuilder::Trees(field, palette, cover, kLowSea, 0, 0, 32)) << "the same every time";
  for (const Vec3& t : trees) {
    EXPECT_FALSE(cover.clearings[0].Contains({t.x, t.z})) << t.x << ", " << t.z;
    // The foot meets the lowest of the surfaces drawn at every level that shows trees, the fine
    // ground near the camera among them.
    float lowest = MeshBuilder::TerrainSurfaceHeight(field, t.x, t.z, 1) + NearGroundRise(field, kLowSea, t.x, t.z);
    for (int step : {1, 2, 4}) lowest = std::min(lowest, MeshBuilder::TerrainSurfaceHeight(field, t.x, t.z, step));
    EXPECT_NEAR(t.y, lowest, 1e-3f);
    EXPECT_FALSE(t.x > 180 && t.x < 270) << "none on the steep bank: " << t.x;
  }
  // Four quarters hold exactly the trees of the whole: none lost or doubled at their seams.
  std::vector<Vec3> quarters;
  for (int q = 0; q < 4; ++q) {
    const auto part = GroundCoverBuilder::Trees(field, palette, cover, kLowSea, (q % 2) * 16, (q / 2) * 16, 16);
    quarters.insert(quarters.end(), part.begin(), part.end());
  }
  ASSERT_EQ(quarters.size(), trees.size());
  for (const Vec3& t : trees)
    EXPECT_TRUE(std::any_of(quarters.begin(), quarters.end(), [&](Vec3 q) { return Near(q, t); }));
}

TEST(GroundCover, ForestIsDenseOpenLandSparseAndTheShoreAndTheSeaBare) {
  const HeightField field = Rolling();
  GroundCover cover;
  const float gridPoints = (1450.0f / cover.treeSpacing) * (1600.0f / cover.treeSpacing);  // off the bank
  const size_t forest = GroundCoverBuilder::Trees(field, AllForest(), cover, kLowSea, 0, 0, 32).size();
  EXPECT_NEAR(float(forest) / gridPoints, cover.forestDensity, 0.12f);

  TerrainPalette open = AllForest();
  open.forestCover = 0;
  const size_t lone = GroundCoverBuilder::Trees(field, open, cover, kLowSea, 0, 0, 32).size();
  EXPECT_GT(lone, 0u);
  EXPECT_LT(float(lone) / gridPoints, cover.loneTrees * 2);

  cover.trees = false;
  EXPECT_TRUE(GroundCoverBuilder::Trees(field, AllForest(), cover, kLowSea, 0, 0, 32).empty());
  cover.trees = true;
  EXPECT_TRUE(GroundCoverBuilder::Trees(field, AllForest(), cover, 200, 0, 0, 32).empty()) << "all under the sea";
  EXPECT_TRUE(GroundCoverBuilder::Trees(HeightField{}, AllForest(), cover, 0, 0, 0, 32).empty());
}

TEST(GroundCover, SownFieldsAreWholeBlocksOfGentleLowlandWithTreesOnlyInTheirHedgerows) {
  HeightField level(1600, 33, 30);
  TerrainPalette palette;
  palette.forestCover = 0;
  palette.fieldCover = 1;
  int sown = 0;
  // Fields are blocks of cells about 190 m across: here 4 × 4 cells of 50 m.
  ASSERT_EQ(MeshBuilder::FieldCells(level), 4);
  EXPECT_EQ(MeshBuilder::FieldCells(HeightField(24000, 257)), 2) << "94 m cells: 2 × 2";
  const float block = 200;
  for (int bz = 0; bz < 8; ++bz)
    for (int bx = 0; bx < 8; ++bx) {
      // Every point of a block is sown alike.
      const float x0 = -800 + float(bx) * block, z0 = -800 + float(bz) * block;
      const int kind = MeshBuilder::FieldAt(level, palette, 0, x0 + block / 2, z0 + block / 2);
      for (const Vec2 d : {Vec2{3, 3}, Vec2{block - 3, 4}, Vec2{5, block - 4}, Vec2{block - 4, block - 3}})
        ASSERT_EQ(MeshBuilder::FieldAt(level, palette, 0, x0 + d.x, z0 + d.y), kind) << bx << ", " << bz;
      sown += kind >= 0;
      ASSERT_LT(kind, int(palette.fieldColors.size()));
    }
  EXPECT_GT(sown, 15) << "most of the farmland is sown";

  // No fields where there are none to be, on the shore or on steep ground.
  TerrainPalette none = palette;
  none.fieldCover = 0;
  EXPECT_EQ(MeshBuilder::FieldAt(level, none, 0, 0, 0), -1);
  EXPECT_EQ(MeshBuilder::FieldAt(level, palette, 28, 0, 0), -1) << "two metres above the sea";
  HeightField steep(1600, 33);
  for (int z = 0; z < 33; ++z)
    for (int x = 0; x < 33; ++x) steep.SetSample(x, z, 30 + float(x) * 20);
  EXPECT_EQ(MeshBuilder::FieldAt(steep, palette, 0, 0, 0), -1);

  // The colour of a field face is its field's colour.
  EXPECT_EQ(MeshBuilder::TerrainColor(palette, 30, 2, 0.2f, 1), palette.fieldColors[1]);

  GroundCover cover;
  cover.loneTrees = 0;
  for (const Vec3& t : GroundCoverBuilder::Trees(level, palette, cover, 0, 0, 0, 32)) {
    if (MeshBuilder::FieldAt(level, palette, 0, t.x, t.z) < 0) continue;
    const float fx = std::fmod(t.x + 800, block), fz = std::fmod(t.z + 800, block);
    EXPECT_LT(std::min({fx, block - fx, fz, block - fz}), 13.0f) << "a tree in a sown field stands by its edge";
  }
}

TEST(GroundCover, TreesAndHousesAreClosedToTheViewWithFacesTurnedOutward) {
  HeightField level(1600, 33, 30);
  GroundCover cover;
  cover.trees = false;
  cover.villages = {{{0, 0}, 150, 9}};
  const MeshData houses = GroundCoverBuilder::Build(level, AllForest(), cover, 0, 0, 0, 32, CoverDetail::Near);
  ASSERT_EQ(houses.TriangleCount(), 9u * 14) << "four walls and a ridged roof each";
  for (const MeshVertex& v : houses.vertices) EXPECT_LT(glm::length(Vec2(v.position.x, v.position.z)), 150 + 15);
  cover.clearings = {{{0, 0}, {400, 400}}};
  EXPECT_TRUE(GroundCoverBuilder::Build(level, AllForest(), cover, 0, 0, 0, 32, CoverDetail::Near).vertices.empty())
      << "none in a clearing";

  // A tree's faces all look away from its trunk (trees far enough apart that crowns never meet).
  GroundCover trees;
  trees.treeSpacing = 60;
  const auto feet = GroundCoverBuilder::Trees(level, AllForest(), trees, 0, 0, 0, 4);
  ASSERT_FALSE(feet.empty());
  for (CoverDetail detail : {CoverDetail::Near, CoverDetail::Far}) {
    const MeshData m = GroundCoverBuilder::Build(level, AllForest(), trees, 0, 0, 0, 4, detail);
    ASSERT_GT(m.TriangleCount(), 0u);
    for (size_t i = 0; i < m.vertices.size(); i += 3) {
      const Vec3 centre = (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) / 3.0f;
      const auto nearest = *std::min_element(feet.begin(), feet.end(), [&](Vec3 a, Vec3 b) {
        return glm::length(Vec2(a.x - centre.x, a.z - centre.z)) < glm::length(Vec2(b.x - centre.x, b.z - centre.z));
      });
      const Vec3 out{centre.x - nearest.x, 0, centre.z - nearest.z};
      EXPECT_GT(glm::dot(m.vertices[i].normal, out), 0) << "triangle " << i / 3;
    }
  }
}

TEST(GroundCover, ClearingsTurnWithTheirHeadingAndBadValuesAreNamed) {
  const Clearing strip{{100, 0}, {40, 1000}, 90};  // 1 km along +x
  struct Case { Vec2 at; bool inside; };
  const Case cases[] = {{{100, 0}, true}, {{560, 10}, true}, {{100, 30}, false}, {{100, 400}, false}, {{-420, 0}, false}};
  for (const Case& c : cases) EXPECT_EQ(strip.Contains(c.at), c.inside) << c.at.x << ", " << c.at.y;

  EXPECT_TRUE(CoverProblems(GroundCover{}).empty());
  GroundCover bad;
  bad.treeSpacing = 0;
  bad.forestDensity = 1.5f;
  bad.villages = {{{0, 0}, -5, 900}};
  bad.roofs.clear();
  const auto problems = CoverProblems(bad);
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_EQ(problems[0], "treeSpacing must be at least 4 metres (it is 0)");
  EXPECT_NE(problems[2].find("villages[0].houses must lie from 0 to 500"), std::string::npos);
  // Still usable: the nearest allowed values.
  HeightField level(1600, 33, 30);
  EXPECT_FALSE(GroundCoverBuilder::Trees(level, AllForest(), bad, 0, 0, 0, 4).empty());
}
