/*
 * Measures a wing section's height with one ray and turns it into lift and drag multipliers
 * through two curves. Start normalizes the ray axis, which the distances and the facing term rely
 * on.
 */
#include "flight/wing/ground_effect.h"

#include "platform/physics/physics_world.h"

namespace game {

void GroundEffect::Start() { RayCastAxis = Normalized(RayCastAxis); }

void GroundEffect::GetGroundEffectCoefficients(Vec3 PointA, Vec3 PointB, Vec3 PointC, Vec3 PointD,
                                               float& clMultiplier, float& cdMultiplier) {
  // Set before the early returns, so a missing physics world, a non-positive span or a ray that
  // hits nothing yields free-air values.
  clMultiplier = 1;
  cdMultiplier = 1;
  const PhysicsWorld* physics = GetWorld().Get<PhysicsWorld>();
  if (!physics || !(Wingspan > 0)) return;
  const Vec3 centre = ((PointD + PointA) * 0.5f + (PointC + PointB) * 0.5f) * 0.5f;
  const float meanChord = (glm::distance(PointA, PointD) + glm::distance(PointB, PointC)) / 2;
  const Vec3 direction = GetTransform().Rotation() * RayCastAxis;
  RaycastHit hit;
  if (!physics->Raycast(centre, direction, hit, Wingspan, uint32_t(RayCastLayers), QueryTriggers::Ignore)) return;

  // Flat ground under a downward ray gives 1, a 60 degree slope 0.5.
  const float facing = Clamp01(-glm::dot(direction, hit.normal));
  const float byChord = meanChord > 0 ? Clamp01(hit.distance / meanChord) : 1.0f;
  // At 1 m height and 2 m mean chord byChord is 0.5: the parameter is 0.5 with facing 1, but 0.75
  // with facing 0.5.
  const float chordParameter = 1 - (1 - byChord) * facing;
  const float spanParameter = 1 - (1 - Clamp01(hit.distance / Wingspan)) * facing;
  clMultiplier = CLHeightVsChord.Evaluate(chordParameter);
  cdMultiplier = CDHeightVsSpan.Evaluate(spanParameter);
}

void GroundEffect::describe(TypeInfo<GroundEffect>& t) {
  t.Base<AircraftAttachment>()
      .Field("RayCastAxis", &GroundEffect::RayCastAxis)
      .Field("RayCastLayers", &GroundEffect::RayCastLayers)
      .Field("Wingspan", &GroundEffect::Wingspan)
      .Field("CLHeightVsChord", &GroundEffect::CLHeightVsChord)
      .Field("CDHeightVsSpan", &GroundEffect::CDHeightVsSpan);
}

}  // namespace game
