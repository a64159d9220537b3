#pragma once
// A mesh in GPU memory: one vertex buffer and the vertex array that reads it.
//
// Vertex layout (28 bytes): location 0 position (3 floats), 1 normal (signed 10:10:10:2),
// 2 colour (4 bytes), 3 texture coordinates (2 floats). Locations 4 … 8 are per-instance:
// 4–6 the rows of a world matrix, 7 the normal scale (1 / scale², for non-uniform scale),
// 8 the texture offset. Meshes drawn one at a time leave those as constant attributes.
#include <cstdint>
#include <vector>

#include "frontend/gl_objects.h"
#include "platform/render/mesh_data.h"

namespace frontend {

struct GpuVertex {
  float position[3];
  uint32_t normal;  // GL_INT_2_10_10_10_REV
  uint32_t color;   // RGBA8
  float uv[2];
};
static_assert(sizeof(GpuVertex) == 28);

/// Per-instance data (80 bytes): see the layout above.
struct GpuInstance {
  float rows[3][4];
  float normalScale[4];
  float uvOffset[4];
};

/// Packs a unit normal into 10:10:10:2 signed normalised form.
uint32_t PackNormal(platform::Vec3 n);
std::vector<GpuVertex> PackVertices(const platform::MeshData& mesh);
/// Instance data for a world matrix (rotation, scale and translation, no shear) and an offset.
GpuInstance MakeInstance(const platform::Mat4& localToWorld, platform::Vec2 uvOffset);

namespace attribute {
inline constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kUv = 3, kRow0 = 4, kNormalScale = 7, kUvOffset = 8;
}

class GpuMesh {
 public:
  GpuMesh() = default;
  explicit GpuMesh(const platform::MeshData& mesh);

  bool Empty() const { return count_ == 0; }
  GLsizei VertexCount() const { return count_; }
  const platform::Bounds& Bounds() const { return bounds_; }
  /// Binds the vertex array (for drawing with constant instance attributes).
  void Bind() const;
  /// Binds and points the instance attributes at `instances`, starting at instance `first`.
  void BindInstances(GLuint instances, size_t first) const;

 private:
  GlVertexArray vao_;
  GlBuffer vbo_;
  GLsizei count_ = 0;
  platform::Bounds bounds_;
};

/// Sets the instance attributes to constants for meshes drawn without an instance buffer.
void SetConstantInstance(const platform::Mat4& localToWorld, platform::Vec2 uvOffset = {0, 0});

}  // namespace frontend
