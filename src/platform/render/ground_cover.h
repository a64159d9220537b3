#pragma once
// Ground cover: the trees and houses that stand on a terrain, made from the terrain's own field
// and palette rather than placed one by one in a scene. Trees grow on a jittered grid wherever the
// palette paints forest (with a few lone ones on open land and hedgerows round the sown fields),
// houses gather in
// villages, and clearings (an airfield, its approaches) stay empty. The same field and cover
// always give the same trees, cut into squares of the grid so a drawer builds only those near
// the camera, at two levels of detail.
//
//   "cover": {"treeSpacing": 24, "forestDensity": 0.55,
//             "clearings": [{"center": [1500, 2500], "size": [400, 5000]}],
//             "villages": [{"center": [4200, 3100], "radius": 220, "houses": 14}]}
#include <string>
#include <vector>

#include "platform/core/type_info.h"
#include "platform/math/height_field.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_data.h"

namespace platform {

/// A rectangle of the terrain where nothing stands.
struct Clearing {
  Vec2 center{0, 0};          // local x, z in metres
  Vec2 size{100, 100};        // full width (own x) and length (own z) in metres
  float headingDegrees = 0;   // turn of the length axis about +y (0: along +z, 90: along +x)

  /// Whether local x, z lies inside.
  bool Contains(Vec2 xz) const;
  friend bool operator==(const Clearing&, const Clearing&) = default;
};

/// A cluster of houses around a point.
struct Village {
  Vec2 center{0, 0};       // local x, z in metres
  float radius = 200;      // metres from the centre to the outermost houses
  int houses = 12;

  friend bool operator==(const Village&, const Village&) = default;
};

/// A small city: blocks of buildings round a middle, the tallest (towers) in the middle.
struct City {
  Vec2 center{0, 0};          // local x, z in metres
  float radius = 800;         // metres to the outermost blocks
  float blockMetres = 110;    // side of a block, streets included
  float towerHeight = 120;    // metres: the tallest towers in the middle
  float lowHeight = 10;       // metres: the low buildings at the edge

  friend bool operator==(const City&, const City&) = default;
};

/// A road: a flat strip along a line of points, laid over the ground.
struct Road {
  std::vector<Vec2> points;   // local x, z in metres, two or more
  float width = 9;            // metres

  friend bool operator==(const Road&, const Road&) = default;
};

/// Something standing on the ground that an aeroplane hits: a box turned about +y.
struct CoverObstacle {
  Vec3 center{0, 0, 0};       // local metres
  Vec3 halfSize{1, 1, 1};     // metres
  float yawDegrees = 0;       // turn about +y
};

/// What stands on a terrain, and how it looks.
struct GroundCover {
  bool trees = true;
  float treeSpacing = 24;        // metres between the grid points a tree may stand on
  float forestDensity = 0.55f;   // 0 … 1: share of the grid points in forest that hold a tree
  float loneTrees = 0.025f;      // 0 … 1: share of the grid points on open land that hold a tree
  float hedgeTrees = 0.35f;      // 0 … 1: share of the grid points along the edges of sown fields that do
  float treeHeight = 14;         // metres, the average; each tree is 0.75 … 1.3 of it
  Color crown{0.18f, 0.42f, 0.20f, 1};      // at the foot of a crown
  Color crownTop{0.36f, 0.62f, 0.30f, 1};   // at its tip
  Color walls{0.95f, 0.93f, 0.88f, 1};
  std::vector<Color> roofs{{0.75f, 0.31f, 0.23f, 1}, {0.55f, 0.27f, 0.22f, 1}, {0.42f, 0.44f, 0.48f, 1}};
  Color road{0.36f, 0.37f, 0.39f, 1};
  std::vector<Color> facades{{0.62f, 0.70f, 0.78f, 1}, {0.83f, 0.80f, 0.74f, 1}, {0.45f, 0.55f, 0.66f, 1},
                             {0.74f, 0.66f, 0.58f, 1}};  // glass, stone, blue glass, brick
  std::vector<Clearing> clearings;
  std::vector<Village> villages;
  std::vector<City> cities;
  std::vector<Road> roads;

  friend bool operator==(const GroundCover&, const GroundCover&) = default;
  static void describe(TypeInfo<GroundCover>& t);
};

/// What is wrong with a cover, one line per problem (empty when it is usable as it is). Build
/// still accepts such a cover and uses the nearest allowed values.
std::vector<std::string> CoverProblems(const GroundCover& cover);

/// How much of each thing a cover mesh shows.
enum class CoverDetail {
  Near,     // two stacked crowns for every tree
  Far,      // one crown for every third tree, for the middle distance
  Distant,  // only the tall buildings (towers), seen from far off
};

class GroundCoverBuilder {
 public:
  /// The cover of a square of the field in its own frame: the grid cells `cells` × `cells` from
  /// sample (x0, z0). Things stand on the lowest of the terrain surfaces drawn with every sample,
  /// every second and every fourth, so they never float above the ground drawn under them.
  static MeshData Build(const HeightField& field, const TerrainPalette& palette, const GroundCover& cover,
                        float seaLevel, int x0, int z0, int cells, CoverDetail detail);

  /// Where the foot of every tree Build places on the square stands (local, metres).
  static std::vector<Vec3> Trees(const HeightField& field, const TerrainPalette& palette, const GroundCover& cover,
                                 float seaLevel, int x0, int z0, int cells);

  /// The solid boxes of everything Build places on the square (trees, houses, city buildings),
  /// appended to `out` (local, metres): what an aeroplane crashes into.
  static void Obstacles(const HeightField& field, const TerrainPalette& palette, const GroundCover& cover,
                        float seaLevel, int x0, int z0, int cells, std::vector<CoverObstacle>& out);

  /// Metres above the ground of the tallest thing any cover can stand (for bounds).
  static constexpr float kTallestMetres = 260;
};

}  // namespace platform
