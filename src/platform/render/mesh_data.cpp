/*
 * Turns corners into flat-shaded triangle lists. AddQuad and the one-colour AddTriangle both end
 * in the vertex overload, which works out the face normal, stores three vertices and grows the
 * bounds. Append copies finished triangles through a matrix instead, carrying their normals along.
 * Either way the vertices stay in groups of three and the bounds cover each position added.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace platform {

uint32_t PackColor(const Color& c) {
  // Clamping first keeps an out-of-range channel out of its neighbours' bits; 0.5 gives 127.5,
  // which rounds to 128.
  const auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

Color UnpackColor(uint32_t rgba) {
  return {float(rgba & 0xFF) / 255.0f, float((rgba >> 8) & 0xFF) / 255.0f, float((rgba >> 16) & 0xFF) / 255.0f,
          float((rgba >> 24) & 0xFF) / 255.0f};
}

void Bounds::Add(Vec3 p) {
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = glm::min(min, p);
  max = glm::max(max, p);
}

void Bounds::Add(const Bounds& other) {
  // The zero corners of an empty box would otherwise pull the origin into this one.
  if (other.empty) return;
  Add(other.min);
  Add(other.max);
}

Bounds Bounds::Transformed(const Mat4& m) const {
  Bounds out;
  if (empty) return out;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: i = 5 (binary 101) takes max.x, min.y, max.z.
    const Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    out.Add(Vec3(m * Vec4(corner, 1.0f)));
  }
  return out;
}

void MeshData::AddTriangle(Vec3 a, Vec3 b, Vec3 c, uint32_t color, Vec2 uvA, Vec2 uvB, Vec2 uvC) {
  AddTriangle(MeshVertex{a, {}, color, uvA}, MeshVertex{b, {}, color, uvB}, MeshVertex{c, {}, color, uvC});
}

void MeshData::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  const Vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
  const float length = glm::length(cross);
  // Written as a negated test so that a NaN length is dropped too.
  if (!(length > 1e-12f)) return;  // degenerate (a pole or a zero-size shape): nothing to draw
  const Vec3 normal = cross / length;
  for (const MeshVertex* v : {&a, &b, &c}) {
    MeshVertex copy = *v;
    copy.normal = normal;
    vertices.push_back(copy);
    bounds.Add(copy.position);
  }
}

void MeshData::AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void MeshData::Append(const MeshData& other, const Mat4& m) {
  // The inverse transpose keeps normals perpendicular to their faces under uneven scale.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  // A mirroring matrix turns the winding inside out: swap two corners to keep it outward.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
  vertices.reserve(vertices.size() + other.vertices.size());
  for (size_t i = 0; i + 2 < other.vertices.size(); i += 3) {
    MeshVertex tri[3] = {other.vertices[i], other.vertices[i + 1], other.vertices[i + 2]};
    if (mirrored) std::swap(tri[1], tri[2]);
    for (MeshVertex& v : tri) {
      v.position = Vec3(m * Vec4(v.position, 1.0f));
      const Vec3 n = normalMatrix * v.normal;
      const float len = glm::length(n);
      v.normal = len > 0 ? n / len : v.normal;
      vertices.push_back(v);
      bounds.Add(v.position);
    }
  }
}

}  // namespace platform
