/*
 * Logs the name of the object that enters the wheel trigger, with further lines for the terrain
 * tag and the exact control point name.
 */
#include "missions/wheel_trigger.h"

#include "missions/tags.h"

namespace game {

void WheelTrigger::OnTriggerEnter(Collider& other) {
  const GameObject& o = other.GetGameObject();
  Log("Coontrol Point Hit " + o.Name());
  if (o.CompareTag(kGroundTag)) Log("Wheels on Ground");
  if (o.Name() == kControlPointName) Log("Coontrol Point Hit");
}

}  // namespace game
