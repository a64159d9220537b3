#pragma once
// A static height field collider for ground and hills: a regular grid of heights.
//
// Content form:
//   {"type": "TerrainCollider",
//    "size": [2000, 300, 2000],    width along local x, greatest height, length along local z (m)
//    "columns": 129, "rows": 129,  samples along x and along z, each at least 2
//    "heights": [0, 0.1, …]}       columns × rows values of 0 … 1, row by row: the sample of
//                                  column c (x) and row r (z) is heights[r × columns + c]
// The grid's first sample sits at the object's position; the field covers local x 0 … width,
// z 0 … length, and sample values v stand at height v × size.y. Without "heights" the field is
// flat at height 0. The same values describe the terrain mesh the renderer draws. Like a mesh
// collider it may be static, a trigger or part of a kinematic body, but not a solid part of a
// moving one.
#include <vector>

#include "platform/physics/collider.h"

namespace platform {

class TerrainCollider final : public Collider {
 public:
  Vec3 Size() const { return size_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  const std::vector<float>& Heights() const { return heights_; }
  /// Replaces the grid (see the content form above); checked and rebuilt at the next step or query.
  void SetHeights(Vec3 size, int columns, int rows, std::vector<float> heights);

  static void describe(TypeInfo<TerrainCollider>& t);

 private:
  bool BuildShape(detail::ShapeBuilder& builder) const override;
  Vec3 size_{100, 10, 100};
  int columns_ = 2;
  int rows_ = 2;
  std::vector<float> heights_;
};

}  // namespace platform
