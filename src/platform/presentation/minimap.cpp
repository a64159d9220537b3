/*
 * Markers put themselves on the PresentationService's list while they are enabled, and
 * Minimap::Blips reads that list on demand to turn world positions into disc positions. Nothing is
 * kept between calls, so the result reflects the transforms and settings of that moment. Height
 * plays no part: offsets are measured only along the two ground directions.
 */
#include "platform/presentation/minimap.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/world.h"
#include "platform/presentation/presentation_service.h"

namespace platform {

void MinimapMarker::describe(TypeInfo<MinimapMarker>& t) {
  t.Field("icon", &MinimapMarker::icon).Field("color", &MinimapMarker::color).Field("keepAtEdge", &MinimapMarker::keepAtEdge);
}

void MinimapMarker::OnEnable() {
  if (PresentationService* p = FindPresentation(*this)) p->MarkerList().Add(*this);
}

void MinimapMarker::OnDisable() {
  if (PresentationService* p = GetWorld().Get<PresentationService>()) p->MarkerList().Remove(*this);
}

void Minimap::describe(TypeInfo<Minimap>& t) {
  t.Field("player", &Minimap::player).Field("range", &Minimap::range).Field("rotateWithPlayer", &Minimap::rotateWithPlayer);
}

void Minimap::Blips(std::vector<MinimapBlip>& out) const {
  out.clear();
  const Transform* p = player.Get();
  const PresentationService* service = GetWorld().Get<PresentationService>();
  if (!p || !service || range <= 0) return;
  const Vec3 centre = p->Position();
  // Heading: the player's forward flattened onto the ground.
  Vec3 ahead = p->Forward();
  ahead.y = 0;
  // Looking straight up or down leaves almost no ground part, and normalizing that would divide by
  // about zero.
  if (!rotateWithPlayer || glm::dot(ahead, ahead) < 1e-8f) ahead = axis::Forward;
  ahead = glm::normalize(ahead);
  const Vec3 right(ahead.z, 0, -ahead.x);  // x right, z forward: right is forward turned 90° clockwise
  for (const MinimapMarker* m : service->Markers()) {
    if (!m) continue;
    const Vec3 d = m->GetTransform().Position() - centre;
    MinimapBlip blip;
    blip.marker = m;
    // With range 1500, a marker 750 m straight ahead lands at (0, 0.5).
    blip.position = Vec2(glm::dot(d, right), glm::dot(d, ahead)) / range;
    const float r = glm::length(blip.position);
    if (r > 1.0f) {
      if (!m->keepAtEdge) continue;
      // Dividing by the length keeps the bearing: (3, 4) has length 5 and becomes (0.6, 0.8).
      blip.position /= r;
      blip.atEdge = true;
    }
    out.push_back(blip);
  }
}

}  // namespace platform
