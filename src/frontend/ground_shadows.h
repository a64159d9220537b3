#pragma once
// GroundShadows: where the world's blob shadows (platform/render/blob_shadow.h) lie this frame.
// For each, a ray straight down from its object finds the ground: the first solid collider that
// is not part of the object itself, within the shadow's maxHeight. The patch lies on that
// surface, turned with the object's heading, lifted a little so it never fights the ground.
#include <vector>

#include "platform/math/types.h"
#include "platform/physics/raycast_hit.h"

namespace platform {
class World;
}  // namespace platform

namespace frontend {

struct ShadowPatch {
  platform::Vec3 corners[4];  // world metres, around the patch
  float alpha = 0;            // darkness at its middle, 0 … 1
};

class GroundShadows {
 public:
  /// Finds this frame's patches (none without a RenderScene or a PhysicsWorld).
  void Find(platform::World& world);
  const std::vector<ShadowPatch>& Patches() const { return patches_; }

 private:
  std::vector<ShadowPatch> patches_;
  std::vector<platform::RaycastHit> hits_;  // scratch, kept between frames
};

}  // namespace frontend
