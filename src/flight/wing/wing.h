#pragma once
// Wing: one lifting surface of the wing-based aircraft (a main wing half, the tailplane, the fin).
// Its object is a box whose transform gives a trapezoid: the local x scale is the span, the local
// z scale the root chord, the tip chord a fraction of it, swept forward and twisted. Each physics
// step the wing cuts the trapezoid into `SectionCount` spanwise sections and, for each, works out
// the airflow at the section's lift point (the aircraft's motion and rotation, without the
// spanwise part), the signed angle of attack, and applies lift, drag and the pitching moment of
// its Aerofoil (or a flat plate's) to the rigid body at the root of the tree.
//
// Section corners: A, B on the leading edge, D, C on the trailing edge, A and D on the root
// side. The lift point is the midpoint of the lift line, `LiftLineChordPosition` of the chord
// from the trailing edge (0.75: the quarter chord). A negative x scale mirrors the wing (the tip
// on the left); its lift still points up at a positive angle of attack.
//
// Companions on the same object change each section: a ControlSurface swings its trailing
// corners about the hinge line, a PropWash adds its engine's wash to the airflow of the sections
// it covers, a GroundEffect scales its lift and drag near the ground.
// Forces in N, torques in N·m, angles in degrees, air density 1.29 kg/m³.
#include "flight/wing/aerofoil.h"
#include "flight/wing/aircraft_attachment.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

class Aircraft;
class ControlSurface;
class GroundEffect;
class PropWash;

class Wing : public AircraftAttachment {
 public:
  static constexpr float kAirDensity = 1.29f;   // kg/m³
  static constexpr float kMomentFactor = 0.645f;  // ½ × air density, of the moment formula

  Ref<game::Aerofoil> Aerofoil;     // coefficient curves; none: a flat plate
  int SectionCount = 10;            // spanwise sections
  float WingTipWidthZeroToOne = 1;  // tip chord / root chord
  float WingTipSweep = 0;           // forward offset of the tip centre (m)
  float WingTipAngle = 0;           // twist of the tip chord about the wing's right axis (degrees)
  float CDOverride = 0.045f;        // drag coefficient of the flat plate
  float WingArea = 0;               // planform area (m²), each step
  float AngleOfAttack = 0;          // of the last section of the step (degrees, signed)
  float LiftLineChordPosition = 0.75f;  // lift line, fraction of the chord from the trailing edge
  Vec3 WingRootLeadingEdge{0, 0, 0}, WingRootTrailingEdge{0, 0, 0};  // planform corners, world
  Vec3 WingTipLeadingEdge{0, 0, 0}, WingTipTrailingEdge{0, 0, 0};
  Vec3 RootLiftPosition{0, 0, 0}, TipLiftPosition{0, 0, 0};  // ends of the lift line, world
  Ref<BoxCollider> WingBoxCollider;
  Ref<Rigidbody> Parent;            // the rigid body at the root of the tree
  Ref<Aircraft> ParentAircraft;     // the Aircraft at the root of the tree
  Ref<ControlSurface> AttachedControlSurface;
  Ref<PropWash> AttachedPropWash;
  Ref<GroundEffect> AttachedGroundEffect;

  void Start() override;
  void FixedUpdate() override;

  /// The planform of this step: corners, lift line and area, from the object's pose and scale.
  void UpdateWingGeometry();
  /// Area of the quadrilateral A, B, C, D (m²) by Brahmagupta's formula (exact when its corners
  /// lie on a circle, as those of a rectangle or an isosceles trapezoid do).
  static float CalculateArea(Vec3 pointA, Vec3 pointB, Vec3 pointC, Vec3 pointD);

  static void describe(TypeInfo<Wing>& t);

 private:
  float spanScale_ = 1;  // local x scale of this step (negative: mirrored)
};

}  // namespace game
