/*
 * Turns the air moving past a wing into forces and moments on the aircraft's rigid body, once per
 * physics step. Start finds the body and the optional companions on the wing's object. FixedUpdate
 * rebuilds the outline in world axes, cuts it into sections from root to tip and works out
 * airflow, angle of attack, coefficients, force and moment for each. The companions step in at set
 * points: the control surface at the corners, before anything is measured from them, the wash at
 * the airflow, and the ground effect at the lift and drag multipliers.
 */
#include "flight/wing/wing.h"

#include <cmath>

#include "flight/wing/aircraft.h"
#include "flight/wing/control_surface.h"
#include "flight/wing/ground_effect.h"
#include "flight/wing/prop_wash.h"
#include "platform/physics/collider.h"

namespace game {

namespace {

constexpr float kFlatPlateLiftSlope = 2 * kPi;  // per radian

// v / |v|, or zero for a zero vector.
Vec3 Unit(Vec3 v) {
  const float length = glm::length(v);
  return length > 0 ? v / length : Vec3(0);
}

}  // namespace

void Wing::Start() {
  WingBoxCollider = GetGameObject().GetComponent<BoxCollider>();
  for (Collider* c : GetGameObject().GetComponents<Collider>())
    if (!dynamic_cast<BoxCollider*>(c))
      Log("Wing on \"" + GetTransform().Path() + "\": its object carries a " + std::string(c->Type().DisplayName()) +
          "; a wing's collider must be a BoxCollider (move the other collider to an object of its own)");
  GameObject& root = GetTransform().Root().GetGameObject();
  Parent = root.GetComponent<Rigidbody>();
  ParentAircraft = root.GetComponent<Aircraft>();
  AttachedControlSurface = GetGameObject().GetComponent<ControlSurface>();
  AttachedPropWash = GetGameObject().GetComponent<PropWash>();
  AttachedGroundEffect = GetGameObject().GetComponent<GroundEffect>();
  if (!Parent)
    Log("Wing on \"" + GetTransform().Path() + "\": no Rigidbody at the root of its tree (\"" + root.Name() +
        "\"); the wing cannot act");
  if (SectionCount < 1)
    Log("Wing on \"" + GetTransform().Path() + "\": SectionCount is " + std::to_string(SectionCount) +
        "; it needs at least one section to act");
}

// Brahmagupta's formula, from the four side lengths alone: exact when the corners lie on a circle,
// as in a rectangle, and an upper bound for other shapes. The points must follow the outline in
// order. A 2 × 1 rectangle has s = 3 and a product of 1 · 2 · 1 · 2 = 4, so its area is 2. A
// product at or below zero, as a collapsed outline or rounding can give, yields 0 instead of NaN.
float Wing::CalculateArea(Vec3 pointA, Vec3 pointB, Vec3 pointC, Vec3 pointD) {
  const float ab = glm::distance(pointA, pointB), bc = glm::distance(pointB, pointC);
  const float cd = glm::distance(pointC, pointD), da = glm::distance(pointD, pointA);
  const float s = (ab + bc + cd + da) / 2;
  const float product = (s - ab) * (s - bc) * (s - cd) * (s - da);
  return product > 0 ? std::sqrt(product) : 0.0f;
}

void Wing::UpdateWingGeometry() {
  const Transform& t = GetTransform();
  const Vec3 p = t.Position();
  const Quat rotation = t.Rotation();
  const Vec3 right = rotation * axis::Right, forward = rotation * axis::Forward;
  const Vec3 scale = t.LocalScale();
  // The scale's x is the span and its z the root chord. The sign of x is kept because a mirrored
  // wing has it negative: with x = −4 the root lies 2 to the right of the centre and the tip 2 to
  // the left.
  spanScale_ = scale.x;

  const Vec3 rootCentre = p - right * (scale.x / 2);
  const Vec3 tipCentre = p + right * (scale.x / 2) + forward * WingTipSweep;
  WingRootLeadingEdge = rootCentre + forward * (scale.z / 2);
  WingRootTrailingEdge = rootCentre - forward * (scale.z / 2);
  // The tip chord is a fraction of the root's, turned by WingTipAngle about the span. It is laid
  // half before and half behind the tip's centre, so a taper draws in both edges equally.
  const Vec3 tipChord = AngleAxis(WingTipAngle, right) * (forward * (WingTipWidthZeroToOne * scale.z));
  WingTipTrailingEdge = tipCentre - tipChord / 2.0f;
  WingTipLeadingEdge = tipCentre + tipChord / 2.0f;
  RootLiftPosition = WingRootTrailingEdge + (WingRootLeadingEdge - WingRootTrailingEdge) * LiftLineChordPosition;
  TipLiftPosition = WingTipTrailingEdge + (WingTipLeadingEdge - WingTipTrailingEdge) * LiftLineChordPosition;
  // Area of the whole outline before a control surface acts on it; the forces use each section's
  // own area instead.
  WingArea = CalculateArea(WingRootLeadingEdge, WingTipLeadingEdge, WingTipTrailingEdge, WingRootTrailingEdge);
}

void Wing::FixedUpdate() {
  Rigidbody* body = Parent.Get();
  if (!body) return;
  // Comes before the section check, so the corner points and WingArea stay current even for a wing
  // without sections.
  UpdateWingGeometry();
  const int n = SectionCount;
  if (n < 1) return;

  const Vec3 right = GetTransform().Right();
  const Vec3 velocity = body->Velocity();
  const Vec3 spin = body->AngularVelocity();
  const Vec3 centreOfMass = body->WorldCenterOfMass();
  const Aircraft* aircraft = ParentAircraft.Get();
  // Scales the airflow that comes from the body's turning, which is what damps a roll; without an
  // Aircraft it counts in full.
  const float rotationShare = aircraft ? aircraft->RollwiseDamping : 1.0f;
  ControlSurface* surface = AttachedControlSurface.Get();
  GroundEffect* ground = AttachedGroundEffect.Get();
  const PropWash* wash = AttachedPropWash.Get();
  const Vec3 washAirflow = wash ? wash->WashAirflow() : Vec3(0);
  const game::Aerofoil* aerofoil = Aerofoil.Get();
  const float mirror = spanScale_ < 0 ? -1.0f : 1.0f;

  for (int i = 0; i < n; ++i) {
    // Fractions of the span from the root: with four sections, section 1 runs from 0.25 to 0.5.
    // Neighbours share an edge, so they leave no gap.
    const float f0 = float(i) / float(n), f1 = float(i + 1) / float(n);
    Vec3 a = WingRootLeadingEdge + (WingTipLeadingEdge - WingRootLeadingEdge) * f0;
    Vec3 b = WingRootLeadingEdge + (WingTipLeadingEdge - WingRootLeadingEdge) * f1;
    Vec3 c = WingRootTrailingEdge + (WingTipTrailingEdge - WingRootTrailingEdge) * f1;
    Vec3 d = WingRootTrailingEdge + (WingTipTrailingEdge - WingRootTrailingEdge) * f0;
    // Has to come before the lift line, chord and area are taken from the corners, so that a
    // deflection shows in all of them.
    if (surface) surface->ModifyWingGeometry(i, a, b, c, d);

    const Vec3 p1 = d + (a - d) * LiftLineChordPosition;
    const Vec3 p2 = c + (b - c) * LiftLineChordPosition;
    const Vec3 m = (p1 + p2) * 0.5f;
    const Vec3 chord = (a + b) * 0.5f - (d + c) * 0.5f;
    const float chordLength = glm::length(chord);
    const Vec3 chordDirection = chordLength > 0 ? chord / chordLength : Vec3(0);

    // Air seen by the section: the body's motion and its rotation, the propeller's wash where it
    // blows, less the spanwise part.
    Vec3 w = -velocity - glm::cross(spin, m - centreOfMass) * rotationShare;
    if (wash && wash->Affects(i)) w += washAirflow;
    // Leaves the wind square to the span, which the unit length of liftDirection below depends on.
    w -= right * glm::dot(right, w);
    const float speed = glm::length(w);
    const Vec3 wind = speed > 0 ? w / speed : Vec3(0);

    // Signed by the lift side, chord × lift line (only its direction matters, so unnormalised).
    float aoa = std::acos(Clamp(glm::dot(chordDirection, -wind), -1.0f, 1.0f)) * kRadToDeg;
    // acos gives only 0 … 180°, so the sign comes from the side the air strikes. On a mirrored
    // wing the lift line runs the other way and flips this cross product; mirror turns it back.
    const Vec3 liftSide = glm::cross(chordDirection, p2 - p1) * mirror;
    if (glm::dot(liftSide, wind) < 0) aoa = -aoa;
    // Overwritten by each section in turn, so after the loop it holds the last one's angle, at the
    // tip.
    AngleOfAttack = aoa;

    float clMultiplier = 1, cdMultiplier = 1;
    if (ground) ground->GetGroundEffectCoefficients(a, b, c, d, clMultiplier, cdMultiplier);

    const float area = CalculateArea(a, b, c, d);
    float cl, cd, cm;
    if (aerofoil) {
      cl = aerofoil->CL.Evaluate(aoa);
      cd = aerofoil->CD.Evaluate(aoa);
      cm = aerofoil->CM.Evaluate(aoa);
    } else {
      // The thin-aerofoil line, which has no stall: lift keeps growing with the angle. At 5° it
      // gives 2π × 0.0873 ≈ 0.55.
      cl = kFlatPlateLiftSlope * aoa * kDegToRad;
      cd = CDOverride;
      cm = 0;
    }
    const float pressure = 0.5f * kAirDensity * speed * speed * area;  // N per unit coefficient
    const float lift = pressure * cl * clMultiplier;
    const float drag = pressure * cd * cdMultiplier;
    const Vec3 liftDirection = glm::cross(right, wind);  // unit: the wind lies across the span
    const Vec3 liftForce = liftDirection * lift;
    const Vec3 force = liftForce + wind * drag;
    // Acting at the middle of the section's lift line, away from the centre of mass, the force
    // also turns the body; uneven lift between sections or wings thus rolls the aircraft.
    if (force != Vec3(0)) body->AddForceAtPosition(force, m);

    // The moment turns about chord × lift, so it follows the sign of the lift.
    const float moment = cm * kMomentFactor * speed * speed * area * chordLength;
    // Without lift there is no axis to turn about, so the moment is left out.
    if (moment != 0 && lift != 0) body->AddTorque(Unit(glm::cross(chordDirection, Unit(liftForce))) * moment);
  }
}

// Lists the values that shape the wing; the corner points, WingArea and AngleOfAttack are not
// among them, as the physics step computes them.
void Wing::describe(TypeInfo<Wing>& t) {
  t.Base<AircraftAttachment>()
      .Field("Aerofoil", &Wing::Aerofoil)
      .Field("SectionCount", &Wing::SectionCount)
      .Field("WingTipWidthZeroToOne", &Wing::WingTipWidthZeroToOne)
      .Field("WingTipSweep", &Wing::WingTipSweep)
      .Field("WingTipAngle", &Wing::WingTipAngle)
      .Field("CDOverride", &Wing::CDOverride)
      .Field("LiftLineChordPosition", &Wing::LiftLineChordPosition);
}

}  // namespace game
