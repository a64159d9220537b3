#include "platform/math/height_field.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "platform/math/scalar.h"

namespace platform {

namespace {

constexpr int kMaxSamplesPerSide = 4097;
constexpr int kParallelSamples = 129;  // samples per side from which the rows are shared among threads

// Integer hash of a lattice point: the same on every platform and compiler, unlike the standard
// library's distributions.
uint32_t Hash(int32_t x, int32_t z, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= uint32_t(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= uint32_t(z) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float LatticeValue(int32_t x, int32_t z, uint32_t seed) { return float(Hash(x, z, seed) >> 8) / float(1u << 24); }

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Smooth value noise in 0 … 1 with one lattice cell per unit.
float ValueNoise(float x, float z, uint32_t seed) {
  const float fx = std::floor(x), fz = std::floor(z);
  const auto ix = int32_t(fx), iz = int32_t(fz);
  const float tx = Fade(x - fx), tz = Fade(z - fz);
  const float a = LatticeValue(ix, iz, seed), b = LatticeValue(ix + 1, iz, seed);
  const float c = LatticeValue(ix, iz + 1, seed), d = LatticeValue(ix + 1, iz + 1, seed);
  return LerpUnclamped(LerpUnclamped(a, b, tx), LerpUnclamped(c, d, tx), tz);
}

// Layered noise in 0 … 1: each octave twice the frequency and half the amplitude of the last.
float Fractal(float x, float z, int octaves, uint32_t seed) {
  float sum = 0, amplitude = 1, total = 0, frequency = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * ValueNoise(x * frequency, z * frequency, seed + uint32_t(o) * 1013u);
    total += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.0f;
  }
  return total > 0 ? sum / total : 0.0f;
}

float SmoothStep(float edge0, float edge1, float v) {
  const float t = InverseLerp(edge0, edge1, v);
  return t * t * (3 - 2 * t);
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Natural ground (before levelled areas) at local x, z.
float NaturalHeight(const HeightFieldRecipe& r, Vec2 p, uint32_t seed) {
  const float radius = std::max(r.landRadius, 1.0f);
  const float wander = (Fractal(p.x / (radius * 0.45f), p.y / (radius * 0.45f), 3, seed + 7u) * 2 - 1) * r.coastNoise;
  const float fromCentre = glm::length(p - r.landCenter) + wander;
  const float coast = std::max(r.coastWidth, 1.0f);
  const float land = 1.0f - SmoothStep(radius - coast, radius + coast, fromCentre);

  const float scale = std::max(r.hillScale, 1.0f);
  const float hills = Fractal(p.x / scale, p.y / scale, std::clamp(r.hillOctaves, 1, 8), seed + 101u);
  // Broad plains between hilly country: a slow mask scales the hills down to a quarter.
  const float country = SmoothStep(0.38f, 0.68f, Fractal(p.x / (scale * 3), p.y / (scale * 3), 2, seed + 307u));
  // Squaring keeps the lowlands broad and the hilltops rounded.
  float ground = r.baseHeight + r.hillHeight * hills * hills * 1.6f * (0.25f + 0.75f * country);
  for (const Ridge& ridge : r.ridges) {
    const float width = std::max(ridge.width, 1.0f);
    const float across = 1.0f - Clamp01(DistanceToSegment(p, ridge.from, ridge.to) / width);
    const float jag = 0.75f + 0.25f * Fractal(p.x / 700.0f, p.y / 700.0f, 3, seed + 211u);
    ground += ridge.height * across * across * (3 - 2 * across) * jag;
  }
  const float seaFloor = r.seaLevel - r.seaDepth;
  float h = LerpUnclamped(seaFloor, ground, land);
  for (const Islet& islet : r.islets) {
    const float shore = std::max(islet.radius, 1.0f);
    const float t = 1.0f - Clamp01(glm::length(p - islet.center) / (shore * 1.6f));
    // Shore at radius (t = 0.375), a rounded top in the middle.
    const float top = r.seaLevel + islet.height * SmoothStep(0.375f, 1.0f, t);
    const float rise = LerpUnclamped(seaFloor, r.seaLevel + 1, SmoothStep(0.0f, 0.375f, t));
    h = std::max(h, t > 0.375f ? top + 1 : rise);
  }
  return h;
}

// Cuts a channel or basin: within `inner` metres of its line the ground is at `bed`; over the
// next `bank` metres it eases back to the ground it had.
float Carve(float h, float distance, float inner, float bank, float bed) {
  if (distance >= inner + bank || h <= bed) return h;
  if (distance <= inner) return bed;
  return std::min(h, LerpUnclamped(bed, h, SmoothStep(inner, inner + std::max(bank, 1.0f), distance)));
}

float CarveWaters(const HeightFieldRecipe& r, Vec2 p, float h) {
  for (const River& river : r.rivers) {
    float d = std::numeric_limits<float>::max();
    for (size_t i = 1; i < river.points.size(); ++i)
      d = std::min(d, DistanceToSegment(p, river.points[i - 1], river.points[i]));
    h = Carve(h, d, river.width * 0.5f, river.bankWidth, r.seaLevel - river.depth);
  }
  for (const Lake& lake : r.lakes) {
    const float a = lake.headingDegrees * kDegToRad;
    const Vec2 d = p - lake.center;
    const Vec2 q{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    const Vec2 radii = glm::max(lake.radii, Vec2{1, 1});
    // Distance outside the ellipse, in metres of its smaller radius (exact on the axes).
    const float e = glm::length(q / radii);
    const float outside = (e - 1) * std::min(radii.x, radii.y);
    const float bed = r.seaLevel - lake.depth;
    // The middle deepest: from 1 m under sea level at the shore down to the bed.
    const float inner = LerpUnclamped(bed, r.seaLevel - 1, Clamp01(e));
    h = Carve(h, std::max(outside, 0.0f), 0.0f, lake.shoreWidth, outside <= 0 ? inner : r.seaLevel - 1);
  }
  return h;
}

}  // namespace

float SmoothNoise(float x, float z, uint32_t seed) { return ValueNoise(x, z, seed); }

uint32_t LatticeHash(int32_t x, int32_t z, uint32_t seed) { return Hash(x, z, seed); }

std::vector<std::string> RecipeProblems(const HeightFieldRecipe& r) {
  std::vector<std::string> problems;
  if (!(r.sizeMetres > 0)) problems.push_back("sizeMetres must be above 0 (it is " + std::to_string(r.sizeMetres) + ")");
  if (r.samplesPerSide < 2 || r.samplesPerSide > kMaxSamplesPerSide)
    problems.push_back("samplesPerSide must be 2 … " + std::to_string(kMaxSamplesPerSide) + " (it is " +
                       std::to_string(r.samplesPerSide) + ")");
  if (r.hillOctaves < 1 || r.hillOctaves > 8)
    problems.push_back("hillOctaves must be 1 … 8 (it is " + std::to_string(r.hillOctaves) + ")");
  for (size_t i = 0; i < r.flats.size(); ++i) {
    const FlatArea& f = r.flats[i];
    if (!(f.size.x > 0 && f.size.y > 0)) problems.push_back("flats[" + std::to_string(i) + "] needs a size above 0");
    if (f.blendMargin < 0) problems.push_back("flats[" + std::to_string(i) + "] has a negative blendMargin");
  }
  for (size_t i = 0; i < r.rivers.size(); ++i) {
    const River& river = r.rivers[i];
    if (river.points.size() < 2) problems.push_back("rivers[" + std::to_string(i) + "] needs two points or more");
    if (!(river.width > 0)) problems.push_back("rivers[" + std::to_string(i) + "] needs a width above 0");
  }
  for (size_t i = 0; i < r.lakes.size(); ++i)
    if (!(r.lakes[i].radii.x > 0 && r.lakes[i].radii.y > 0))
      problems.push_back("lakes[" + std::to_string(i) + "] needs radii above 0");
  for (size_t i = 0; i < r.islets.size(); ++i)
    if (!(r.islets[i].radius > 0)) problems.push_back("islets[" + std::to_string(i) + "] needs a radius above 0");
  for (size_t i = 0; i < r.ridges.size(); ++i)
    if (!(r.ridges[i].width > 0)) problems.push_back("ridges[" + std::to_string(i) + "] needs a width above 0");
  return problems;
}

HeightField::HeightField(float sizeMetres, int samplesPerSide, float height)
    : size_(std::max(sizeMetres, 0.0f)), samples_(std::clamp(samplesPerSide, 0, kMaxSamplesPerSide)) {
  if (samples_ < 2) samples_ = 0;
  heights_.assign(size_t(samples_) * size_t(samples_), height);
}

HeightField HeightField::Generate(const HeightFieldRecipe& recipe) {
  const float size = recipe.sizeMetres > 0 ? recipe.sizeMetres : 1.0f;
  HeightField field(size, std::clamp(recipe.samplesPerSide, 2, kMaxSamplesPerSide));
  const auto seed = uint32_t(recipe.seed);
  const int n = field.samples_;
  // Every sample on its own: a large field shares its rows out among a few threads (the same
  // heights, sooner: the island takes a good part of a level's start).
  const auto rows = [&](int from, int to) {
    for (int iz = from; iz < to; ++iz)
      for (int ix = 0; ix < n; ++ix) {
        const Vec2 p = field.SamplePosition(ix, iz);
        field.heights_[size_t(iz) * size_t(n) + size_t(ix)] = CarveWaters(recipe, p, NaturalHeight(recipe, p, seed));
      }
  };
  const int threads = n >= kParallelSamples ? int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) : 1;
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back(rows, n * t / threads, n * (t + 1) / threads);
  rows(0, n / threads);
  for (std::thread& h : helpers) h.join();

  // Levelled areas. A bilinear cell takes its height from its four corners, so every sample whose
  // cell can touch the rectangle (within one diagonal of it) gets the exact height; the margin
  // eases back to the natural ground beyond that.
  const float reach = field.Spacing() * 1.4143f;
  for (const FlatArea& flat : recipe.flats) {
    if (!(flat.size.x > 0 && flat.size.y > 0)) continue;
    const float heading = flat.headingDegrees * kDegToRad;
    const float c = std::cos(heading), s = std::sin(heading);
    const Vec2 half = flat.size * 0.5f;
    const float margin = std::max(flat.blendMargin, 0.0f);
    for (int iz = 0; iz < n; ++iz)
      for (int ix = 0; ix < n; ++ix) {
        const Vec2 d = field.SamplePosition(ix, iz) - flat.center;
        // Into the area's own frame: its length axis is the world's +z turned by the heading.
        const Vec2 q{d.x * c - d.y * s, d.x * s + d.y * c};
        const float ox = std::max(std::fabs(q.x) - half.x, 0.0f), oz = std::max(std::fabs(q.y) - half.y, 0.0f);
        const float outside = std::sqrt(ox * ox + oz * oz) - reach;
        float& h = field.heights_[size_t(iz) * size_t(n) + size_t(ix)];
        if (outside <= 0) {
          h = flat.height;
        } else if (outside < margin) {
          h = LerpUnclamped(flat.height, h, SmoothStep(0, margin, outside));
        }
      }
  }
  return field;
}

float HeightField::Sample(int ix, int iz) const {
  if (Empty()) return 0;
  ix = std::clamp(ix, 0, samples_ - 1);
  iz = std::clamp(iz, 0, samples_ - 1);
  return heights_[size_t(iz) * size_t(samples_) + size_t(ix)];
}

void HeightField::SetSample(int ix, int iz, float height) {
  if (ix < 0 || iz < 0 || ix >= samples_ || iz >= samples_) return;
  heights_[size_t(iz) * size_t(samples_) + size_t(ix)] = height;
}

Vec2 HeightField::SamplePosition(int ix, int iz) const {
  const float spacing = Spacing();
  return {-size_ * 0.5f + float(ix) * spacing, -size_ * 0.5f + float(iz) * spacing};
}

float HeightField::HeightAt(float x, float z) const {
  if (Empty()) return 0;
  const float spacing = Spacing();
  const float last = float(samples_ - 1);
  const float gx = Clamp((x + size_ * 0.5f) / spacing, 0.0f, last);
  const float gz = Clamp((z + size_ * 0.5f) / spacing, 0.0f, last);
  const int ix = std::min(int(gx), samples_ - 2), iz = std::min(int(gz), samples_ - 2);
  const float tx = gx - float(ix), tz = gz - float(iz);
  const float a = Sample(ix, iz), b = Sample(ix + 1, iz), c = Sample(ix, iz + 1), d = Sample(ix + 1, iz + 1);
  return LerpUnclamped(LerpUnclamped(a, b, tx), LerpUnclamped(c, d, tx), tz);
}

Vec3 HeightField::NormalAt(float x, float z) const {
  if (Empty()) return axis::Up;
  const float e = Spacing() * 0.5f;
  const float dx = (HeightAt(x + e, z) - HeightAt(x - e, z)) / (2 * e);
  const float dz = (HeightAt(x, z + e) - HeightAt(x, z - e)) / (2 * e);
  return glm::normalize(Vec3{-dx, 1, -dz});
}

bool HeightField::Contains(float x, float z) const {
  const float half = size_ * 0.5f;
  return !Empty() && x >= -half && x <= half && z >= -half && z <= half;
}

float HeightField::MinHeight() const {
  return heights_.empty() ? 0.0f : *std::min_element(heights_.begin(), heights_.end());
}

float HeightField::MaxHeight() const {
  return heights_.empty() ? 0.0f : *std::max_element(heights_.begin(), heights_.end());
}

}  // namespace platform
