#pragma once
// Vertex data of a mesh, as the mesh builder makes it and the front end uploads it.
//
// Meshes are lists of triangles (three vertices each, no index buffer): every face has its own
// normal, which is what gives the flat-shaded low-poly look. Winding: for every triangle a, b, c
// the cross product (b − a) × (c − a), taken with the standard formula, points out of the shape.
#include <cstdint>
#include <vector>

#include "platform/math/types.h"

namespace platform {

/// Colour packed as 8-bit red, green, blue, alpha (red in the lowest byte).
uint32_t PackColor(const Color& c);
Color UnpackColor(uint32_t rgba);

struct MeshVertex {
  Vec3 position{0, 0, 0};  // metres, in the mesh's own frame
  Vec3 normal{0, 1, 0};    // unit face normal
  uint32_t color = 0xFFFFFFFFu;  // PackColor
  Vec2 uv{0, 0};           // texture coordinates (texture scale applied)
};

/// Axis-aligned box; empty until a point is added.
struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  bool empty = true;

  void Add(Vec3 p);
  void Add(const Bounds& other);
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Extents() const { return (max - min) * 0.5f; }
  /// Bounds of this box carried through `m` (a box around the eight moved corners).
  Bounds Transformed(const Mat4& m) const;
};

struct MeshData {
  std::vector<MeshVertex> vertices;  // three per triangle
  Bounds bounds;

  size_t TriangleCount() const { return vertices.size() / 3; }
  /// Adds a triangle with its face normal (from the winding) and one colour for all three corners.
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, uint32_t color, Vec2 uvA = {}, Vec2 uvB = {}, Vec2 uvC = {});
  /// Adds a triangle whose corners have their own colours.
  void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);
  /// Adds a quad a, b, c, d (in winding order) as two triangles.
  void AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d);
  /// Appends another mesh carried through `m` (normals through its rotation and scale).
  void Append(const MeshData& other, const Mat4& m);
};

}  // namespace platform
