/*
 * Alternates between placing the camera near the aircraft and letting it drift at a fixed
 * velocity, with CurrentTime deciding when to place it again. The pose lives in CurrentPosition,
 * not in this object's transform.
 */
#include "cameras/velocity_cam.h"

#include "flight/wing/aircraft.h"

namespace game {

void VelocityCam::Start() {
  if (Camera* own = ViewCamera()) own->SetEnabled(false);
  TargetAeroplane = RootAircraft();
}

void VelocityCam::Reposition() {
  if (!TargetAeroplane) TargetAeroplane = RootAircraft();
  const Aircraft* aircraft = TargetAeroplane.Get();
  if (!aircraft) return;
  CurrentPosition = aircraft->GetTransform().Position() + StartOffset;
  // An aircraft without a body gives zero drift, so the camera hangs still; clearing y keeps its
  // height constant until the next placement.
  Velocity = aircraft->Body() ? aircraft->Body()->Velocity() : Vec3(0);
  Velocity.y = 0;
  CurrentTime = 0;
}

void VelocityCam::FixedUpdate() {
  if (!CameraActive) return;
  if (!TargetAeroplane) TargetAeroplane = RootAircraft();
  const Aircraft* aircraft = TargetAeroplane.Get();
  if (!aircraft) return;
  // Checked before the drift, so a fresh placement is moved by one step and handed over in the
  // same call.
  if (CurrentTime > ResetTimeSeconds) Reposition();
  const float dt = GetWorld().GetTime().FixedDeltaTime();
  CurrentTime += dt;
  CurrentPosition += Velocity * dt;
  HandOverToMainCamera(CurrentPosition, LookRotation(aircraft->GetTransform().Position() - CurrentPosition, axis::Up));
}

void VelocityCam::describe(TypeInfo<VelocityCam>& t) {
  t.Field("StartOffset", &VelocityCam::StartOffset)
      .Field("ResetTimeSeconds", &VelocityCam::ResetTimeSeconds)
      .Field("CurrentPosition", &VelocityCam::CurrentPosition)
      .Field("Velocity", &VelocityCam::Velocity)
      .Field("CurrentTime", &VelocityCam::CurrentTime)
      .Method("Reposition", &VelocityCam::Reposition);
}

}  // namespace game
