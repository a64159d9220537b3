#include "platform/render/ground_cover.h"

#include "platform/render/near_ground.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/math/scalar.h"

namespace platform {

namespace {

constexpr float kMinTreeSpacing = 4;  // metres
constexpr int kMaxHouses = 500;       // per village
constexpr uint32_t kTreeSeed = 0x7EE5u;
constexpr uint32_t kHouseSeed = 0x4005Eu;
constexpr uint32_t kCitySeed = 0xC17Eu;
constexpr float kStreetMetres = 20;     // of a city block's side, the street around it
constexpr float kDistantBuilding = 25;  // metres: buildings at least this tall are seen from far off
constexpr float kRoadPiece = 24;        // metres: roads are laid in pieces this long at most
constexpr float kRoadLift = 0.45f;      // metres above the highest drawn ground
constexpr float kRoadVerge = 5;         // metres beside a road kept free of trees and houses
constexpr float kMaxTreeSlope = 28;   // degrees: steeper ground holds no trees
constexpr float kMaxHouseSlope = 9;   // degrees
constexpr float kHedgeShare = 0.06f;  // of a field's side: the strip along its edge where hedgerows grow
constexpr int kSurfaceSteps[] = {1, 2, 4};  // the terrain levels drawn where cover is drawn

float LowBitsUnit(uint32_t h) { return float(h & 0xFFFFFFu) / float(1u << 24); }

// Deterministic sequence of values in 0 … 1 from one lattice point.
struct Dice {
  uint32_t state;
  float Next() {
    state = LatticeHash(int32_t(state), 0x51, 0xD1CEu);
    return LowBitsUnit(state);
  }
};

float SlopeDegrees(const HeightField& field, float x, float z) {
  return std::acos(Clamp(field.NormalAt(x, z).y, -1.0f, 1.0f)) * kRadToDeg;
}

// Lowest of the drawn surfaces at x, z: a tree's foot meets the ground at every level, the fine
// ground near the camera too (it lies between full detail and full detail with all of its rise).
float FootHeight(const HeightField& field, float seaLevel, float x, float z) {
  float h = std::numeric_limits<float>::max();
  for (int step : kSurfaceSteps) h = std::min(h, MeshBuilder::TerrainSurfaceHeight(field, x, z, step));
  return std::min(h, MeshBuilder::TerrainSurfaceHeight(field, x, z, 1) + NearGroundRise(field, seaLevel, x, z));
}

bool InVillage(const GroundCover& cover, Vec2 xz) {
  return std::any_of(cover.villages.begin(), cover.villages.end(),
                     [&](const Village& v) { return glm::length(xz - v.center) < v.radius; });
}

bool InCity(const GroundCover& cover, Vec2 xz) {
  return std::any_of(cover.cities.begin(), cover.cities.end(),
                     [&](const City& c) { return glm::length(xz - c.center) < c.radius + c.blockMetres * 0.5f; });
}

float DistanceToLine(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
  return glm::length(p - (a + ab * t));
}

bool OnRoad(const GroundCover& cover, Vec2 xz) {
  for (const Road& road : cover.roads)
    for (size_t i = 1; i < road.points.size(); ++i)
      if (DistanceToLine(xz, road.points[i - 1], road.points[i]) < road.width * 0.5f + kRoadVerge) return true;
  return false;
}

// Highest of the drawn surfaces at x, z: a road laid on it is never under the ground.
float TopHeight(const HeightField& field, float seaLevel, float x, float z) {
  float h = std::numeric_limits<float>::lowest();
  for (int step : kSurfaceSteps) h = std::max(h, MeshBuilder::TerrainSurfaceHeight(field, x, z, step));
  return std::max(h, MeshBuilder::TerrainSurfaceHeight(field, x, z, 1) + NearGroundRise(field, seaLevel, x, z));
}

bool InClearing(const GroundCover& cover, Vec2 xz) {
  return std::any_of(cover.clearings.begin(), cover.clearings.end(), [&](const Clearing& c) { return c.Contains(xz); });
}

struct Square {
  float x0, z0, x1, z1;  // local metres, the upper edges exclusive
  bool Contains(Vec2 p) const { return p.x >= x0 && p.x < x1 && p.y >= z0 && p.y < z1; }
  /// Whether a circle round `centre` reaches the square: a village or city that does not is skipped.
  bool Meets(Vec2 centre, float radius) const {
    const float dx = std::max({x0 - centre.x, 0.0f, centre.x - x1}), dz = std::max({z0 - centre.y, 0.0f, centre.y - z1});
    return dx * dx + dz * dz <= radius * radius;
  }
};

Square SquareOf(const HeightField& field, int x0, int z0, int cells) {
  const int last = field.SamplesPerSide() - 1;
  const Vec2 a = field.SamplePosition(x0, z0);
  const Vec2 b = field.SamplePosition(std::min(x0 + cells, last), std::min(z0 + cells, last));
  // The last square takes the far edge of the field too.
  const float pad = x0 + cells >= last ? 0.01f : 0.0f, padZ = z0 + cells >= last ? 0.01f : 0.0f;
  return {a.x, a.y, b.x + pad, b.y + padZ};
}

struct Tree {
  Vec3 foot;
  float scale, yaw, tint;
  float pick;  // 0 … 1: the lower ones also stand in the middle distance
};

struct House {
  Vec3 foot;
  float width, length, height, yaw;
  size_t roof;
};

struct Building {
  Vec3 foot;
  float width, length, height, yaw;  // metres, radians
  size_t facade;
};

// Every tree on the square, in grid order.
void PlaceTrees(const HeightField& field, const TerrainPalette& palette, const GroundCover& cover, float seaLevel,
                const Square& square, std::vector<Tree>& out) {
  if (!cover.trees || field.Empty()) return;
  const float s = std::max(cover.treeSpacing, kMinTreeSpacing);
  const float half = field.SizeMetres() * 0.5f, block = float(MeshBuilder::FieldCells(field)) * field.Spacing();
  // Grid cells are counted from the field's corner, so squares share one grid.
  const int gx0 = int(std::floor((square.x0 + half) / s)), gx1 = int(std::ceil((square.x1 + half) / s));
  const int gz0 = int(std::floor((square.z0 + half) / s)), gz1 = int(std::ceil((square.z1 + half) / s));
  for (int gz = gz0; gz < gz1; ++gz)
    for (int gx = gx0; gx < gx1; ++gx) {
      Dice dice{LatticeHash(gx, gz, kTreeSeed)};
      const Vec2 p{(float(gx) + 0.1f + 0.8f * dice.Next()) * s - half, (float(gz) + 0.1f + 0.8f * dice.Next()) * s - half};
      if (!square.Contains(p) || !field.Contains(p.x, p.y)) continue;
      const float chance = dice.Next();
      const float above = field.HeightAt(p.x, p.y) - seaLevel;
      if (above < palette.beachHeight + 2 || above > palette.treeLine) continue;
      // Villages clear their woods and keep a few garden trees.
      const bool forest = MeshBuilder::IsForest(palette, above, MeshBuilder::ForestNoise(p.x, p.y)) && !InVillage(cover, p);
      if (chance >= (forest ? cover.forestDensity : std::max(cover.loneTrees, cover.hedgeTrees))) continue;
      if (!forest) {
        // Sown fields hold trees only in the hedgerows along their edges.
        const bool sown = MeshBuilder::FieldAt(field, palette, seaLevel, p.x, p.y) >= 0;
        const float fx = (p.x + half) / block, fz = (p.y + half) / block;
        const float edge = std::min({fx - std::floor(fx), std::ceil(fx) - fx, fz - std::floor(fz), std::ceil(fz) - fz});
        if (chance >= (sown ? (edge < kHedgeShare ? cover.hedgeTrees : 0.0f) : cover.loneTrees)) continue;
      }
      if (SlopeDegrees(field, p.x, p.y) > std::min(kMaxTreeSlope, palette.rockSlope)) continue;
      if (InClearing(cover, p) || InCity(cover, p) || OnRoad(cover, p)) continue;
      const float scale = 0.75f + 0.55f * dice.Next(), yaw = dice.Next() * 2 * kPi, tint = dice.Next();
      out.push_back({{p.x, FootHeight(field, seaLevel, p.x, p.y), p.y}, scale, yaw, tint, dice.Next()});
    }
}

// Every house of every village whose foot lies on the square.
void PlaceHouses(const HeightField& field, const TerrainPalette& palette, const GroundCover& cover, float seaLevel,
                 const Square& square, std::vector<House>& out) {
  if (cover.roofs.empty() || field.Empty()) return;
  for (size_t v = 0; v < cover.villages.size(); ++v) {
    const Village& village = cover.villages[v];
    if (!square.Meets(village.center, std::max(village.radius, 0.0f))) continue;
    const int count = std::clamp(village.houses, 0, kMaxHouses);
    for (int i = 0; i < count; ++i) {
      Dice dice{LatticeHash(int32_t(v), i, kHouseSeed)};
      // Denser toward the middle: the square root of a uniform number would spread them evenly.
      const float r = std::max(village.radius, 0.0f) * (0.15f + 0.85f * dice.Next());
      const float a = dice.Next() * 2 * kPi;
      const Vec2 p = village.center + Vec2{r * std::cos(a), r * std::sin(a)};
      const float width = 8 + 5 * dice.Next(), length = 10 + 7 * dice.Next(), height = 5 + 3 * dice.Next();
      const float yaw = dice.Next() * 2 * kPi;
      const size_t roof = size_t(dice.Next() * float(cover.roofs.size())) % cover.roofs.size();
      if (!square.Contains(p) || !field.Contains(p.x, p.y) || InClearing(cover, p) || OnRoad(cover, p)) continue;
      if (field.HeightAt(p.x, p.y) - seaLevel < palette.beachHeight + 1) continue;
      if (SlopeDegrees(field, p.x, p.y) > kMaxHouseSlope) continue;
      out.push_back({{p.x, FootHeight(field, seaLevel, p.x, p.y), p.y}, width, length, height, yaw, roof});
    }
  }
}

// Every city building whose foot lies on the square: blocks on a grid round the city's middle,
// each cut into four lots that mostly hold a building, taller toward the middle.
void PlaceBuildings(const HeightField& field, const TerrainPalette& palette, const GroundCover& cover, float seaLevel,
                    const Square& square, std::vector<Building>& out) {
  if (cover.facades.empty() || field.Empty()) return;
  for (size_t c = 0; c < cover.cities.size(); ++c) {
    const City& city = cover.cities[c];
    const float block = std::max(city.blockMetres, kStreetMetres + 10);
    const float radius = std::max(city.radius, 0.0f);
    const int reach = int(std::ceil(radius / block));
    if (!square.Meets(city.center, radius + block)) continue;
    // Only the blocks whose lots can lie on the square (each lot has dice of its own, so the
    // others are skipped without changing anything).
    const auto blocks = [&](float from, float to, float centre) {
      return std::pair{std::max(-reach, int(std::floor((from - centre) / block)) - 1),
                       std::min(reach, int(std::ceil((to - centre) / block)) + 1)};
    };
    const auto [bx0, bx1] = blocks(square.x0, square.x1, city.center.x);
    const auto [bz0, bz1] = blocks(square.z0, square.z1, city.center.y);
    for (int bz = bz0; bz <= bz1; ++bz)
      for (int bx = bx0; bx <= bx1; ++bx) {
        const Vec2 middle = city.center + Vec2{float(bx), float(bz)} * block;
        const float fromCentre = glm::length(middle - city.center);
        if (fromCentre > radius) continue;
        const float t = 1.0f - fromCentre / std::max(radius, 1.0f);  // 1 in the middle
        const float lot = (block - kStreetMetres) * 0.5f;
        for (int k = 0; k < 4; ++k) {
          Dice dice{LatticeHash(bx * 4 + (k & 1), bz * 4 + (k >> 1), kCitySeed + uint32_t(c) * 977u)};
          if (dice.Next() > 0.35f + 0.6f * t) continue;  // the outskirts have gaps
          const Vec2 p = middle + Vec2{(float(k & 1) - 0.5f) * lot, (float(k >> 1) - 0.5f) * lot};
          const float width = lot * (0.55f + 0.35f * dice.Next()), length = lot * (0.55f + 0.35f * dice.Next());
          const float tall = t * t * (0.35f + 0.65f * dice.Next());
          const float height = city.lowHeight + (city.towerHeight - city.lowHeight) * tall + 4 * dice.Next();
          const size_t facade = size_t(dice.Next() * float(cover.facades.size())) % cover.facades.size();
          if (!square.Contains(p) || !field.Contains(p.x, p.y) || InClearing(cover, p) || OnRoad(cover, p)) continue;
          if (field.HeightAt(p.x, p.y) - seaLevel < palette.beachHeight + 1) continue;
          if (SlopeDegrees(field, p.x, p.y) > kMaxHouseSlope) continue;
          out.push_back({{p.x, FootHeight(field, seaLevel, p.x, p.y), p.y}, width, length, height, 0, facade});
        }
      }
  }
}

Color Scaled(const Color& c, float f) { return {Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f), c.a}; }

MeshVertex Vertex(Vec3 p, uint32_t color) { return MeshVertex{p, {}, color, {}}; }

// Sides of a cone about +y from a ring at `baseY` to a tip at `tipY` (no floor: it is seen from
// above and from the side), coloured from `foot` at the ring to `tip`.
void AddCone(MeshData& m, Vec3 at, float radius, float baseY, float tipY, int sides, float yaw, uint32_t foot,
             uint32_t tip) {
  const MeshVertex apex = Vertex(at + Vec3{0, tipY, 0}, tip);
  for (int k = 0; k < sides; ++k) {
    const float a0 = yaw + 2 * kPi * float(k) / float(sides), a1 = yaw + 2 * kPi * float(k + 1) / float(sides);
    const Vec3 p0 = at + Vec3{radius * std::sin(a0), baseY, radius * std::cos(a0)};
    const Vec3 p1 = at + Vec3{radius * std::sin(a1), baseY, radius * std::cos(a1)};
    m.AddTriangle(Vertex(p0, foot), Vertex(p1, foot), apex);
  }
}

void AddTree(MeshData& m, const GroundCover& cover, const Tree& t, CoverDetail detail) {
  const float h = std::max(cover.treeHeight, 1.0f) * t.scale / 14.0f;  // the shape is drawn for a 14 m tree
  const float shade = 0.85f + 0.3f * t.tint;
  const uint32_t foot = PackColor(Scaled(cover.crown, shade)), tip = PackColor(Scaled(cover.crownTop, shade));
  if (detail == CoverDetail::Far) {
    // A third of the trees stand for all, a little larger: at this distance a wood reads the same.
    if (t.pick > 0.35f) return;
    const float g = h * 1.2f;
    AddCone(m, t.foot, 3.9f * g, 0.6f * g, 13.5f * g, 3, t.yaw, foot, tip);
    return;
  }
  // Two stacked crowns; the lower one reaches down close to the ground, so no trunk is needed to
  // keep the tree from floating.
  AddCone(m, t.foot, 4.2f * h, 0.8f * h, 10.0f * h, 5, t.yaw, foot, PackColor(Scaled(cover.crownTop, shade * 0.85f)));
  AddCone(m, t.foot, 3.0f * h, 7.5f * h, 13.5f * h, 5, t.yaw + kPi / 5, foot, tip);
}

// The four walls of a rectangle `length` along `yaw` and `width` across, from 1.5 m under the foot
// (so they meet sloping ground) to `height` above it, coloured `low` at the foot and `high` at the
// top. Gives the half extents along and across and the wall's foot and height.
struct Walls {
  Vec3 l, w, base, up;
};
Walls AddWalls(MeshData& m, Vec3 foot, float yaw, float length, float width, float height, uint32_t low,
               uint32_t high) {
  const Vec3 along{std::sin(yaw), 0, std::cos(yaw)}, across{along.z, 0, -along.x};
  const Walls walls{along * (length * 0.5f), across * (width * 0.5f), foot + Vec3{0, -1.5f, 0}, {0, height + 1.5f, 0}};
  const Vec3& l = walls.l;
  const Vec3& w = walls.w;
  const Vec3 corners[4] = {walls.base - l - w, walls.base - l + w, walls.base + l + w, walls.base + l - w};
  for (int k = 0; k < 4; ++k) {
    const Vec3 a = corners[k], b = corners[(k + 1) % 4], up = walls.up;
    // Wound so the face normal points away from the middle.
    MeshVertex va = Vertex(a, low), vb = Vertex(b, low), vc = Vertex(b + up, high), vd = Vertex(a + up, high);
    if (glm::dot(glm::cross(b - a, up), (a + b) * 0.5f - walls.base) < 0) std::swap(va, vb), std::swap(vc, vd);
    m.AddQuad(va, vb, vc, vd);
  }
  return walls;
}

// Walls and a ridged roof over a rectangle turned by `yaw` about the foot.
void AddHouse(MeshData& m, const GroundCover& cover, const House& house) {
  const uint32_t walls = PackColor(cover.walls), gable = PackColor(Scaled(cover.walls, 0.92f));
  const auto [l, w, base, up] = AddWalls(m, house.foot, house.yaw, house.length, house.width, house.height, walls, walls);
  // The ridge runs along the length, 0.45 of the width above the eaves; eaves overhang a little.
  const Vec3 eave = base + up;
  const Vec3 lo = l * 1.08f, wo = w * 1.15f, ridge{0, house.width * 0.45f, 0};
  const uint32_t roof = PackColor(cover.roofs[house.roof]);
  const auto face = [&](Vec3 a, Vec3 b, Vec3 c, uint32_t color) {
    const Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - (eave + ridge * 0.3f)) < 0) std::swap(b, c);
    m.AddTriangle(a, b, c, color);
  };
  const Vec3 r0 = eave - lo + ridge, r1 = eave + lo + ridge;
  face(eave - lo - wo, eave + lo - wo, r1, roof), face(eave - lo - wo, r1, r0, roof);
  face(eave - lo + wo, r1, eave + lo + wo, roof), face(eave - lo + wo, r0, r1, roof);
  face(eave - l - w, eave - l + w, eave - l + ridge, gable), face(eave + l - w, eave + l + ridge, eave + l + w, gable);
}

// A box of walls and a flat roof, a little darker toward the foot.
void AddBuilding(MeshData& m, const GroundCover& cover, const Building& b) {
  const Color& facade = cover.facades[b.facade];
  const auto [l, w, base, up] =
      AddWalls(m, b.foot, b.yaw, b.length, b.width, b.height, PackColor(Scaled(facade, 0.8f)), PackColor(facade));
  const Vec3 corners[4] = {base - l - w, base - l + w, base + l + w, base + l - w};
  const uint32_t roof = PackColor(Scaled(facade, 0.62f));
  const auto upward = [&](Vec3 p0, Vec3 p1, Vec3 p2) {
    if (glm::cross(p1 - p0, p2 - p0).y < 0) std::swap(p1, p2);
    m.AddTriangle(p0, p1, p2, roof);
  };
  upward(corners[0] + up, corners[1] + up, corners[2] + up);
  upward(corners[0] + up, corners[2] + up, corners[3] + up);
}

// The pieces of every road whose middle lies on the square, laid over the drawn ground.
void AddRoads(MeshData& m, const HeightField& field, float seaLevel, const GroundCover& cover, const Square& square) {
  const uint32_t color = PackColor(cover.road);
  for (const Road& road : cover.roads)
    for (size_t i = 1; i < road.points.size(); ++i) {
      const Vec2 a = road.points[i - 1], b = road.points[i];
      const float length = glm::length(b - a);
      if (length <= 0) continue;
      const Vec2 dir = (b - a) / length, side = Vec2{dir.y, -dir.x} * (road.width * 0.5f);
      const int pieces = std::max(1, int(std::ceil(length / kRoadPiece)));
      for (int k = 0; k < pieces; ++k) {
        // Each piece reaches a little past its ends, so pieces meet without gaps at bends.
        const Vec2 p0 = a + dir * (length * float(k) / float(pieces) - 0.5f * road.width * (k == 0 ? 0 : 1));
        const Vec2 p1 = a + dir * (length * float(k + 1) / float(pieces));
        if (!square.Contains((p0 + p1) * 0.5f)) continue;
        const auto at = [&](Vec2 q) { return Vec3{q.x, TopHeight(field, seaLevel, q.x, q.y) + kRoadLift, q.y}; };
        const Vec3 c0 = at(p0 - side), c1 = at(p0 + side), c2 = at(p1 + side), c3 = at(p1 - side);
        MeshVertex v0 = Vertex(c0, color), v1 = Vertex(c1, color), v2 = Vertex(c2, color), v3 = Vertex(c3, color);
        if (glm::cross(c1 - c0, c2 - c0).y < 0) std::swap(v1, v3);
        m.AddQuad(v0, v1, v2, v3);
      }
    }
}

}  // namespace

template <>
struct ExternalRecord<City> {
  static void describe(TypeInfo<City>& t) {
    t.Field("center", &City::center)
        .Field("radius", &City::radius)
        .Field("blockMetres", &City::blockMetres)
        .Field("towerHeight", &City::towerHeight)
        .Field("lowHeight", &City::lowHeight);
  }
};

template <>
struct ExternalRecord<Road> {
  static void describe(TypeInfo<Road>& t) { t.Field("points", &Road::points).Field("width", &Road::width); }
};

template <>
struct ExternalRecord<Clearing> {
  static void describe(TypeInfo<Clearing>& t) {
    t.Field("center", &Clearing::center).Field("size", &Clearing::size).Field("headingDegrees", &Clearing::headingDegrees);
  }
};

template <>
struct ExternalRecord<Village> {
  static void describe(TypeInfo<Village>& t) {
    t.Field("center", &Village::center).Field("radius", &Village::radius).Field("houses", &Village::houses);
  }
};

void GroundCover::describe(TypeInfo<GroundCover>& t) {
  using G = GroundCover;
  t.Field("trees", &G::trees)
      .Field("treeSpacing", &G::treeSpacing)
      .Field("forestDensity", &G::forestDensity)
      .Field("loneTrees", &G::loneTrees)
      .Field("hedgeTrees", &G::hedgeTrees)
      .Field("treeHeight", &G::treeHeight)
      .Field("crown", &G::crown)
      .Field("crownTop", &G::crownTop)
      .Field("walls", &G::walls)
      .Field("roofs", &G::roofs)
      .Field("road", &G::road)
      .Field("facades", &G::facades)
      .Field("clearings", &G::clearings)
      .Field("villages", &G::villages)
      .Field("cities", &G::cities)
      .Field("roads", &G::roads);
}

std::vector<std::string> CoverProblems(const GroundCover& c) {
  const auto number = [](float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return std::string(text);
  };
  std::vector<std::string> problems;
  const auto share = [&](const char* name, float v) {
    if (!(v >= 0 && v <= 1)) problems.push_back(std::string(name) + " must lie from 0 to 1 (it is " + number(v) + ")");
  };
  if (!(c.treeSpacing >= kMinTreeSpacing))
    problems.push_back("treeSpacing must be at least 4 metres (it is " + number(c.treeSpacing) + ")");
  share("forestDensity", c.forestDensity);
  share("loneTrees", c.loneTrees);
  share("hedgeTrees", c.hedgeTrees);
  if (!(c.treeHeight >= 1)) problems.push_back("treeHeight must be at least 1 metre (it is " + number(c.treeHeight) + ")");
  for (size_t i = 0; i < c.villages.size(); ++i) {
    const Village& v = c.villages[i];
    const std::string which = "villages[" + std::to_string(i) + "]";
    if (v.houses < 0 || v.houses > kMaxHouses)
      problems.push_back(which + ".houses must lie from 0 to 500 (it is " + std::to_string(v.houses) + ")");
    if (!(v.radius >= 0)) problems.push_back(which + ".radius must not be negative (it is " + std::to_string(v.radius) + ")");
  }
  if (!c.villages.empty() && c.roofs.empty()) problems.push_back("roofs is empty, so the villages have no houses");
  if (!c.cities.empty() && c.facades.empty()) problems.push_back("facades is empty, so the cities have no buildings");
  for (size_t i = 0; i < c.roads.size(); ++i)
    if (c.roads[i].points.size() < 2) problems.push_back("roads[" + std::to_string(i) + "] needs two points or more");
  return problems;
}

bool Clearing::Contains(Vec2 xz) const {
  const float a = headingDegrees * kDegToRad;
  const Vec2 d = xz - center;
  // Into the clearing's own frame: its length along +z.
  const float along = d.x * std::sin(a) + d.y * std::cos(a), side = d.x * std::cos(a) - d.y * std::sin(a);
  return std::fabs(side) <= std::fabs(size.x) * 0.5f && std::fabs(along) <= std::fabs(size.y) * 0.5f;
}

MeshData GroundCoverBuilder::Build(const HeightField& field, const TerrainPalette& palette, const GroundCover& cover,
                                   float seaLevel, int x0, int z0, int cells, CoverDetail detail) {
  MeshData m;
  if (field.Empty() || cells < 1) return m;
  const Square square = SquareOf(field, x0, z0, cells);
  std::vector<Building> buildings;
  PlaceBuildings(field, palette, cover, seaLevel, square, buildings);
  if (detail == CoverDetail::Distant) {
    for (const Building& b : buildings)
      if (b.height >= kDistantBuilding) AddBuilding(m, cover, b);
    return m;
  }
  std::vector<Tree> trees;
  PlaceTrees(field, palette, cover, seaLevel, square, trees);
  std::vector<House> houses;
  PlaceHouses(field, palette, cover, seaLevel, square, houses);
  m.vertices.reserve(trees.size() * (detail == CoverDetail::Far ? 9 : 30) + houses.size() * 42 + buildings.size() * 30);
  for (const Tree& t : trees) AddTree(m, cover, t, detail);
  for (const House& h : houses) AddHouse(m, cover, h);
  for (const Building& b : buildings) AddBuilding(m, cover, b);
  AddRoads(m, field, seaLevel, cover, square);
  return m;
}

std::vector<Vec3> GroundCoverBuilder::Trees(const HeightField& field, const TerrainPalette& palette,
                                            const GroundCover& cover, float seaLevel, int x0, int z0, int cells) {
  std::vector<Vec3> feet;
  if (field.Empty() || cells < 1) return feet;
  std::vector<Tree> trees;
  PlaceTrees(field, palette, cover, seaLevel, SquareOf(field, x0, z0, cells), trees);
  for (const Tree& t : trees) feet.push_back(t.foot);
  return feet;
}

void GroundCoverBuilder::Obstacles(const HeightField& field, const TerrainPalette& palette, const GroundCover& cover,
                                   float seaLevel, int x0, int z0, int cells, std::vector<CoverObstacle>& out) {
  if (field.Empty() || cells < 1) return;
  const Square square = SquareOf(field, x0, z0, cells);
  std::vector<Tree> trees;
  PlaceTrees(field, palette, cover, seaLevel, square, trees);
  for (const Tree& t : trees) {
    // The crowns (AddTree): 4.2 h across at the foot, 13.5 h tall; the box takes the trunk's
    // middle half of that width, where a wing would really meet wood.
    const float h = std::max(cover.treeHeight, 1.0f) * t.scale / 14.0f;
    out.push_back({t.foot + Vec3{0, 6.75f * h, 0}, {2.1f * h, 6.75f * h, 2.1f * h}, t.yaw * kRadToDeg});
  }
  std::vector<House> houses;
  PlaceHouses(field, palette, cover, seaLevel, square, houses);
  for (const House& h : houses) {
    const float top = h.height + h.width * 0.45f;
    out.push_back({h.foot + Vec3{0, top * 0.5f, 0}, {h.width * 0.5f, top * 0.5f, h.length * 0.5f}, h.yaw * kRadToDeg});
  }
  std::vector<Building> buildings;
  PlaceBuildings(field, palette, cover, seaLevel, square, buildings);
  for (const Building& b : buildings)
    out.push_back({b.foot + Vec3{0, b.height * 0.5f, 0}, {b.width * 0.5f, b.height * 0.5f, b.length * 0.5f},
                   b.yaw * kRadToDeg});
}

}  // namespace platform
