/*
 * Turns vertex and index lists into a Bullet triangle mesh. SetMesh stores them unchecked;
 * BuildShape checks them, then writes scaled copies into the builder's ShapeData, so Bullet never
 * reads the component's own vectors.
 */
#include "platform/physics/mesh_collider.h"

#include <cmath>

#include "platform/physics/physics_internal.h"

namespace platform {

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

bool MeshCollider::BuildShape(detail::ShapeBuilder& builder) const {
  if (vertices_.empty() || triangles_.empty())
    return builder.Fail("the mesh needs \"vertices\" and \"triangles\" (three vertex indices each)");
  if (triangles_.size() % 3 != 0)
    return builder.Fail("\"triangles\" holds " + std::to_string(triangles_.size()) +
                        " indices, not a multiple of 3");
  // Every index must be in 0 … size − 1, as it addresses the vertex buffer directly: with 4
  // vertices, 3 passes and 4 fails.
  for (size_t i = 0; i < triangles_.size(); ++i)
    if (triangles_[i] < 0 || size_t(triangles_[i]) >= vertices_.size())
      return builder.Fail("triangles[" + std::to_string(i) + "] = " + std::to_string(triangles_[i]) +
                          " names no vertex (there are " + std::to_string(vertices_.size()) + ")");
  // One sum tests three coordinates, since a NaN or infinity in any of them leaves the sum
  // non-finite.
  for (size_t i = 0; i < vertices_.size(); ++i)
    if (!std::isfinite(vertices_[i].x + vertices_[i].y + vertices_[i].z))
      return builder.Fail("vertices[" + std::to_string(i) + "] is not a finite point");

  detail::ShapeData& out = builder.Out();
  // The scale is baked into the vertices: (1, 2, 3) at scale (2, 1, 1) is stored as 2, 2, 3.
  const Vec3 s = builder.Scale();
  out.vertices.reserve(vertices_.size() * 3);
  for (const Vec3& v : vertices_) {
    out.vertices.push_back(v.x * s.x);
    out.vertices.push_back(v.y * s.y);
    out.vertices.push_back(v.z * s.z);
  }
  out.indices = triangles_;
  // Bullet keeps pointers into both buffers, so they are filled first and must not be resized
  // while the shape lives.
  out.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
      int(out.indices.size() / 3), out.indices.data(), int(3 * sizeof(int)), int(vertices_.size()),
      out.vertices.data(), int(3 * sizeof(btScalar)));
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true, true);
  out.concave = true;
  return true;
}

void MeshCollider::describe(TypeInfo<MeshCollider>& t) {
  t.Base<Collider>().Field("vertices", &MeshCollider::vertices_).Field("triangles", &MeshCollider::triangles_);
}

}  // namespace platform
