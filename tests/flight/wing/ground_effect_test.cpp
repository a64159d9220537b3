// Ground effect: the height ray, the two height parameters and their curves, and what they do
// to a wing's lift and drag near the ground.
#include <gtest/gtest.h>

#include "flight/wing/ground_effect.h"
#include "wing_rig.h"

using namespace platform;
using namespace testing_support;

namespace {

class GroundEffectTest : public WingRigTest {
 protected:
  /// A ground effect 100 m up whose curves give back their parameters.
  game::GroundEffect& Probe(float wingspan = 10) {
    auto& g = world.CreateObject("Wing").AddComponent<game::GroundEffect>();
    g.GetTransform().SetPosition({0, 100, 0});
    g.Wingspan = wingspan;
    g.CLHeightVsChord = g.CDHeightVsSpan = Curve::Linear(0, 0, 1, 1);
    return g;
  }
  /// A slab of ground whose top passes `below` m under (0, 100, 0), tilted by `tilt` degrees.
  GameObject& Slab(float below, float tilt = 0, int layer = 0) {
    GameObject& o = world.CreateObject("Slab");
    o.SetLayer(layer);
    const Quat q = AngleAxis(tilt, {0, 0, 1});
    o.GetTransform().SetPositionAndRotation(Vec3(0, 100 - below, 0) - q * Vec3(0, 1, 0), q);
    o.AddComponent<BoxCollider>().SetSize({400, 2, 400});
    Frames(1);
    return o;
  }
  /// The multipliers of a level section 1 m wide with a `chord` m chord centred at (0, 100, 0).
  std::pair<float, float> Multipliers(game::GroundEffect& g, float chord = 2) {
    float cl = -1, cd = -1;
    const Vec3 c{0, 100, 0};
    g.GetGroundEffectCoefficients(c + Vec3(-0.5f, 0, chord / 2), c + Vec3(0.5f, 0, chord / 2),
                                  c + Vec3(0.5f, 0, -chord / 2), c + Vec3(-0.5f, 0, -chord / 2), cl, cd);
    return {cl, cd};
  }
};

TEST_F(GroundEffectTest, HeightParametersOverChordAndSpanOnFlatAndTiltedGround) {
  game::GroundEffect& g = Probe();
  struct Case {
    float below, tilt, chordParameter, spanParameter;
  };
  const Case cases[] = {
      {1, 0, 0.5f, 0.1f},      // a metre under a 2 m chord and a 10 m span
      {1, 60, 0.75f, 0.55f},   // facing the ray at 60°: half way only
      {3, 0, 1, 0.3f},         // beyond a chord: lift as in free air
      {12, 0, 1, 1},           // beyond the span: nothing hit
  };
  for (const Case& c : cases) {
    GameObject& slab = Slab(c.below, c.tilt);
    const auto [cl, cd] = Multipliers(g);
    EXPECT_NEAR(cl, c.chordParameter, 1e-4f) << c.below << " m below, tilted " << c.tilt;
    EXPECT_NEAR(cd, c.spanParameter, 1e-4f) << c.below << " m below, tilted " << c.tilt;
    world.DestroyImmediate(slab);
  }
}

TEST_F(GroundEffectTest, OnlyTheGroundLayersCountAndNotTriggers) {
  game::GroundEffect& g = Probe();
  GameObject& runway = Slab(1, 0, 9);
  EXPECT_EQ(Multipliers(g), std::make_pair(1.0f, 1.0f)) << "layer 9 is not in the default mask";
  g.RayCastLayers = 1 | (1 << 9);
  EXPECT_NEAR(Multipliers(g).second, 0.1f, 1e-4f);
  runway.GetComponent<BoxCollider>()->SetTrigger(true);
  Frames(1);
  EXPECT_EQ(Multipliers(g), std::make_pair(1.0f, 1.0f)) << "a trigger volume is no ground";
}

TEST_F(GroundEffectTest, AZeroChordLeavesTheLiftAsInFreeAir) {
  game::GroundEffect& g = Probe();
  Slab(1);
  const auto [cl, cd] = Multipliers(g, 0);
  EXPECT_EQ(cl, 1.0f);
  EXPECT_NEAR(cd, 0.1f, 1e-4f);
}

TEST_F(GroundEffectTest, TheShippedCurvesGiveFreeAirAtOneEndAndTheGroundsValuesAtTheOther) {
  game::GroundEffect& g = Probe(11);
  g.CLHeightVsChord = *world.GetResources().LoadCurve("GroundEffect/LiftVsChord");
  g.CDHeightVsSpan = *world.GetResources().LoadCurve("GroundEffect/DragVsSpan");
  GameObject& touching = Slab(0.001f);
  const auto [clGround, cdGround] = Multipliers(g);
  EXPECT_NEAR(clGround, 1.25f, 1e-3f) << "a quarter more lift on the ground";
  EXPECT_NEAR(cdGround, 0.5f, 1e-3f) << "half the drag";
  world.DestroyImmediate(touching);
  Slab(6);  // more than a chord and half a span up
  EXPECT_EQ(Multipliers(g), std::make_pair(1.0f, 1.0f));
}

TEST_F(GroundEffectTest, NearTheGroundAWingGainsLiftAndLosesDrag) {
  // A 10 m × 2 m flat plate at 5°, a metre above the ground: chord parameter 0.5 (lift × 1.05),
  // span parameter 0.1 (drag × 0.76).
  game::Wing& wing = Rig();
  auto& g = wingObject->AddComponent<game::GroundEffect>();
  g.CLHeightVsChord = *world.GetResources().LoadCurve("GroundEffect/LiftVsChord");
  g.CDHeightVsSpan = *world.GetResources().LoadCurve("GroundEffect/DragVsSpan");
  wing.AttachedGroundEffect = &g;
  const Vec3 velocity = FlowFromBelow(5, 30);
  const Vec3 liftDirection = glm::normalize(glm::cross(Vec3(1, 0, 0), -velocity));
  const auto liftAndDrag = [&](const Load& l) {
    return std::make_pair(glm::dot(l.force, liftDirection), -glm::dot(l.force, glm::normalize(velocity)));
  };
  const auto [freeLift, freeDrag] = liftAndDrag(Measure(velocity));
  GameObject& ground = world.CreateObject("Ground");
  ground.GetTransform().SetPosition({0, 500 - 1 - 1, 0});
  ground.AddComponent<BoxCollider>().SetSize({400, 2, 400});
  const auto [nearLift, nearDrag] = liftAndDrag(Measure(velocity));
  EXPECT_NEAR(nearLift / freeLift, 1.05f, 2e-3f);
  EXPECT_NEAR(nearDrag / freeDrag, 0.76f, 2e-3f);
}

}  // namespace
