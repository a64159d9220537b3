/*
 * Converts pilot input to a signed angle, CurrentDeflection, which links the frame and physics
 * sides: Update writes it, and ModifyWingGeometry reads it to bend a wing section. Physics steps
 * between two frames thus reuse the same angle. The attitude limit runs separately in FixedUpdate
 * and does not depend on the deflection.
 */
#include "flight/wing/control_surface.h"

#include <cmath>
#include <cstdio>

#include "flight/wing/section_flags.h"

namespace game {

void ControlSurface::Start() {
  // AngleAxis in Update expects a unit axis.
  ModelRotationAxis = Normalized(ModelRotationAxis);
  if (Model) InitialModelRotation = Model->LocalRotation();
  CheckConfiguration();
}

// Runs once from Start, so values changed later are not checked again.
void ControlSurface::CheckConfiguration() {
  const std::string where = "ControlSurface on \"" + GetTransform().Path() + "\": ";
  const auto clamped = [&](const char* name, float& value, float lo, float hi) {
    if (value >= lo && value <= hi) return;
    char line[160];
    std::snprintf(line, sizeof line, "%s is %g, outside %g … %g; clamped", name, value, lo, hi);
    Log(where + line);
    value = Clamp(value, lo, hi);
  };
  clamped("MaxDeflectionDegrees", MaxDeflectionDegrees, 0, 90);
  clamped("RootHingeDistanceFromTrailingEdge", RootHingeDistanceFromTrailingEdge, 0, 1);
  clamped("TipHingeDistanceFromTrailingEdge", TipHingeDistanceFromTrailingEdge, 0, 1);
  CheckSectionFlags(*this, "ControlSurface", AffectedSections);
}

void ControlSurface::Update() {
  const DeviceInput* device = GetWorld().Get<DeviceInput>();
  if (Is_Vertical) input = Controller.GetAxisInput_Y(device);
  else if (Is_Horizontal) input = Controller.GetAxisInput(device);
  else if (Is_Daigonal) input = Controller.GetAxisInput_Z(device);

  if (Controllable) {
    const float sign = input < 0 ? -1.0f : 1.0f;
    // The curve sees only the magnitude, so both directions respond alike. With input -0.5, a
    // curve value of 0.4 there and a maximum of 20, the result is 0.4 * -1 * 20 = -8 degrees.
    // Without control the last deflection stays.
    CurrentDeflection = InputCurve.Evaluate(std::fabs(input)) * sign * MaxDeflectionDegrees;
  }
  // Starts from the stored rest pose each frame; turning the current pose instead would add up the
  // deflections.
  if (Model) Model->SetLocalRotation(InitialModelRotation * AngleAxis(CurrentDeflection, ModelRotationAxis));
}

void ControlSurface::FixedUpdate() { LimitAttitude(); }

void ControlSurface::LimitAttitude() {
  if (!PlaneModel) return;
  const Quat q = PlaneModel->Rotation();
  const float x = Clamp(q.x, -kLimitX, kLimitX);
  const float z = Clamp(q.z, kLimitZLow, kLimitZHigh);
  if (x == q.x && z == q.z) return;
  // Clamping shortens the quaternion, so it is normalised back to a rotation, which lifts the
  // clamped part slightly: a pure 60° pitch (x = 0.5, w = 0.866) comes out at x ≈ 0.277 and nears
  // 0.25 over further steps.
  PlaneModel->SetRotation(glm::normalize(Quat(q.w, x, q.y, z)));
}

void ControlSurface::ModifyWingGeometry(int SectionIndex, Vec3& PointA, Vec3& PointB, Vec3& PointC, Vec3& PointD) {
  if (!SectionFlagSet(AffectedSections, SectionIndex)) return;
  // Both hinge points are taken before C and D move. A fraction of 0.25 on a 2 m chord puts the
  // hinge 0.5 m ahead of the trailing corner.
  WingRootAileronHingePos = PointD + (PointA - PointD) * RootHingeDistanceFromTrailingEdge;
  WingTipAileronHingePos = PointC + (PointB - PointC) * TipHingeDistanceFromTrailingEdge;
  const Vec3 hinge = WingTipAileronHingePos - WingRootAileronHingePos;
  const float length = glm::length(hinge);
  // A hinge without length gives no axis to divide out, so the corners stay as they are.
  if (!(length > 0)) return;
  const Quat q = AngleAxis(CurrentDeflection, hinge / length);
  // Each corner turns about its own hinge point, keeping its distance from it. The corners are
  // changed in place, so a second call on the same ones would deflect them again.
  PointD = WingRootAileronHingePos + q * (PointD - WingRootAileronHingePos);
  PointC = WingTipAileronHingePos + q * (PointC - WingTipAileronHingePos);
}

void ControlSurface::describe(TypeInfo<ControlSurface>& t) {
  t.Base<AircraftAttachment>()
      .Field("RootHingeDistanceFromTrailingEdge", &ControlSurface::RootHingeDistanceFromTrailingEdge)
      .Field("TipHingeDistanceFromTrailingEdge", &ControlSurface::TipHingeDistanceFromTrailingEdge)
      .Field("ModelRotationAxis", &ControlSurface::ModelRotationAxis)
      .Field("Controller", &ControlSurface::Controller)
      .Field("Is_Vertical", &ControlSurface::Is_Vertical)
      .Field("Is_Horizontal", &ControlSurface::Is_Horizontal)
      .Field("Is_Daigonal", &ControlSurface::Is_Daigonal)
      .Field("PlaneModel", &ControlSurface::PlaneModel)
      .Field("MaxDeflectionDegrees", &ControlSurface::MaxDeflectionDegrees)
      .Field("AffectedSections", &ControlSurface::AffectedSections)
      .Field("Model", &ControlSurface::Model)
      .Field("InputCurve", &ControlSurface::InputCurve)
      .Field("CurrentDeflection", &ControlSurface::CurrentDeflection)
      .Field("input", &ControlSurface::input);
}

}  // namespace game
