#pragma once
// GroundEffect: near the ground a wing gains lift and loses drag. On a wing's object it gives the
// wing, for each section and step, a lift and a drag multiplier: a ray from the section's centre
// along `RayCastAxis` (at most `Wingspan` long, on `RayCastLayers`, triggers ignored) measures
// the height h; with facing = how squarely the ground faces the ray (0 … 1),
//   chord parameter = 1 − (1 − clamp(h / mean chord, 0, 1)) × facing   → CLHeightVsChord
//   span parameter  = 1 − (1 − clamp(h / Wingspan, 0, 1)) × facing     → CDHeightVsSpan
// Both parameters are 1 far from the ground (or with none below) and fall toward 0 as the
// section touches flat ground, so the curves map 1 to the free-air value and 0 to the value on
// the ground.
#include <cstdint>

#include "flight/wing/aircraft_attachment.h"

namespace game {

class GroundEffect : public AircraftAttachment {
 public:
  Vec3 RayCastAxis{0, -1, 0};  // local direction of the height ray
  int RayCastLayers = 1;       // layer mask of what counts as ground (1: layer 0)
  float Wingspan = 10;         // ray length and reference length of the drag curve (m)
  Curve CLHeightVsChord;       // lift multiplier by the chord parameter
  Curve CDHeightVsSpan;        // drag multiplier by the span parameter

  void Start() override;

  /// The lift and drag multipliers of the section with corners A, B (leading edge) and D, C
  /// (trailing edge), A and D on the root side.
  void GetGroundEffectCoefficients(Vec3 PointA, Vec3 PointB, Vec3 PointC, Vec3 PointD, float& clMultiplier,
                                   float& cdMultiplier);

  static void describe(TypeInfo<GroundEffect>& t);
};

}  // namespace game
