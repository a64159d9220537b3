#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/scalar.h"

namespace platform {

namespace {

constexpr float kTwoPi = 2 * kPi;

MeshVertex V(Vec3 p, Vec2 uv) { return MeshVertex{p, {}, 0xFFFFFFFFu, uv}; }

// Six faces, each with two tangents u, v whose cross product is the outward normal, so the quad
// −u−v, +u−v, +u+v, −u+v winds outward.
void AddBox(MeshData& m, Vec3 size) {
  const Vec3 h = glm::abs(size) * 0.5f;
  struct Face { Vec3 n, u, v; };
  const Face faces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    const Vec3 c = f.n * h, u = f.u * h, v = f.v * h;
    m.AddQuad(V(c - u - v, {0, 0}), V(c + u - v, {1, 0}), V(c + u + v, {1, 1}), V(c - u + v, {0, 1}));
  }
}

void AddPlane(MeshData& m, Vec3 size, int cells) {
  const float w = std::fabs(size.x), d = std::fabs(size.z);
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      const float u0 = float(i) / float(cells), u1 = float(i + 1) / float(cells);
      const float v0 = float(j) / float(cells), v1 = float(j + 1) / float(cells);
      const float x0 = (u0 - 0.5f) * w, x1 = (u1 - 0.5f) * w, z0 = (v0 - 0.5f) * d, z1 = (v1 - 0.5f) * d;
      // Facing +y with u = +x, v = −z.
      m.AddQuad(V({x0, 0, z1}, {u0, v1}), V({x1, 0, z1}, {u1, v1}), V({x1, 0, z0}, {u1, v0}), V({x0, 0, z0}, {u0, v0}));
    }
}

struct ProfilePoint {
  float radius, y;
};

// Surface of revolution about +y from a profile that runs from bottom to top: cylinders, cones,
// spheres and capsules. Walking around with the angle increasing and up the profile winds outward.
void AddLathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
  const float y0 = profile.front().y, y1 = profile.back().y;
  const auto vOf = [&](float y) { return y1 > y0 ? (y - y0) / (y1 - y0) : 0.0f; };
  const auto at = [](const ProfilePoint& p, float angle) {
    return Vec3{p.radius * std::sin(angle), p.y, p.radius * std::cos(angle)};
  };
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const ProfilePoint& p = profile[i];
    const ProfilePoint& q = profile[i + 1];
    for (int k = 0; k < segments; ++k) {
      const float a0 = kTwoPi * float(k) / float(segments), a1 = kTwoPi * float(k + 1) / float(segments);
      const float u0 = float(k) / float(segments), u1 = float(k + 1) / float(segments);
      m.AddQuad(V(at(p, a0), {u0, vOf(p.y)}), V(at(p, a1), {u1, vOf(p.y)}), V(at(q, a1), {u1, vOf(q.y)}),
                V(at(q, a0), {u0, vOf(q.y)}));
    }
  }
}

// One hemisphere's profile (or a whole sphere's): angles from `from` to `to` radians of latitude.
void AddArc(std::vector<ProfilePoint>& out, float radius, float centreY, float from, float to, int bands) {
  for (int j = 0; j <= bands; ++j) {
    const float phi = from + (to - from) * float(j) / float(bands);
    float r = radius * std::cos(phi);
    if (std::fabs(phi) >= kPi * 0.5f - 1e-6f) r = 0;  // exactly on the axis at the poles
    out.push_back({r, centreY + radius * std::sin(phi)});
  }
}

void AddTorus(MeshData& m, float ring, float tube, int segments, int sides) {
  const auto at = [&](float a, float b) {
    const float r = ring + tube * std::cos(b);
    return Vec3{r * std::sin(a), tube * std::sin(b), r * std::cos(a)};
  };
  for (int k = 0; k < segments; ++k)
    for (int j = 0; j < sides; ++j) {
      const float a0 = kTwoPi * float(k) / float(segments), a1 = kTwoPi * float(k + 1) / float(segments);
      const float b0 = kTwoPi * float(j) / float(sides), b1 = kTwoPi * float(j + 1) / float(sides);
      const float u0 = float(k) / float(segments), u1 = float(k + 1) / float(segments);
      const float v0 = float(j) / float(sides), v1 = float(j + 1) / float(sides);
      m.AddQuad(V(at(a0, b0), {u0, v0}), V(at(a1, b0), {u1, v0}), V(at(a1, b1), {u1, v1}), V(at(a0, b1), {u0, v1}));
    }
}

// Rotation that stands a shape built along +y on another axis (det +1, so winding stays outward).
Vec3 ToAxis(Vec3 p, PrimitiveAxis axis) {
  switch (axis) {
    case PrimitiveAxis::X: return {p.y, -p.x, p.z};
    case PrimitiveAxis::Z: return {p.x, -p.z, p.y};
    case PrimitiveAxis::Y: break;
  }
  return p;
}

Color Mix(const Color& a, const Color& b, float t) {
  return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
          LerpUnclamped(a.a, b.a, t)};
}

Color Shade(const Color& c, float factor) {
  return {Clamp01(c.r * factor), Clamp01(c.g * factor), Clamp01(c.b * factor), c.a};
}

}  // namespace

MeshData MeshBuilder::Build(const PrimitiveDesc& shape, const MeshPaint& paint) {
  MeshData m;
  const int segments = std::clamp(shape.segments, 3, 128);
  const int rings = std::clamp(shape.rings, 2, 64);
  const float radius = std::fabs(shape.radius);
  const float height = std::fabs(shape.height);
  bool turnsToAxis = true;
  int gradientAxis = 1;  // y, in the shape's build frame
  switch (shape.kind) {
    case PrimitiveKind::Box:
      AddBox(m, shape.size);
      turnsToAxis = false;
      break;
    case PrimitiveKind::Plane:
      AddPlane(m, shape.size, std::clamp(shape.subdivisions, 1, 256));
      turnsToAxis = false;
      gradientAxis = 2;
      break;
    case PrimitiveKind::Cylinder:
      AddLathe(m, {{0, -height / 2}, {radius, -height / 2}, {radius, height / 2}, {0, height / 2}}, segments);
      break;
    case PrimitiveKind::Cone: {
      std::vector<ProfilePoint> profile{{0, -height / 2}, {radius, -height / 2}, {std::fabs(shape.topRadius), height / 2}};
      if (shape.topRadius != 0) profile.push_back({0, height / 2});
      AddLathe(m, profile, segments);
      break;
    }
    case PrimitiveKind::Sphere: {
      std::vector<ProfilePoint> profile;
      AddArc(profile, radius, 0, -kPi / 2, kPi / 2, rings);
      AddLathe(m, profile, segments);
      break;
    }
    case PrimitiveKind::Capsule: {
      const float straight = std::max(height - 2 * radius, 0.0f);
      const int bands = std::max(rings / 2, 1);
      std::vector<ProfilePoint> profile;
      AddArc(profile, radius, -straight / 2, -kPi / 2, 0, bands);
      AddArc(profile, radius, straight / 2, 0, kPi / 2, bands);
      AddLathe(m, profile, segments);
      break;
    }
    case PrimitiveKind::Torus:
      AddTorus(m, radius, std::fabs(shape.tubeRadius), segments, rings);
      break;
    case PrimitiveKind::Terrain:
      return m;
  }

  // Paint, scale the texture, then stand the shape on its axis and move it to its centre.
  const float lo = m.bounds.min[gradientAxis], hi = m.bounds.max[gradientAxis];
  const uint32_t solid = PackColor(paint.color);
  for (MeshVertex& v : m.vertices) {
    if (paint.mode == ColorMode::Gradient) {
      const float t = hi > lo ? (v.position[gradientAxis] - lo) / (hi - lo) : 0.0f;
      v.color = PackColor(Mix(paint.color, paint.secondaryColor, t));
    } else {
      v.color = solid;
    }
    v.uv *= paint.textureScale;
    if (turnsToAxis) {
      v.position = ToAxis(v.position, shape.axis);
      v.normal = ToAxis(v.normal, shape.axis);
    }
    v.position += shape.center;
  }
  m.bounds = {};
  for (const MeshVertex& v : m.vertices) m.bounds.Add(v.position);
  return m;
}

Color MeshBuilder::TerrainColor(const TerrainPalette& p, float above, float slope, float patch) {
  if (above < 0) {
    // Under water: sea floor, turning to sand toward the shore.
    return Mix(p.seaFloor, p.sand, Clamp01(1.0f + above / 12.0f));
  }
  if (slope > p.rockSlope) return above > p.snowLine && slope < p.rockSlope + 14 ? p.snow : p.rock;
  if (above > p.snowLine) return p.snow;
  if (above < p.beachHeight && slope < 18) return p.sand;
  if (above > p.treeLine) {
    // Alpine meadow thinning into scree on the way up to the snow.
    const float t = InverseLerp(p.treeLine, p.snowLine, above);
    return patch < t ? p.rock : Mix(p.grass, p.rock, t * 0.35f);
  }
  // Forest stays off the shore and thins out toward the tree line.
  const float cover = p.forestCover * (1.0f - InverseLerp(p.treeLine * 0.7f, p.treeLine, above)) *
                      InverseLerp(p.beachHeight, p.beachHeight + 25.0f, above);
  if (patch > 1.0f - cover) return p.forest;
  return Mix(p.grass, p.forest, Clamp01((patch - 0.45f) * 0.5f));
}

MeshData MeshBuilder::BuildTerrain(const HeightField& field, const TerrainPalette& palette, float seaLevel, int x0,
                                   int z0, int cells, int step, float skirtDepth, TerrainEdges* edges) {
  MeshData m;
  const int n = field.SamplesPerSide();
  if (edges) edges->fill(0);
  if (field.Empty() || cells < 1) return m;
  step = std::max(step, 1);
  const auto point = [&](int ix, int iz) {
    ix = std::min(ix, n - 1);
    iz = std::min(iz, n - 1);
    const Vec2 xz = field.SamplePosition(ix, iz);
    return Vec3{xz.x, field.Sample(ix, iz), xz.y};
  };
  const auto faceColor = [&](Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 centre = (a + b + c) / 3.0f;
    const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const float slope = std::acos(Clamp(normal.y, -1.0f, 1.0f)) * kRadToDeg;
    // Woods in clusters of a few hundred metres inside larger wooded regions.
    const float patch = 0.65f * SmoothNoise(centre.x / 700.0f, centre.z / 700.0f, 0x7E44A1u) +
                        0.35f * SmoothNoise(centre.x / 170.0f, centre.z / 170.0f, 0x2B17u);
    Color ground = TerrainColor(palette, centre.y - seaLevel, slope, patch);
    // Drier and lusher stretches, and a little brightness from face to face, so the facets read
    // as low-poly ground rather than as one flat colour.
    const float dry = SmoothNoise(centre.x / 450.0f, centre.z / 450.0f, 0x3C5Au) * 2 - 1;
    ground.r = Clamp01(ground.r * (1 + 0.10f * dry));
    ground.b = Clamp01(ground.b * (1 - 0.12f * dry));
    const float jitter = 0.95f + 0.10f * SmoothNoise(centre.x * 0.37f, centre.z * 0.37f, 0x51EDu);
    return PackColor(Shade(ground, jitter));
  };

  const int xEnd = std::min(x0 + cells, n - 1), zEnd = std::min(z0 + cells, n - 1);
  for (int iz = z0; iz < zEnd; iz += step)
    for (int ix = x0; ix < xEnd; ix += step) {
      const int ix1 = std::min(ix + step, xEnd), iz1 = std::min(iz + step, zEnd);
      const Vec3 p00 = point(ix, iz), p10 = point(ix1, iz), p01 = point(ix, iz1), p11 = point(ix1, iz1);
      // Split along the diagonal from (ix, iz) to (ix + 1, iz + 1), the same for every cell.
      m.AddTriangle(p00, p01, p11, faceColor(p00, p01, p11));
      m.AddTriangle(p00, p11, p10, faceColor(p00, p11, p10));
    }

  if (skirtDepth > 0) {
    // Walls hanging from the four edges, facing out of the patch.
    const auto wall = [&](Vec3 a, Vec3 b, Vec3 outward) {
      const Vec3 down{0, -skirtDepth, 0};
      const Color top = TerrainColor(palette, std::min(a.y, b.y) - seaLevel, 60, 0);
      const uint32_t color = PackColor(Shade(top, 0.8f));
      MeshVertex va{a, {}, color, {}}, vb{b, {}, color, {}}, vc{b + down, {}, color, {}}, vd{a + down, {}, color, {}};
      if (glm::dot(glm::cross(b - a, down), outward) < 0) std::swap(va, vb), std::swap(vc, vd);
      m.AddQuad(va, vb, vc, vd);
    };
    // One edge after another (−z, +z, −x, +x), so a drawer can show only the edges it needs.
    if (edges) (*edges)[0] = m.vertices.size();
    for (int i = x0; i < xEnd; i += step) wall(point(i, z0), point(std::min(i + step, xEnd), z0), {0, 0, -1});
    if (edges) (*edges)[1] = m.vertices.size();
    for (int i = x0; i < xEnd; i += step) wall(point(i, zEnd), point(std::min(i + step, xEnd), zEnd), {0, 0, 1});
    if (edges) (*edges)[2] = m.vertices.size();
    for (int i = z0; i < zEnd; i += step) wall(point(x0, i), point(x0, std::min(i + step, zEnd)), {-1, 0, 0});
    if (edges) (*edges)[3] = m.vertices.size();
    for (int i = z0; i < zEnd; i += step) wall(point(xEnd, i), point(xEnd, std::min(i + step, zEnd)), {1, 0, 0});
  } else if (edges) {
    edges->fill(m.vertices.size());
  }
  if (edges) (*edges)[4] = m.vertices.size();
  return m;
}

}  // namespace platform
