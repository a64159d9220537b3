#pragma once
// MeshBuilder: vertex data for primitive shapes and height-field terrain, in the world's
// conventions (x right, y up, z forward), flat-shaded with one normal per face and outward
// winding (see mesh_data.h). Pure C++: the front end uploads the result, tests inspect it.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/math/height_field.h"
#include "platform/render/mesh_data.h"
#include "platform/render/primitive.h"

namespace platform {

struct NearRing;

/// A rectangle of open grass where nothing is sown (round a runway, say).
struct Meadow {
  Vec2 center{0, 0};         // local x, z in metres
  Vec2 size{100, 100};       // full width (own x) and length (own z) in metres
  float headingDegrees = 0;  // turn of the length axis about +y

  /// Whether local x, z lies inside.
  bool Contains(Vec2 xz) const;
  friend bool operator==(const Meadow&, const Meadow&) = default;
};

/// Colours of terrain by height and slope, and of the sea.
struct TerrainPalette {
  Color sand{0.86f, 0.80f, 0.60f, 1};
  Color grass{0.44f, 0.63f, 0.31f, 1};
  Color forest{0.20f, 0.42f, 0.22f, 1};
  Color rock{0.55f, 0.52f, 0.49f, 1};
  Color snow{0.95f, 0.96f, 0.98f, 1};
  Color seaFloor{0.62f, 0.66f, 0.52f, 1};
  Color water{0.16f, 0.47f, 0.66f, 1};
  float beachHeight = 7;      // metres above sea level that are still sand
  float treeLine = 950;       // metres above sea level where forest gives way to grass and rock
  float snowLine = 1350;      // metres above sea level where snow begins
  float rockSlope = 33;       // degrees: steeper faces are bare rock
  float forestCover = 0.45f;  // 0 … 1: share of the lowland that is forest
  float fieldCover = 0;       // 0 … 1: share of the open lowland under crops, in fields of 2 × 2 cells
  std::vector<Color> fieldColors{{0.80f, 0.75f, 0.43f, 1}, {0.55f, 0.72f, 0.33f, 1}, {0.70f, 0.74f, 0.42f, 1},
                                 {0.71f, 0.58f, 0.40f, 1}};  // wheat, young crops, hay, ploughed soil
  std::vector<Meadow> meadows;  // where no field is sown

  friend bool operator==(const TerrainPalette&, const TerrainPalette&) = default;
  static void describe(TypeInfo<TerrainPalette>& t);
};

/// Where a terrain patch's skirts lie among its vertices: edge e (−z, +z, −x, +x) runs from
/// entry e to entry e + 1; entry 0 is also where the ground's own triangles end.
using TerrainEdges = std::array<size_t, 5>;

class MeshBuilder {
 public:
  /// The triangles of a primitive shape (a Terrain kind gives an empty mesh: see BuildTerrain).
  static MeshData Build(const PrimitiveDesc& shape, const MeshPaint& paint = {});

  /// One square patch of terrain in the field's own frame: `cells` × `cells` grid cells from
  /// sample (x0, z0), taking every `step`-th sample (1 for full detail, 2, 4 … for distant
  /// patches). Faces are coloured by height above `seaLevel` and slope. With `skirtDepth` > 0 the
  /// patch hangs a wall that deep below each edge, hiding cracks next to patches of other detail;
  /// `edges` (optional) hears where each edge's wall lies.
  static MeshData BuildTerrain(const HeightField& field, const TerrainPalette& palette, float seaLevel, int x0,
                               int z0, int cells, int step = 1, float skirtDepth = 0, TerrainEdges* edges = nullptr);

  /// The fine ground near the camera over `cells` × `cells` grid cells from sample (x0, z0):
  /// each cell cut into the ring's subdivisions, its heights those of NearGroundRise blended by
  /// the ring (none at its edge, where it meets BuildTerrain's full detail exactly), coloured
  /// like BuildTerrain's faces.
  static MeshData BuildNearTerrain(const HeightField& field, const TerrainPalette& palette, float seaLevel, int x0,
                                   int z0, int cells, const NearRing& ring);

  /// Colour of a terrain face at `heightAboveSea` metres with a slope of `slopeDegrees`;
  /// `patch` (0 … 1) is a smooth noise value that places the forest patches (ForestNoise);
  /// `field` is the face's field (FieldAt), −1 for open land.
  static Color TerrainColor(const TerrainPalette& palette, float heightAboveSea, float slopeDegrees, float patch,
                            int field = -1);

  /// The forest noise (0 … 1) at local x, z: woods of a few hundred metres inside larger regions.
  static float ForestNoise(float x, float z);
  /// Whether ground at `heightAboveSea` metres is forest for a ForestNoise value of `patch`.
  static bool IsForest(const TerrainPalette& palette, float heightAboveSea, float patch);
  /// Which of the palette's field colours the ground at local x, z is sown with, or −1 for open
  /// land. Fields are blocks of FieldCells × FieldCells grid cells (about kFieldMetres across), so
  /// every level of detail down to every FieldCells / 2-th sample draws them alike; steep, high,
  /// shore and sea ground holds none.
  static constexpr float kFieldMetres = 187.5f;
  static int FieldCells(const HeightField& field);
  static int FieldAt(const HeightField& field, const TerrainPalette& palette, float seaLevel, float x, float z);

  /// Height of the surface BuildTerrain makes with every `step`-th sample at local x, z (the
  /// triangles split along the diagonal toward +x +z), so that what stands on it meets it.
  static float TerrainSurfaceHeight(const HeightField& field, float x, float z, int step);
};

}  // namespace platform
