#pragma once
// MeshBuilder: vertex data for primitive shapes and height-field terrain, in the world's
// conventions (x right, y up, z forward), flat-shaded with one normal per face and outward
// winding (see mesh_data.h). Pure C++: the front end uploads the result, tests inspect it.
#include <array>
#include <cstddef>

#include "platform/math/height_field.h"
#include "platform/render/mesh_data.h"
#include "platform/render/primitive.h"

namespace platform {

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

  /// Colour of a terrain face at `heightAboveSea` metres with a slope of `slopeDegrees`;
  /// `patch` (0 … 1) is a smooth noise value that places the forest patches.
  static Color TerrainColor(const TerrainPalette& palette, float heightAboveSea, float slopeDegrees, float patch);
};

}  // namespace platform
