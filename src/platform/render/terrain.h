#pragma once
// Terrain: a height field made from a recipe in content, placed by its object (the field is
// centred on the object's origin). A MeshRenderer with the "Terrain" shape on the same object
// draws it, coloured by height and slope, with a water plane at sea level.
//
//   {"type": "Terrain", "recipe": {"seed": 7, "sizeMetres": 24000, "samplesPerSide": 257,
//      "ridges": [{"from": [-6000, 7000], "to": [5000, 8500], "height": 1500}],
//      "flats": [{"center": [0, -2000], "size": [300, 2300], "height": 12}]},
//    "palette": {"grass": "#78b04f"}, "water": true,
//    "cover": {"clearings": [{"center": [0, -2000], "size": [400, 4000]}]}}
// The cover (ground_cover.h) says which trees and houses stand on it.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/type_info.h"
#include "platform/math/height_field.h"
#include "platform/render/ground_cover.h"
#include "platform/render/mesh_builder.h"

namespace platform {

class Terrain : public Component {
 public:
  HeightFieldRecipe recipe;
  TerrainPalette palette;
  bool water = true;  // draw the sea as a plane at the recipe's sea level
  GroundCover cover;

  /// The generated field (made on Awake, and again by Regenerate).
  const HeightField& Field() const { return *field_; }
  /// Counts regenerations, so drawers know when to rebuild.
  uint64_t Version() const { return version_; }
  /// Generates the field again from the recipe (after the game changed it).
  void Regenerate();
  /// World height of the ground under a world point (its x and z), through the object's pose.
  float GroundHeight(Vec3 world) const;

  void Awake() override;
  static void describe(TypeInfo<Terrain>& t);

 private:
  std::shared_ptr<const HeightField> field_ = std::make_shared<const HeightField>();  // shared by equal recipes
  uint64_t version_ = 0;
};

}  // namespace platform
