/*
 * Finds the surface below each active blob shadow and lays a four-cornered patch on it. Find
 * starts from an empty list, casts one ray down per shadow, and takes the patch's darkness and
 * spread from the height it measures. The corners are world positions, so Find has to run again
 * whenever objects or ground have moved.
 */
#include "frontend/ground_shadows.h"

#include <glm/geometric.hpp>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/render_scene.h"

namespace frontend {

using namespace platform;

namespace {
constexpr float kLift = 0.15f;  // metres above the surface: clear of its depth at chase-camera range
}  // namespace

void GroundShadows::Find(World& world) {
  patches_.clear();
  const auto* scene = world.Get<RenderScene>();
  const auto* physics = world.Get<PhysicsWorld>();
  if (!scene || !physics) return;
  for (const BlobShadow* shadow : scene->BlobShadows()) {
    if (!shadow->IsActiveAndEnabled() || shadow->maxHeight <= 0) continue;
    const Transform& self = shadow->GetTransform();
    const Vec3 from = self.Position();
    physics->RaycastAll(from, {0, -1, 0}, hits_, shadow->maxHeight, kAllLayers, QueryTriggers::Ignore);
    const RaycastHit* ground = nullptr;
    // Takes the first hit outside the object's own hierarchy as the ground, which relies on hits_
    // being ordered nearest first.
    for (const RaycastHit& hit : hits_) {
      const GameObject* object = hit.Object();
      if (object && !object->GetTransform().IsChildOf(self)) {  // not the object itself or a part of it
        ground = &hit;
        break;
      }
    }
    if (!ground) continue;
    const float height = ground->distance;
    ShadowPatch patch;
    patch.alpha = shadow->AlphaAt(height);
    // About one step of an 8-bit colour channel: a fainter patch would not show.
    if (patch.alpha <= 0.004f) continue;
    // The object's axes laid flat on the surface.
    const Vec3 n = ground->normal;
    // Removes the part along the normal: on level ground a forward of (0, 0.6, 0.8) becomes (0, 0,
    // 0.8), then is normalised.
    Vec3 along = self.Forward() - n * glm::dot(self.Forward(), n);
    if (glm::dot(along, along) < 1e-6f) along = self.Up() - n * glm::dot(self.Up(), n);  // nose straight down
    // Normalising a vector this short would give meaningless corners.
    if (glm::dot(along, along) < 1e-6f) continue;
    along = glm::normalize(along);
    const Vec3 across = glm::cross(n, along);
    const float spread = shadow->SpreadAt(height);
    // Half extents: a size of 4 with spread 1.5 reaches 3 m to each side of the middle.
    const Vec3 x = across * (shadow->size.x * 0.5f * spread), z = along * (shadow->size.y * 0.5f * spread);
    const Vec3 middle = ground->point + n * kLift;
    patch.corners[0] = middle - x - z;
    patch.corners[1] = middle - x + z;
    patch.corners[2] = middle + x + z;
    patch.corners[3] = middle + x - z;
    patches_.push_back(patch);
  }
}

}  // namespace frontend
