/*
 * Poses the control as an offset from the rest pose that Start captures, so Start must run before
 * Update; while Controllable is false, Update leaves the last pose in place.
 */
#include "flight/wing/yoke.h"

namespace game {

void Yoke::Start() {
  PitchAxis = Normalized(PitchAxis);
  RollAxis = Normalized(RollAxis);
  InitialPosition = GetTransform().LocalPosition();
  InitialRotation = GetTransform().LocalRotation();
}

void Yoke::Update() {
  if (!Controllable) return;
  const DeviceInput* device = GetWorld().Get<DeviceInput>();
  const float pitch = PitchController.GetAxisInput(device);
  const float roll = RollController.GetAxisInput(device);
  // Each frame starts again from the rest pose, so offsets never add up: a pitch input of 0.5 with
  // the default 0.3 m slides it 0.15 m.
  GetTransform().SetLocalPositionAndRotation(InitialPosition + PitchAxis * (pitch * MaxPitchTranslationMeters),
                                             InitialRotation * AngleAxis(roll * MaxRollDeflectionDegrees, RollAxis));
}

void Yoke::describe(TypeInfo<Yoke>& t) {
  t.Base<AircraftAttachment>()
      .Field("MaxPitchTranslationMeters", &Yoke::MaxPitchTranslationMeters)
      .Field("MaxRollDeflectionDegrees", &Yoke::MaxRollDeflectionDegrees)
      .Field("PitchAxis", &Yoke::PitchAxis)
      .Field("RollAxis", &Yoke::RollAxis)
      .Field("PitchController", &Yoke::PitchController)
      .Field("RollController", &Yoke::RollController);
}

}  // namespace game
