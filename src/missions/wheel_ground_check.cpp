#include "missions/wheel_ground_check.h"

#include <algorithm>

#include "missions/tags.h"
#include "platform/physics/physics_world.h"

namespace game {

void WheelGroundCheck::Update() {
  const PhysicsWorld* physics = GetWorld().Get<PhysicsWorld>();
  if (!physics) return;
  // The first hit that is not the aeroplane itself: at speed its wheel trigger, placed where the
  // last physics step left it, can lie under the ray and would hide the runway.
  physics->RaycastAll(GetTransform().Position(), {0, -1, 0}, hits_);
  Transform& aeroplane = GetTransform().Root();
  const auto own = [&](const RaycastHit& h) { return h.Object() && h.Object()->GetTransform().IsChildOf(aeroplane); };
  const auto first = std::find_if_not(hits_.begin(), hits_.end(), own);
  if (first == hits_.end() || !first->Object()) return;
  const RaycastHit& hit = *first;
  const GameObject& ground = *hit.Object();
  const std::string& tag = ground.Tag();
  if (hit.distance <= kControlPointDistance && ground.Name().find(kControlPointName) != std::string::npos)
    Log("--- Coontrol Point Hit--- " + ground.Name());
  if (hit.distance <= kGroundDistance &&
      (tag.find(kRunwayTagPart) != std::string::npos || tag == kRunWayTag || tag == kRunWayShipTag)) {
    if (GroundName != ground.Name()) GroundName = ground.Name();
    Is_OnGround = true;
  } else {
    Is_OnGround = false;
  }
}

void WheelGroundCheck::describe(TypeInfo<WheelGroundCheck>& t) {
  t.Field("Is_OnGround", &WheelGroundCheck::Is_OnGround).Field("GroundName", &WheelGroundCheck::GroundName);
}

}  // namespace game
