/*
 * Builds meshes from primitive descriptions and height fields and checks their geometry directly.
 * Meshes are plain triangle lists, three vertices to a triangle with no index list, so
 * neighbouring faces are matched by position. DirectedEdges and ExpectClosedAndConsistent use this
 * to find holes and flipped faces, and CoreOf supplies the inner point that faces must turn away
 * from. The later tests cover painting, odd input, terrain patches with their skirts, and terrain
 * colours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/mesh_builder.h"

using namespace platform;

namespace {

using Key = std::tuple<long, long, long>;
// Rounds to a ten-thousandth of a unit, so a corner that two faces compute with slightly different
// rounding still gives one key. Whole numbers also give the map an exact order.
Key Quantise(Vec3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Counts each directed edge; a closed surface with consistent winding has every edge once in
// each direction.
std::map<std::pair<Key, Key>, int> DirectedEdges(const MeshData& m) {
  std::map<std::pair<Key, Key>, int> edges;
  // The remainder closes the triangle: its edges run 0 to 1, 1 to 2 and 2 to 0.
  for (size_t i = 0; i < m.vertices.size(); i += 3)
    for (int e = 0; e < 3; ++e)
      ++edges[{Quantise(m.vertices[i + size_t(e)].position), Quantise(m.vertices[i + size_t((e + 1) % 3)].position)}];
  return edges;
}

// A hole leaves an edge with no partner, and a flipped triangle runs an edge the same way as its
// neighbour, giving a count of 2. Failures are counted and reported once per shape, not once per
// edge.
void ExpectClosedAndConsistent(const MeshData& m, const std::string& what) {
  const auto edges = DirectedEdges(m);
  int bad = 0;
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1) ++bad;
  }
  EXPECT_EQ(bad, 0) << what << ": edges without exactly one opposite partner";
}

// The point of the shape's core nearest to p: outward means away from it.
Vec3 CoreOf(const PrimitiveDesc& s, Vec3 p) {
  Vec3 axis = s.axis == PrimitiveAxis::X ? Vec3{1, 0, 0} : s.axis == PrimitiveAxis::Z ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  const Vec3 local = p - s.center;
  if (s.kind == PrimitiveKind::Torus) {
    // Removing the part along the axis leaves the direction towards the ring inside the tube. A
    // point on the axis has no such direction, so the centre is used there instead of normalising
    // a zero vector.
    const Vec3 flat = local - axis * glm::dot(local, axis);
    return s.center + (glm::length(flat) > 0 ? glm::normalize(flat) * s.radius : Vec3{0});
  }
  if (s.kind == PrimitiveKind::Capsule) {
    // The core is the line between the centres of the two round ends: height 4 and radius 0.5 give
    // 1.5 each way. A capsule shorter than its own width has a half length of 0 and is treated as
    // a sphere.
    const float half = std::max(s.height / 2 - s.radius, 0.0f);
    return s.center + axis * std::clamp(glm::dot(local, axis), -half, half);
  }
  // The remaining closed shapes tested here are convex around their centre, so outward is simply
  // away from it.
  return s.center;
}

}  // namespace

TEST(MeshBuilder, ClosedShapesAreWatertightOutwardAndSized) {
  struct Case {
    const char* name;
    PrimitiveDesc shape;
    size_t triangles;
    Vec3 min, max;
  };
  PrimitiveDesc box;
  box.size = {2, 4, 6};
  box.center = {0, 2, 0};  // pivot at the bottom
  PrimitiveDesc cylinder;
  cylinder.kind = PrimitiveKind::Cylinder;
  cylinder.radius = 1;
  cylinder.height = 3;
  cylinder.segments = 8;
  cylinder.axis = PrimitiveAxis::X;
  PrimitiveDesc cone = cylinder;
  cone.kind = PrimitiveKind::Cone;
  cone.axis = PrimitiveAxis::Y;
  cone.segments = 6;
  PrimitiveDesc frustum = cone;
  frustum.topRadius = 0.5f;
  PrimitiveDesc sphere;
  sphere.kind = PrimitiveKind::Sphere;
  sphere.radius = 2;
  sphere.segments = 10;
  sphere.rings = 5;
  PrimitiveDesc capsule;
  capsule.kind = PrimitiveKind::Capsule;
  capsule.radius = 0.5f;
  capsule.height = 4;
  capsule.segments = 8;
  capsule.rings = 6;
  capsule.axis = PrimitiveAxis::Z;
  PrimitiveDesc torus;
  torus.kind = PrimitiveKind::Torus;
  torus.radius = 5;
  torus.tubeRadius = 1;
  torus.segments = 16;
  torus.rings = 6;
  torus.axis = PrimitiveAxis::Z;  // a ring to fly through along +z
  torus.center = {0, 10, 0};

  // Triangle counts follow from the segments: a cylinder has two side triangles and one in each
  // cap per segment, and a sphere loses one per segment at each pole. Bounds are those of the
  // faceted shape, not the ideal one. With 5 rings no sphere vertex lies on the equator, so z
  // reaches 2 * sin(72°) = 1.90, and 10 segments bring x down to 1.81.
  const Case cases[] = {
      {"box", box, 12, {-1, 0, -3}, {1, 4, 3}},
      {"cylinder along x", cylinder, 8 * 4, {-1.5f, -1, -1}, {1.5f, 1, 1}},
      {"cone", cone, 6 * 2, {-0.866f, -1.5f, -1}, {0.866f, 1.5f, 1}},
      {"cut-off cone", frustum, 6 * 4, {-0.866f, -1.5f, -1}, {0.866f, 1.5f, 1}},
      {"sphere", sphere, 10 * (5 * 2 - 2), {-1.81f, -2, -1.90f}, {1.81f, 2, 1.90f}},
      {"capsule along z", capsule, 8 * (6 * 2 - 2 + 2), {-0.5f, -0.5f, -2}, {0.5f, 0.5f, 2}},
      {"torus along z", torus, 16 * 6 * 2, {-6, 4, -0.866f}, {6, 16, 0.866f}},
  };
  for (const Case& c : cases) {
    const MeshData m = MeshBuilder::Build(c.shape);
    EXPECT_EQ(m.TriangleCount(), c.triangles) << c.name;
    ExpectClosedAndConsistent(m, c.name);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(m.bounds.max[a], c.max[a], 0.01f) << c.name << " axis " << a;
      EXPECT_NEAR(m.bounds.min[a], c.min[a], 0.01f) << c.name << " axis " << a;
    }
    for (size_t i = 0; i < m.vertices.size(); i += 3) {
      const Vec3 a = m.vertices[i].position, b = m.vertices[i + 1].position, d = m.vertices[i + 2].position;
      const Vec3 n = m.vertices[i].normal;
      ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << c.name;
      // Taking the corners in order must give a cross product on the normal's side, so winding and
      // stored normal cannot disagree.
      EXPECT_GT(glm::dot(glm::cross(b - a, d - a), n), 0) << c.name << ": winding disagrees with the normal";
      const Vec3 centroid = (a + b + d) / 3.0f;
      // The test above would pass if both winding and normal pointed inward; this one rules that
      // out.
      EXPECT_GT(glm::dot(n, centroid - CoreOf(c.shape, centroid)), 0) << c.name << " triangle " << i / 3;
    }
  }
}

TEST(MeshBuilder, PlanePaintAndTextureCoordinates) {
  PrimitiveDesc plane;
  plane.kind = PrimitiveKind::Plane;
  plane.size = {45, 0, 2000};
  plane.subdivisions = 2;
  MeshPaint paint;
  paint.color = {1, 0, 0, 1};
  paint.secondaryColor = {0, 0, 1, 1};
  paint.mode = ColorMode::Gradient;
  paint.textureScale = {1, 40};
  const MeshData m = MeshBuilder::Build(plane, paint);
  // Two subdivisions give 2 x 2 squares of two triangles each.
  ASSERT_EQ(m.TriangleCount(), 8u);
  float maxV = 0;
  for (const MeshVertex& v : m.vertices) {
    EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    maxV = std::max(maxV, v.uv.y);
    const Color c = UnpackColor(v.color);
    // Gradient along the plane's length: red at −z, blue at +z.
    const float t = (v.position.z + 1000) / 2000;
    EXPECT_NEAR(c.r, 1 - t, 0.01f);
    EXPECT_NEAR(c.b, t, 0.01f);
  }
  // The largest v equals the second texture scale, so the texture repeats 40 times along the
  // plane's length.
  EXPECT_FLOAT_EQ(maxV, 40);
  const auto edges = DirectedEdges(m);
  int border = 0;
  for (const auto& [edge, count] : edges)
    if (!edges.count({edge.second, edge.first})) ++border;
  // Each of the four sides is split in two, giving 8 outline edges.
  EXPECT_EQ(border, 8);  // an open sheet: only its outline has no partner
}

TEST(MeshBuilder, OddInputGivesSaneMeshes) {
  PrimitiveDesc s;
  s.kind = PrimitiveKind::Cylinder;
  s.segments = 1;  // clamped to a triangle prism
  EXPECT_EQ(MeshBuilder::Build(s).TriangleCount(), 3u * 4u);
  s.radius = 0;  // nothing to see: degenerate faces are dropped
  EXPECT_EQ(MeshBuilder::Build(s).TriangleCount(), 0u);
  // A description alone holds no heights, so this kind yields an empty mesh here; terrain goes
  // through BuildTerrain.
  s.kind = PrimitiveKind::Terrain;
  EXPECT_TRUE(MeshBuilder::Build(s).vertices.empty());
  s.kind = PrimitiveKind::Box;
  s.size = {-2, 2, 2};  // a negative size is a size
  EXPECT_NEAR(MeshBuilder::Build(s).bounds.max.x, 1, 1e-6f);
}

TEST(MeshBuilder, TerrainPatchesFollowTheFieldAtEachDetail) {
  // The heights below form an even ramp, 10 per sample in x and 1 in z. A flat slope is met
  // exactly by triangles of any size, so the coarse mesh can be held to the same tolerance as the
  // full one.
  HeightField field(800, 9);  // 100 m between samples
  for (int z = 0; z < 9; ++z)
    for (int x = 0; x < 9; ++x) field.SetSample(x, z, float(x * 10 + z));
  const TerrainPalette palette;
  // The last four numbers are the first sample in x and z, the cells per side and the step. Eight
  // cells at step 1 give 8 x 8 x 2 = 128 triangles, and step 2 gives 4 x 4 x 2 = 32.
  const MeshData full = MeshBuilder::BuildTerrain(field, palette, 0, 0, 0, 8, 1);
  const MeshData coarse = MeshBuilder::BuildTerrain(field, palette, 0, 0, 0, 8, 2);
  const MeshData corner = MeshBuilder::BuildTerrain(field, palette, 0, 4, 4, 4, 1);
  EXPECT_EQ(full.TriangleCount(), 128u);
  EXPECT_EQ(coarse.TriangleCount(), 32u);
  EXPECT_EQ(corner.TriangleCount(), 32u);
  // The patch starts at sample 4, and -400 + 4 * 100 = 0.
  EXPECT_FLOAT_EQ(corner.bounds.min.x, 0);
  EXPECT_FLOAT_EQ(corner.bounds.max.z, 400);
  for (const MeshData* m : {&full, &coarse, &corner})
    for (const MeshVertex& v : m->vertices) {
      EXPECT_GT(v.normal.y, 0.5f);
      EXPECT_NEAR(v.position.y, field.HeightAt(v.position.x, v.position.z), 1e-3f);
    }
  TerrainEdges edges{};
  // Step 2 leaves 4 sections on each of the 4 edges, with two wall triangles each. The entries of
  // edges are running vertex ends: 96 for the ground, then 24 more per wall, up to 192.
  const MeshData skirted = MeshBuilder::BuildTerrain(field, palette, 0, 0, 0, 8, 2, 50, &edges);
  ASSERT_EQ(skirted.TriangleCount(), 32u + 4 * 4 * 2);
  EXPECT_EQ(edges[0], 32u * 3) << "the ground comes first";
  for (size_t e = 0; e < 4; ++e) EXPECT_EQ(edges[e + 1] - edges[e], 4u * 6) << "edge " << e;
  EXPECT_EQ(edges[4], skirted.vertices.size());
  // The −z edge's wall stands along z = −400 and faces −z.
  for (size_t i = edges[0]; i < edges[1]; ++i) EXPECT_FLOAT_EQ(skirted.vertices[i].position.z, -400);
  for (size_t i = 32 * 3; i < skirted.vertices.size(); i += 3) {
    const Vec3 n = skirted.vertices[i].normal;
    const Vec3 centroid = (skirted.vertices[i].position + skirted.vertices[i + 1].position + skirted.vertices[i + 2].position) / 3.0f;
    EXPECT_NEAR(n.y, 0, 1e-5f);
    // The patch is centred on the origin, so the horizontal position of a wall triangle also gives
    // its outward direction.
    EXPECT_GT(glm::dot(Vec3(n.x, 0, n.z), Vec3(centroid.x, 0, centroid.z)), 0) << "skirts face out of the patch";
  }
}

TEST(MeshBuilder, TerrainColoursByHeightAndSlope) {
  const TerrainPalette p;
  struct Case { const char* what; float above, slope, patch; Color expected; };
  const Case cases[] = {
      {"beach", 2, 3, 0.2f, p.sand},           {"meadow", 120, 8, 0.1f, p.grass},
      {"forest", 200, 10, 0.99f, p.forest},    {"cliff", 300, 50, 0.5f, p.rock},
      {"summit", 1700, 20, 0.5f, p.snow},      {"sea floor", -40, 2, 0.5f, p.seaFloor},
      {"no forest on the beach", 3, 5, 0.99f, p.sand},
  };
  // The cases fix which rule wins: a patch value of 0.99 gives forest at 200 but sand at 3, so the
  // beach comes before the forest.
  for (const Case& c : cases) EXPECT_EQ(MeshBuilder::TerrainColor(p, c.above, c.slope, c.patch), c.expected) << c.what;
}
