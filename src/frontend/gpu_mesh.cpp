/*
 * Turns a mesh into one interleaved vertex buffer and supplies the per-instance values drawn with
 * it. The GpuMesh constructor packs and uploads the vertices, then records their four attributes
 * in the vertex array once. Before a draw, a caller either pairs Bind with SetConstantInstance or
 * uses BindInstances to read the same values from a buffer of GpuInstance. MakeInstance defines
 * how a matrix becomes those values.
 */
#include "frontend/gpu_mesh.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using namespace platform;

// Scales each clamped component to ±511 and keeps its low ten bits as two's complement: 1 becomes
// 0x1FF and −1 becomes 0x201. The top two bits stay 0.
uint32_t PackNormal(Vec3 n) {
  const auto part = [](float v) { return uint32_t(int32_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f))) & 0x3FFu; };
  return part(n.x) | (part(n.y) << 10) | (part(n.z) << 20);
}

std::vector<GpuVertex> PackVertices(const MeshData& mesh) {
  std::vector<GpuVertex> out;
  out.reserve(mesh.vertices.size());
  for (const MeshVertex& v : mesh.vertices)
    out.push_back({{v.position.x, v.position.y, v.position.z}, PackNormal(v.normal), v.color, {v.uv.x, v.uv.y}});
  return out;
}

GpuInstance MakeInstance(const Mat4& m, Vec2 uvOffset) {
  GpuInstance g{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) g.rows[r][c] = m[c][r];
  for (int axis = 0; axis < 3; ++axis) {
    // A column scaled by 2 gives 1/4; multiplying the normal by that and then by the matrix leaves
    // 1/2, the inverse scale normals need. A collapsed column gives 0 instead of dividing by zero.
    const float s2 = glm::dot(Vec3(m[axis]), Vec3(m[axis]));  // squared length of each column
    g.normalScale[axis] = s2 > 1e-20f ? 1.0f / s2 : 0.0f;
  }
  g.normalScale[3] = 0;
  g.uvOffset[0] = uvOffset.x;
  g.uvOffset[1] = uvOffset.y;
  return g;
}

GpuMesh::GpuMesh(const MeshData& mesh) : vao_(CreateVertexArray()), vbo_(CreateBuffer()), bounds_(mesh.bounds) {
  const std::vector<GpuVertex> vertices = PackVertices(mesh);
  count_ = GLsizei(vertices.size());
  glBindVertexArray(vao_.Get());
  // glVertexAttribPointer records the buffer bound at the time of the call, so this binding must
  // come before the attribute set-up.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.Get());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GpuVertex)), vertices.data(), GL_STATIC_DRAW);
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(attribute::kPosition);
  glVertexAttribPointer(attribute::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(attribute::kNormal);
  // The packed format must be declared with four components, though only three carry the normal.
  glVertexAttribPointer(attribute::kNormal, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(GpuVertex), at(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(attribute::kColor);
  glVertexAttribPointer(attribute::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), at(offsetof(GpuVertex, color)));
  glEnableVertexAttribArray(attribute::kUv);
  glVertexAttribPointer(attribute::kUv, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, uv)));
  glBindVertexArray(0);
}

// Enabled arrays are stored in the vertex array, so an earlier BindInstances would still be in
// force; disabling them lets the constants through.
void GpuMesh::Bind() const {
  glBindVertexArray(vao_.Get());
  for (GLuint a = attribute::kRow0; a <= attribute::kUvOffset; ++a) glDisableVertexAttribArray(a);
}

void GpuMesh::BindInstances(GLuint instances, size_t first) const {
  glBindVertexArray(vao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // The first instance is chosen by byte offset, so the draw itself counts from instance 0:
  // `first` = 10 starts at byte 800.
  const size_t base = first * sizeof(GpuInstance);
  const auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  for (GLuint r = 0; r < 3; ++r) {
    glEnableVertexAttribArray(attribute::kRow0 + r);
    glVertexAttribPointer(attribute::kRow0 + r, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), at(offsetof(GpuInstance, rows) + r * 16));
    // Divisor 1 advances the attribute once per instance, not per vertex.
    glVertexAttribDivisor(attribute::kRow0 + r, 1);
  }
  glEnableVertexAttribArray(attribute::kNormalScale);
  glVertexAttribPointer(attribute::kNormalScale, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), at(offsetof(GpuInstance, normalScale)));
  glVertexAttribDivisor(attribute::kNormalScale, 1);
  glEnableVertexAttribArray(attribute::kUvOffset);
  glVertexAttribPointer(attribute::kUvOffset, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), at(offsetof(GpuInstance, uvOffset)));
  glVertexAttribDivisor(attribute::kUvOffset, 1);
}

// Constant attribute values belong to the context, not to a vertex array, so one call serves every
// mesh drawn after it until they are set again.
void SetConstantInstance(const Mat4& localToWorld, Vec2 uvOffset) {
  const GpuInstance g = MakeInstance(localToWorld, uvOffset);
  for (GLuint r = 0; r < 3; ++r) glVertexAttrib4fv(attribute::kRow0 + r, g.rows[r]);
  glVertexAttrib4fv(attribute::kNormalScale, g.normalScale);
  glVertexAttrib4fv(attribute::kUvOffset, g.uvOffset);
}

}  // namespace frontend
