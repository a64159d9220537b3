/*
 * Eases each part of the tail and wings toward a target rebuilt every frame from its rest
 * rotation, so deflections never pile up. Start must run first, because it finds the controller
 * and records those rest rotations. Update then reads the inputs as the controller holds them
 * after its levelling step, so the parts also show automatic levelling.
 */
#include "flight/arcade/aeroplane_control_surface_animator.h"

namespace game {

void AeroplaneControlSurfaceAnimator::Start() {
  m_Plane = GetGameObject().GetComponent<AeroplaneController>();
  for (ControlSurface& surface : m_ControlSurfaces)
    if (surface.transform) surface.originalLocalRotation = surface.transform->LocalRotation();
}

Quat AeroplaneControlSurfaceAnimator::Deflection(const ControlSurface& surface, float rollInput, float pitchInput,
                                                 float yawInput) {
  using Type = ControlSurface::Type;
  const float a = surface.amount;
  switch (surface.type) {
    case Type::Aileron: return Euler(a * rollInput, 0, 0);
    case Type::Elevator: return Euler(-a * pitchInput, 0, 0);
    case Type::Rudder: return Euler(0, a * yawInput, 0);
    // A ruddervator mixes yaw and pitch, and the two types differ in the sign of pitch. With
    // amount 20, yaw 0.25 and pitch 0.5 this one gives -5 degrees and the positive one 15. Full
    // yaw and pitch together can reach twice the amount.
    case Type::RuddervatorNegative: return Euler(a * (yawInput - pitchInput), 0, 0);
    case Type::RuddervatorPositive: return Euler(a * (yawInput + pitchInput), 0, 0);
  }
  return kIdentity;
}

void AeroplaneControlSurfaceAnimator::Update() {
  if (!m_Plane) return;
  const AeroplaneController& plane = *m_Plane;
  // Share of the remaining gap closed this frame: 5 * 0.02 s = 0.1. The clamp makes a frame longer
  // than 0.2 s land on the target instead of overshooting it.
  const float t = Clamp01(m_Smoothing * GetWorld().GetTime().DeltaTime());
  for (const ControlSurface& surface : m_ControlSurfaces) {
    if (!surface.transform) continue;
    // The rest rotation stands on the left, so the deflection turns about the part's own axes at
    // rest.
    const Quat target =
        surface.originalLocalRotation * Deflection(surface, plane.RollInput(), plane.PitchInput(), plane.YawInput());
    surface.transform->SetLocalRotation(Slerp(surface.transform->LocalRotation(), target, t));
  }
}

void AeroplaneControlSurfaceAnimator::ControlSurface::describe(TypeInfo<ControlSurface>& t) {
  t.Field("transform", &ControlSurface::transform)
      .Field("amount", &ControlSurface::amount)
      .Field("type", &ControlSurface::type);
}

void AeroplaneControlSurfaceAnimator::describe(TypeInfo<AeroplaneControlSurfaceAnimator>& t) {
  t.Field("m_Smoothing", &AeroplaneControlSurfaceAnimator::m_Smoothing)
      .Field("m_ControlSurfaces", &AeroplaneControlSurfaceAnimator::m_ControlSurfaces);
}

// A new Type needs an entry here and a case in Deflection, which otherwise leaves the part at
// rest.
void AeroplaneControlSurfaceAnimator::RegisterEnums() {
  using Type = ControlSurface::Type;
  RegisterEnum<Type>({{"Aileron", Type::Aileron},
                      {"Elevator", Type::Elevator},
                      {"Rudder", Type::Rudder},
                      {"RuddervatorNegative", Type::RuddervatorNegative},
                      {"RuddervatorPositive", Type::RuddervatorPositive}});
}

}  // namespace game
