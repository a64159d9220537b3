#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/scalar.h"
#include "platform/render/near_ground.h"

namespace platform {

namespace {

constexpr float kTwoPi = 2 * kPi;
// How far the ground's light at a corner leans from the face's normal toward the slope's (0 flat
// facets, 1 smooth hills) at full detail: the facets stay legible, a slope darkens softly toward
// its foot. Coarser levels lean further (their faces are larger than the hills' own facets), so
// far hills and mountains shade as softly as the near ground.
constexpr float kSoftSlope = 0.45f;
float SoftSlope(int step) { return 1 - (1 - kSoftSlope) / std::sqrt(float(std::max(step, 1))); }
// Shading by the ground's shape at each corner: ridges and tops a shade lighter, valleys and the
// feet of slopes darker (the height over the mean of the four samples round it, over their
// distance), up to kShapeShade either way; and by its height, lighter up to kHeightShade at the
// snow line, so a mountain pales from its foot to its top.
constexpr float kShapeShadePerSlope = 2.5f, kShapeShade = 0.2f, kHeightShade = 0.14f;
// Foam along the shore: the corners from kSurfBelow under the sea to kSurfAbove over it (metres).
constexpr float kSurfAbove = 0.4f, kSurfBelow = 4.0f;
constexpr Color kSurf{0.93f, 0.96f, 0.95f, 1.0f};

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

float HighBitsUnit(uint32_t h) { return float(h >> 8) / float(1u << 24); }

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

Color MeshBuilder::TerrainColor(const TerrainPalette& p, float above, float slope, float patch, int field) {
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
  if (IsForest(p, above, patch)) return p.forest;
  if (field >= 0 && size_t(field) < p.fieldColors.size()) return p.fieldColors[size_t(field)];
  return Mix(p.grass, p.forest, Clamp01((patch - 0.45f) * 0.5f));
}

float MeshBuilder::ForestNoise(float x, float z) {
  return 0.65f * SmoothNoise(x / 700.0f, z / 700.0f, 0x7E44A1u) + 0.35f * SmoothNoise(x / 170.0f, z / 170.0f, 0x2B17u);
}

bool MeshBuilder::IsForest(const TerrainPalette& p, float above, float patch) {
  // Forest stays off the shore and thins out toward the tree line.
  const float cover = p.forestCover * (1.0f - InverseLerp(p.treeLine * 0.7f, p.treeLine, above)) *
                      InverseLerp(p.beachHeight, p.beachHeight + 25.0f, above);
  return cover > 0 && patch > 1.0f - cover;
}

bool Meadow::Contains(Vec2 xz) const {
  const float a = headingDegrees * kDegToRad;
  const Vec2 d = xz - center;
  const float along = d.x * std::sin(a) + d.y * std::cos(a), side = d.x * std::cos(a) - d.y * std::sin(a);
  return std::fabs(side) <= std::fabs(size.x) * 0.5f && std::fabs(along) <= std::fabs(size.y) * 0.5f;
}

int MeshBuilder::FieldCells(const HeightField& field) {
  int cells = 2;
  while (cells < 16 && float(cells) * field.Spacing() < kFieldMetres * 0.75f) cells *= 2;
  return cells;
}

int MeshBuilder::FieldAt(const HeightField& field, const TerrainPalette& p, float seaLevel, float x, float z) {
  if (p.fieldCover <= 0 || p.fieldColors.empty() || field.Empty()) return -1;
  const float spacing = field.Spacing();
  const float half = field.SizeMetres() * 0.5f;
  const int k = FieldCells(field);
  const float side = float(k) * spacing;
  const int bx = int(std::floor((x + half) / side)), bz = int(std::floor((z + half) / side));
  const int last = field.SamplesPerSide() - 1;
  if (bx < 0 || bz < 0 || k * bx + k > last || k * bz + k > last) return -1;
  // The block's corners: fields lie on gentle lowland above the shore.
  float lo = field.Sample(k * bx, k * bz), hi = lo;
  for (int dz = 0; dz <= k; dz += k / 2)
    for (int dx = 0; dx <= k; dx += k / 2) {
      const float h = field.Sample(k * bx + dx, k * bz + dz);
      lo = std::min(lo, h);
      hi = std::max(hi, h);
    }
  const float above = lo - seaLevel;
  if (above < p.beachHeight + 4 || hi - seaLevel > p.treeLine * 0.6f) return -1;
  const Vec2 corner = field.SamplePosition(k * bx, k * bz), across = corner + Vec2{side, side};
  for (const Meadow& m : p.meadows)
    if (m.Contains(corner) || m.Contains(across) || m.Contains({corner.x, across.y}) || m.Contains({across.x, corner.y}))
      return -1;
  if (hi - lo > side * 0.18f) return -1;  // steeper than about 10°
  // Farmland comes in districts of a few kilometres; inside one most blocks are sown.
  const float centreX = (float(bx) + 0.5f) * side - half, centreZ = (float(bz) + 0.5f) * side - half;
  const float district = SmoothNoise(centreX / 2600.0f, centreZ / 2600.0f, 0x5EEDu);
  const float chance = Clamp01(p.fieldCover * (0.2f + 1.6f * district));
  const uint32_t h = LatticeHash(bx, bz, 0xF1E1Du);
  if (float(h & 0xFFFFu) / 65536.0f >= chance) return -1;
  return int((h >> 16) % uint32_t(p.fieldColors.size()));
}

float MeshBuilder::TerrainSurfaceHeight(const HeightField& field, float x, float z, int step) {
  if (field.Empty()) return 0;
  step = std::max(step, 1);
  const int last = field.SamplesPerSide() - 1;
  const float spacing = field.Spacing(), half = field.SizeMetres() * 0.5f;
  const float gx = Clamp((x + half) / spacing, 0.0f, float(last)), gz = Clamp((z + half) / spacing, 0.0f, float(last));
  // The cell of this level that holds the point, clamped like BuildTerrain clamps its last cells.
  const auto cell = [&](float g) {
    const int i = int(std::floor(g / float(step))) * step;
    return i < last ? i : std::max(last - 1, 0) / step * step;
  };
  const int ix = cell(gx), iz = cell(gz);
  const int ix1 = std::min(ix + step, last), iz1 = std::min(iz + step, last);
  const float u = Clamp01((gx - float(ix)) / float(ix1 - ix)), v = Clamp01((gz - float(iz)) / float(iz1 - iz));
  const float h00 = field.Sample(ix, iz), h10 = field.Sample(ix1, iz), h01 = field.Sample(ix, iz1),
              h11 = field.Sample(ix1, iz1);
  // Triangles (00, 01, 11) where v ≥ u and (00, 11, 10) where u > v.
  return v >= u ? h00 + v * (h01 - h00) + u * (h11 - h01) : h00 + u * (h10 - h00) + v * (h11 - h10);
}

namespace {

// Colours and lights the faces of terrain: each face its own colour (by height, slope, forest and
// sown field) and facet, each corner a shade lighter or darker and its light leaning toward the
// slope's, so a field and a hillside vary inside each facet and across its edges.
class TerrainPainter {
 public:
  /// `step`: the samples between the corners of the faces it paints (1 for full detail).
  TerrainPainter(const HeightField& field, const TerrainPalette& palette, float seaLevel, int step)
      : field_(field), palette_(palette), seaLevel_(seaLevel), half_(field.SizeMetres() * 0.5f),
        fieldSide_(float(MeshBuilder::FieldCells(field)) * field.Spacing()), soft_(SoftSlope(step)),
        reach_(field.Spacing() * float(std::max(step, 1))) {}

  // The ground's normal at a sample from its neighbours' heights (`step` samples away): the
  // light on a slope, shared by the faces that meet there.
  Vec3 SampleNormal(int ix, int iz, int step) const {
    const int n = field_.SamplesPerSide();
    const auto h = [&](int x, int z) { return field_.Sample(std::clamp(x, 0, n - 1), std::clamp(z, 0, n - 1)); };
    const float across = 2 * field_.Spacing() * float(step);
    return glm::normalize(Vec3{h(ix - step, iz) - h(ix + step, iz), across, h(ix, iz - step) - h(ix, iz + step)});
  }

  void AddFace(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) const {
    const Vec3 centre = (a + b + c) / 3.0f;
    const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const float slope = std::acos(Clamp(normal.y, -1.0f, 1.0f)) * kRadToDeg;
    const int sown = slope < 12 ? MeshBuilder::FieldAt(field_, palette_, seaLevel_, centre.x, centre.z) : -1;
    const float woods = MeshBuilder::ForestNoise(centre.x, centre.z);
    Color ground = MeshBuilder::TerrainColor(palette_, centre.y - seaLevel_, slope, woods, sown);
    // Open grass round a runway is mown in strips along its length.
    int mown = -1;  // 0: strips along z, 1: along x
    if (sown < 0 && slope < 12 && !MeshBuilder::IsForest(palette_, centre.y - seaLevel_, woods))
      for (const Meadow& meadow : palette_.meadows)
        if (meadow.Contains({centre.x, centre.z})) {
          const bool longAlongZ = std::fabs(meadow.size.y) >= std::fabs(meadow.size.x);
          mown = (std::fabs(std::sin(meadow.headingDegrees * kDegToRad)) > 0.7f) == longAlongZ ? 1 : 0;
          break;
        }
    // Drier and lusher stretches, and a little brightness from face to face, so the facets read
    // as low-poly ground rather than as one flat colour.
    const float dry = SmoothNoise(centre.x / 450.0f, centre.z / 450.0f, 0x3C5Au) * 2 - 1;
    ground.r = Clamp01(ground.r * (1 + 0.10f * dry));
    ground.b = Clamp01(ground.b * (1 - 0.12f * dry));
    // A sown field is one rectangle of its own shade; open ground varies face by face.
    const int bx = int(std::floor((centre.x + half_) / fieldSide_)), bz = int(std::floor((centre.z + half_) / fieldSide_));
    const uint32_t block = LatticeHash(bx, bz, 0x51EDu);
    const float jitter = sown >= 0 ? 0.95f + 0.10f * HighBitsUnit(block)
                                   : 0.95f + 0.10f * SmoothNoise(centre.x * 0.37f, centre.z * 0.37f, 0x51EDu);
    const Color base = Shade(ground, jitter);
    const float blockX = float(bx) * fieldSide_ - half_, blockZ = float(bz) * fieldSide_ - half_;
    const auto corner = [&](Vec3 p, Vec3 soft) {
      Color color = Shade(base, 0.92f + 0.16f * SmoothNoise(p.x / 60.0f, p.z / 60.0f, 0x7A11u));
      if (sown >= 0) color = Furrowed(color, block, p.x - blockX, p.z - blockZ);
      // Strips two samples wide, so every level that draws every second sample or finer shows them.
      if (mown >= 0)
        color = Shade(color, 1.0f + kMownShade * std::cos((mown ? p.z + half_ : p.x + half_) / field_.Spacing() * kPi * 0.5f));
      // Surf: corners at the waterline and just under it are foam, so a face that comes out of
      // the sea fades from a white line at the water's edge up into its sand.
      const float above = p.y - seaLevel_;
      if (above < kSurfAbove && above > -kSurfBelow) color = Mix(color, kSurf, 0.7f);
      else if (above > 0) color = Shade(color, 1 + ShapeShade(p));
      return MeshVertex{p, soft, PackColor(color), {}};
    };
    const size_t first = m.vertices.size();
    m.AddTriangle(corner(a, na), corner(b, nb), corner(c, nc));
    if (m.vertices.size() == first) return;
    const Vec3 face = m.vertices[first].normal;
    const Vec3 soft[3] = {na, nb, nc};
    for (size_t i = 0; i < 3; ++i)
      m.vertices[first + i].normal = glm::normalize(face * (1 - soft_) + soft[i] * soft_);
  }

 private:
  // How much lighter (a ridge, high ground) or darker (a hollow, low ground) the ground at p is.
  float ShapeShade(Vec3 p) const {
    const float around = 0.25f * (field_.HeightAt(p.x - reach_, p.z) + field_.HeightAt(p.x + reach_, p.z) +
                                  field_.HeightAt(p.x, p.z - reach_) + field_.HeightAt(p.x, p.z + reach_));
    return Clamp((p.y - around) / reach_ * kShapeShadePerSlope, -kShapeShade, kShapeShade) +
           kHeightShade * (InverseLerp(0, palette_.snowLine, p.y - seaLevel_) - 0.25f);
  }

  // A sown field's corner at u, v metres into its block: strips along the field's own direction
  // (every second sample a shade darker, so both the full-detail and the fine ground draw the
  // same strips), a darker hedge or a pale track along its edges.
  Color Furrowed(Color color, uint32_t block, float u, float v) const {
    const bool alongX = (block >> 3) & 1u;
    const float across = (alongX ? v : u) / field_.Spacing();
    color = Shade(color, 1.0f + kFurrowShade * std::cos(across * kPi));
    const float edge = std::min(std::min(u, fieldSide_ - u), std::min(v, fieldSide_ - v));
    if (edge < 0.5f) {
      const bool track = (block >> 5) % 3 == 0 && std::min(u, fieldSide_ - u) < 0.5f;
      color = track ? Mix(color, kTrack, 0.55f) : Mix(color, Shade(palette_.forest, 0.85f), 0.5f);
    }
    return color;
  }

  static constexpr float kFurrowShade = 0.07f, kMownShade = 0.08f;
  static constexpr Color kTrack{0.78f, 0.70f, 0.55f, 1.0f};

  const HeightField& field_;
  const TerrainPalette& palette_;
  float seaLevel_, half_, fieldSide_;
  float soft_;   // the corners' lean toward the slope's light (SoftSlope)
  float reach_;  // metres to the samples round a corner that its shape is read from
};

}  // namespace

MeshData MeshBuilder::BuildNearTerrain(const HeightField& field, const TerrainPalette& palette, float seaLevel, int x0,
                                       int z0, int cells, const NearRing& ring) {
  MeshData m;
  const int n = field.SamplesPerSide();
  if (field.Empty() || cells < 1 || n < 2) return m;
  const int s = std::max(ring.subdivisions, 1);
  const int xEnd = std::min(x0 + cells, n - 1), zEnd = std::min(z0 + cells, n - 1);
  if (xEnd <= x0 || zEnd <= z0) return m;
  const int across = (xEnd - x0) * s + 1, down = (zEnd - z0) * s + 1;
  const TerrainPainter painter(field, palette, seaLevel, 1);
  const float spacing = field.Spacing(), half = field.SizeMetres() * 0.5f;
  // Every vertex once: its place on the fine ground and its light (the samples' normals, blended).
  std::vector<Vec3> points(size_t(across * down)), normals(size_t(across * down));
  for (int j = 0; j < down; ++j)
    for (int i = 0; i < across; ++i) {
      const float gx = float(x0) + float(i) / float(s), gz = float(z0) + float(j) / float(s);
      const float x = gx * spacing - half, z = gz * spacing - half;
      const float blend = ring.Blend(gx, gz);
      const float y = TerrainSurfaceHeight(field, x, z, 1) + (blend > 0 ? blend * NearGroundRise(field, seaLevel, x, z) : 0.0f);
      const int ix = std::min(x0 + i / s, xEnd - 1), iz = std::min(z0 + j / s, zEnd - 1);
      const float u = gx - float(ix), v = gz - float(iz);
      const Vec3 normal = painter.SampleNormal(ix, iz, 1) * (1 - u) * (1 - v) + painter.SampleNormal(ix + 1, iz, 1) * u * (1 - v) +
                          painter.SampleNormal(ix, iz + 1, 1) * (1 - u) * v + painter.SampleNormal(ix + 1, iz + 1, 1) * u * v;
      points[size_t(j * across + i)] = {x, y, z};
      normals[size_t(j * across + i)] = glm::normalize(normal);
    }
  m.vertices.reserve(size_t((across - 1) * (down - 1)) * 6);
  for (int j = 0; j + 1 < down; ++j)
    for (int i = 0; i + 1 < across; ++i) {
      const size_t k00 = size_t(j * across + i), k10 = k00 + 1, k01 = k00 + size_t(across), k11 = k01 + 1;
      // Split along the diagonal toward +x +z, like the full-detail ground, so that with no
      // detail the fine ground lies exactly on it.
      painter.AddFace(m, points[k00], points[k01], points[k11], normals[k00], normals[k01], normals[k11]);
      painter.AddFace(m, points[k00], points[k11], points[k10], normals[k00], normals[k11], normals[k10]);
    }
  return m;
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
  const TerrainPainter painter(field, palette, seaLevel, step);
  const auto sampleNormal = [&](int ix, int iz) { return painter.SampleNormal(ix, iz, step); };
  const auto addFace = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) { painter.AddFace(m, a, b, c, na, nb, nc); };

  const int xEnd = std::min(x0 + cells, n - 1), zEnd = std::min(z0 + cells, n - 1);
  for (int iz = z0; iz < zEnd; iz += step)
    for (int ix = x0; ix < xEnd; ix += step) {
      const int ix1 = std::min(ix + step, xEnd), iz1 = std::min(iz + step, zEnd);
      const Vec3 p00 = point(ix, iz), p10 = point(ix1, iz), p01 = point(ix, iz1), p11 = point(ix1, iz1);
      // Split along the diagonal from (ix, iz) to (ix + 1, iz + 1), the same for every cell.
      const Vec3 n00 = sampleNormal(ix, iz), n10 = sampleNormal(ix1, iz), n01 = sampleNormal(ix, iz1),
                 n11 = sampleNormal(ix1, iz1);
      addFace(p00, p01, p11, n00, n01, n11);
      addFace(p00, p11, p10, n00, n11, n10);
    }

  if (skirtDepth > 0) {
    // Walls hanging from the four edges, facing out of the patch.
    const auto wall = [&](Vec3 a, Vec3 b, Vec3 outward) {
      const Vec3 down{0, -skirtDepth, 0};
      // The colour of the ground it hangs from (level, as seen through a crack), not of a cliff.
      const Vec3 mid = (a + b) * 0.5f;
      const Color top = TerrainColor(palette, std::min(a.y, b.y) - seaLevel, 0, ForestNoise(mid.x, mid.z));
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
