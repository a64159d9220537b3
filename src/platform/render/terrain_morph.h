#pragma once
// A terrain patch's level of detail that can turn into the next coarser level by degrees: each
// vertex knows where it lies on the coarser level's surface, with the light and colour it has
// there (every face of a level lies inside one face of the next, the grids being split along the
// same diagonal), so a patch eases from one level into the other instead of popping when it
// changes level. The skirts move with the ground they hang from.
#include <vector>

#include "platform/math/height_field.h"
#include "platform/render/mesh_builder.h"

namespace platform {

struct TerrainMorph {
  struct Target {
    float y = 0;        // metres
    Vec3 normal{0, 1, 0};
    uint32_t color = 0;  // PackColor
  };
  MeshData mesh;                // the level as BuildTerrain makes it
  std::vector<Target> targets;  // one per vertex of mesh

  /// The level `t` (0 … 1) of the way to the coarser one (0: the level itself, 1: the coarser
  /// one's picture).
  MeshData At(float t) const;
};

/// BuildTerrain's patch with every `step`-th sample, with its vertices' places in the level of
/// every 2 × `step`-th sample.
TerrainMorph BuildTerrainMorph(const HeightField& field, const TerrainPalette& palette, float seaLevel, int x0, int z0,
                               int cells, int step, float skirtDepth, TerrainEdges* edges);

}  // namespace platform
