/*
 * Turns the steering object each frame from the rest pose stored by Start, so the angle follows
 * the present input and never adds up.
 */
#include "flight/wing/steerable_nosewheel.h"

namespace game {

void SteerableNosewheel::Start() {
  SteerAxis = Normalized(SteerAxis);
  InitialRotation = GetTransform().LocalRotation();
}

void SteerableNosewheel::Update() {
  const DeviceInput* device = GetWorld().Get<DeviceInput>();
  // A handheld device ignores Controller altogether. With the default 30°, a tilt of 1.2 steers
  // 36°, beyond MaxDeflectionDegrees.
  const float input = device && device->IsHandheld() ? device->Acceleration().x : Controller.GetAxisInput(device);
  steer = input * MaxDeflectionDegrees;
  GetTransform().SetLocalRotation(InitialRotation * AngleAxis(steer, SteerAxis));
}

void SteerableNosewheel::describe(TypeInfo<SteerableNosewheel>& t) {
  t.Field("MaxDeflectionDegrees", &SteerableNosewheel::MaxDeflectionDegrees)
      .Field("SteerAxis", &SteerableNosewheel::SteerAxis)
      .Field("Controller", &SteerableNosewheel::Controller)
      .Field("steer", &SteerableNosewheel::steer);
}

}  // namespace game
