#include "missions/wheel_ground_check.h"

#include "missions/tags.h"
#include "platform/physics/physics_world.h"

namespace game {

void WheelGroundCheck::Update() {
  const PhysicsWorld* physics = GetWorld().Get<PhysicsWorld>();
  RaycastHit hit;
  if (!physics || !physics->Raycast(GetTransform().Position(), {0, -1, 0}, hit)) return;
  const GameObject* hitObject = hit.Object();
  if (!hitObject) return;
  const GameObject& ground = *hitObject;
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
