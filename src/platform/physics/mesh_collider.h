#pragma once
// A static triangle mesh collider, for level geometry that boxes describe badly (ramps, decks,
// hulls). It is solid on the front faces only: ray casts pass through faces seen from behind.
//
// Content form, in the object's local frame (m):
//   {"type": "MeshCollider",
//    "vertices": [[0, 0, 0], [10, 0, 0], [0, 0, 10], …],
//    "triangles": [0, 2, 1, …]}        three vertex indices per triangle
// A triangle's front face is the one from which its vertices run clockwise (the left-handed
// frame's winding), so the face normal is cross(b − a, c − a).
// A mesh collider may be static, a trigger, or part of a kinematic rigid body; a moving
// (non-kinematic) body cannot carry a solid one and leaves it out with a log line.
#include <vector>

#include "platform/physics/collider.h"

namespace platform {

class MeshCollider final : public Collider {
 public:
  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  /// Replaces the mesh; it is checked and rebuilt at the next step or query.
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);

  static void describe(TypeInfo<MeshCollider>& t);

 private:
  bool BuildShape(detail::ShapeBuilder& builder) const override;
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace platform
