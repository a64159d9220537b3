/*
 * Turns the wheels by a fixed angle each frame while canRotate is set, and hands the door swings
 * to tweens that run on after the call returns.
 */
#include "missions/bus_script.h"

#include "platform/tween/tween.h"

namespace game {

void BusScript::Update() {
  if (!canRotate) return;
  // The step is not scaled by time: at 60 frames a second 5° a frame makes 300° a second.
  for (const Ref<GameObject>& wheel : Wheels)
    if (wheel) wheel->GetTransform().Rotate(axis::Right, kWheelStepDegrees, Space::Self);
}

void BusScript::OpenDoors() {
  // Size and reference are both checked, so a bus with fewer doors is accepted.
  if (Doors.size() > 0 && Doors[0]) Tween::RotateTo(Doors[0], {{"y", -90}, {"time", kDoorSeconds}});
  if (Doors.size() > 1 && Doors[1]) Tween::RotateTo(Doors[1], {{"y", 90}, {"time", kDoorSeconds}});
}

void BusScript::CloseDoors() {
  if (Doors.size() > 0 && Doors[0]) Tween::RotateTo(Doors[0], {{"y", 0}, {"time", kDoorSeconds}});
  if (Doors.size() > 1 && Doors[1]) Tween::RotateTo(Doors[1], {{"y", 0}, {"time", kDoorSeconds}, {"islocal", true}});
}

void BusScript::describe(TypeInfo<BusScript>& t) {
  t.Field("canRotate", &BusScript::canRotate)
      .Field("Doors", &BusScript::Doors)
      .Field("Wheels", &BusScript::Wheels)
      .Method("OpenDoors", &BusScript::OpenDoors)
      .Method("CloseDoors", &BusScript::CloseDoors);
}

}  // namespace game
