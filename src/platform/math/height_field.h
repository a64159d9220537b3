#pragma once
// HeightField: a square grid of ground heights, and the deterministic generator that makes the
// game's island-and-coast world from a recipe. The renderer draws it, the physics layer collides
// with it; nothing here knows about either.
//
// The field is centred on its object's origin: local x and z run from −size/2 to +size/2, sample
// (0, 0) sits at (−size/2, −size/2) and sample (n−1, n−1) at (+size/2, +size/2). Heights are
// metres along +y.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/types.h"

namespace platform {

/// A rectangle of the recipe where the ground is levelled (runways, harbours, village squares).
struct FlatArea {
  Vec2 center{0, 0};            // local x, z in metres
  Vec2 size{300, 2200};         // full width (own x) and length (own z) in metres
  float headingDegrees = 0;     // turn of the length axis about +y (0: along +z, 90: along +x)
  float height = 10;            // metres
  float blendMargin = 250;      // metres beyond the levelled ground over which it eases back
};

/// A mountain ridge along a segment of the map.
struct Ridge {
  Vec2 from{0, 0};           // local x, z in metres
  Vec2 to{0, 0};
  float height = 1200;       // metres added on the ridge line
  float width = 2500;        // metres from the ridge line to where it has fallen away
};

/// A small island: land raised out of the sea floor round a point.
struct Islet {
  Vec2 center{0, 0};       // local x, z in metres
  float radius = 600;      // metres to its shore
  float height = 60;       // metres above sea level at its middle
};

/// A river: a channel cut down to below sea level along a line of points, so the sea's water
/// fills it, with banks that ease back to the ground.
struct River {
  std::vector<Vec2> points;  // local x, z in metres, two or more
  float width = 120;         // metres of water from bank to bank
  float depth = 4;           // metres below sea level of its bed
  float bankWidth = 300;     // metres beyond the water over which the banks rise to the ground
};

/// A lake: an ellipse cut down to below sea level (the sea's water fills it).
struct Lake {
  Vec2 center{0, 0};          // local x, z in metres
  Vec2 radii{600, 400};       // metres along own x and own z
  float headingDegrees = 0;   // turn of own z about +y
  float depth = 6;            // metres below sea level of its middle
  float shoreWidth = 300;     // metres beyond the water over which the shore rises to the ground
};

/// How to make a field: sea floor, an island of land with wandering coasts and islets, layered
/// hills, ridges, then rivers and lakes, then levelled areas. The same recipe always gives the same
/// heights.
struct HeightFieldRecipe {
  int seed = 1;
  float sizeMetres = 24000;       // side of the square
  int samplesPerSide = 257;       // grid resolution (2 … 4097)
  float seaLevel = 0;             // metres; the water plane (heights below are sea floor)
  float seaDepth = 60;            // metres below sea level of the open sea floor
  float baseHeight = 25;          // metres of the land before hills
  Vec2 landCenter{0, 0};          // local x, z of the island's middle
  float landRadius = 8500;        // metres from landCenter to the average coast
  float coastNoise = 2500;        // metres the coast wanders in and out
  float coastWidth = 900;         // metres over which land falls to the sea floor
  float hillHeight = 420;         // metres: the tallest hills above the base
  float hillScale = 3000;         // metres: wavelength of the broadest hills
  int hillOctaves = 4;            // layers of finer hills, each half the size and height
  std::vector<Ridge> ridges;
  std::vector<Islet> islets;
  std::vector<River> rivers;
  std::vector<Lake> lakes;
  std::vector<FlatArea> flats;    // applied in order: a later area wins where two overlap
};

/// Smooth value noise in 0 … 1 with one lattice cell per unit, the same for the same seed on
/// every platform (the generator's building block; also used to place colour patches).
float SmoothNoise(float x, float z, uint32_t seed);
/// Well-mixed 32-bit hash of a lattice point, the same on every platform (for placing things).
uint32_t LatticeHash(int32_t x, int32_t z, uint32_t seed);

/// What is wrong with a recipe, one line per problem (empty when it is usable as it is).
/// Generate still accepts such a recipe and clamps the values.
std::vector<std::string> RecipeProblems(const HeightFieldRecipe& recipe);

class HeightField {
 public:
  /// An empty field (no samples; every height reads 0).
  HeightField() = default;
  /// A level field of `samplesPerSide` × `samplesPerSide` samples at `height`.
  HeightField(float sizeMetres, int samplesPerSide, float height = 0);

  /// Builds the field a recipe describes. Every levelled area reads exactly its height anywhere
  /// inside its rectangle, however the grid falls across it.
  static HeightField Generate(const HeightFieldRecipe& recipe);

  bool Empty() const { return samples_ < 2; }
  float SizeMetres() const { return size_; }
  int SamplesPerSide() const { return samples_; }
  /// Metres between neighbouring samples.
  float Spacing() const { return samples_ > 1 ? size_ / float(samples_ - 1) : 0.0f; }

  /// Height of one sample; indices are clamped to the grid.
  float Sample(int ix, int iz) const;
  void SetSample(int ix, int iz, float height);
  /// Local x, z of a sample.
  Vec2 SamplePosition(int ix, int iz) const;
  /// Bilinear height at local x, z; outside the square the nearest edge is continued.
  float HeightAt(float x, float z) const;
  /// Unit surface normal of the bilinear surface at local x, z (+y for level ground).
  Vec3 NormalAt(float x, float z) const;
  /// Whether local x, z lies on the square.
  bool Contains(float x, float z) const;

  float MinHeight() const;
  float MaxHeight() const;
  /// Row-major heights: index iz × samplesPerSide + ix.
  const std::vector<float>& Heights() const { return heights_; }

 private:
  float size_ = 0;
  int samples_ = 0;
  std::vector<float> heights_;
};

}  // namespace platform
