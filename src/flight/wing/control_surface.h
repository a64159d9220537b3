#pragma once
// ControlSurface: an aileron, elevator or rudder on the object of the Wing it belongs to. Each
// frame, while the aircraft is controllable, it turns the pilot's input into a deflection through
// its response curve and turns its visible model by it; in the wing's physics step it swings the
// trailing corners of the sections it covers about its hinge line, which changes their chord, so
// their angle of attack, lift, drag and moment. Each physics step it also holds the aircraft's
// attitude inside fixed limits (see LimitAttitude).
//
// Deflection sign: the corners turn by the deflection about the hinge line from the section's
// root side to its tip side, so a positive deflection raises the trailing edge of a right-hand
// wing or a tailplane (less lift there) and lowers it on a mirrored left-hand wing.
#include <vector>

#include "flight/wing/aircraft_attachment.h"
#include "flight/wing/input_controller.h"

namespace game {

class ControlSurface : public AircraftAttachment {
 public:
  /// World-rotation quaternion components of the limited aircraft: x within ±0.25 (pitch within
  /// about ±29° in level flight), z within −0.33 … 0.35 (bank within about −38.5° … +41°).
  static constexpr float kLimitX = 0.25f;
  static constexpr float kLimitZLow = -0.33f, kLimitZHigh = 0.35f;

  float RootHingeDistanceFromTrailingEdge = 0.25f;  // hinge at the root side, fraction of the chord from the trailing edge
  float TipHingeDistanceFromTrailingEdge = 0.25f;   // the same at the tip side
  Vec3 ModelRotationAxis{-1, 0, 0};  // local axis the visible model turns about
  InputController Controller;        // pilot input
  bool Is_Vertical = false, Is_Horizontal = false, Is_Daigonal = false;  // which axis drives it (first set wins)
  Ref<Transform> PlaneModel;         // the aircraft whose attitude is limited
  float MaxDeflectionDegrees = 0;    // deflection at full input, 0 … 90
  std::vector<bool> AffectedSections;  // one flag per section of the wing
  Ref<Transform> Model;              // the visible moving part
  Curve InputCurve;                  // share of full deflection by input magnitude (0 … 1)
  float CurrentDeflection = 0;       // degrees, signed
  float input = 0;                   // the last input read
  Quat InitialModelRotation{1, 0, 0, 0};
  Vec3 WingRootAileronHingePos{0, 0, 0}, WingTipAileronHingePos{0, 0, 0};  // hinge of the last section modified

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  /// Swings the trailing corners D and C of section `SectionIndex` about the hinge line when the
  /// surface covers that section; A and B stay.
  void ModifyWingGeometry(int SectionIndex, Vec3& PointA, Vec3& PointB, Vec3& PointC, Vec3& PointD);
  /// Clamps the x and z components of the PlaneModel's world rotation (renormalised).
  void LimitAttitude();

  static void describe(TypeInfo<ControlSurface>& t);

 private:
  void CheckConfiguration();
};

}  // namespace game
