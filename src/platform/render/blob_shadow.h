#pragma once
// BlobShadow: a soft dark patch on the ground under an object, the cheap shadow that shows how
// high an aeroplane flies over the runway. The front end finds the ground straight below the
// object (the first solid collider a ray down meets that is not the object's own), lays the
// patch on it along the object's heading and fades it with height: gone at `maxHeight`.
#include "platform/core/type_info.h"

namespace platform {

class BlobShadow : public Component {
 public:
  Vec2 size{10, 8};       // metres on the ground at height 0: across the object (its x axis), along it (z)
  float maxHeight = 40;   // metres above the ground where the patch has faded out
  float opacity = 0.45f;  // darkness at height 0, 0 … 1

  /// The patch's darkness `height` metres above the ground: opacity, falling to 0 at maxHeight.
  float AlphaAt(float height) const;
  /// How much larger (and softer) the patch is at `height`: 1 on the ground, 1.5 at maxHeight.
  float SpreadAt(float height) const;

  static void describe(TypeInfo<BlobShadow>& t);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
