// Control surfaces: the pilot's input through the response curve into a deflection, the hinge
// geometry that swings a section's trailing edge (and so its angle of attack), the visible model,
// and the attitude limits.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/wing/control_surface.h"
#include "wing_rig.h"

using namespace platform;
using namespace testing_support;

namespace {

class ControlSurfaceTest : public WingRigTest {
 protected:
  /// A bare aircraft without gravity whose first frame has not run, with one surface driven by
  /// the named axis "Horizontal" (Left / Right) through `curve`.
  game::ControlSurface& Surface(Curve curve, float maxDegrees, bool enabledAtStart = true) {
    GameObject& o = world.CreateObject("Aircraft");
    o.AddComponent<Rigidbody>().SetUseGravity(false);
    o.AddComponent<game::Aircraft>().AircraftEnabledAtStart = enabledAtStart;
    auto& s = world.CreateObject("Aileron", &o.GetTransform()).AddComponent<game::ControlSurface>();
    s.Is_Horizontal = true;
    s.Controller.AxisName = "Horizontal";
    s.InputCurve = std::move(curve);
    s.MaxDeflectionDegrees = maxDegrees;
    return s;
  }
};

TEST_F(ControlSurfaceTest, TheInputBecomesADeflectionThroughTheResponseCurve) {
  struct Case {
    Curve curve;
    float input, expected;
  };
  const Case cases[] = {{Curve::Linear(0, 0, 1, 1), -0.5f, -10},
                        {Curve::Linear(0, 0.1f, 1, 1), 0, 2},  // the sign of 0 is positive
                        {Curve::Linear(0, 0, 1, 1), 1, 20},
                        {Curve::Linear({{0, 0}, {0.5f, 0.25f}, {1, 1}}), -0.5f, -5}};
  for (const Case& c : cases) {
    game::ControlSurface& s = Surface(c.curve, 20);
    input->SetAxis("Horizontal", c.input);
    Frames(1);
    EXPECT_FLOAT_EQ(s.input, c.input);
    EXPECT_FLOAT_EQ(s.CurrentDeflection, c.expected) << "input " << c.input;
    world.DestroyImmediate(s.GetTransform().Root().GetGameObject());
  }
}

TEST_F(ControlSurfaceTest, TheSurfaceMovesOnlyWhileTheAircraftIsControllable) {
  game::ControlSurface& s = Surface(Curve::Linear(0, 0, 1, 1), 20, /*enabledAtStart=*/false);
  input->SetAxis("Horizontal", 0.5f);
  Frames(2);
  EXPECT_EQ(s.CurrentDeflection, 0.0f) << "before control is enabled";
  auto* aircraft = s.GetTransform().Root().GetGameObject().GetComponent<game::Aircraft>();
  aircraft->AirCraftEnable();
  Frames(1);
  EXPECT_FLOAT_EQ(s.CurrentDeflection, 10.0f);
  aircraft->EnableControl(false);
  input->SetAxis("Horizontal", -1);
  Frames(1);
  EXPECT_FLOAT_EQ(s.CurrentDeflection, 10.0f) << "uncontrolled, it keeps its last deflection";
}

TEST_F(ControlSurfaceTest, EachFlagChoosesItsTiltAxisOnThePhone) {
  input->SetHandheld(true);
  input->SetAcceleration({0.2f, -0.1f, 0.6f});
  game::ControlSurface& s = Surface(Curve::Linear(0, 0, 1, 1), 10);
  s.Is_Horizontal = false;
  Frames(1);
  EXPECT_EQ(s.input, 0.0f) << "no flag: the input keeps its value";
  s.Is_Daigonal = true;
  Frames(1);
  EXPECT_FLOAT_EQ(s.input, 0.6f);  // z
  s.Is_Vertical = true;
  Frames(1);
  EXPECT_FLOAT_EQ(s.input, 0.4f);  // y + 0.5, the first flag set wins
  s.Is_Vertical = false;
  s.Is_Horizontal = true;
  Frames(1);
  EXPECT_FLOAT_EQ(s.input, 0.2f);  // x
}

TEST_F(ControlSurfaceTest, TheModelTurnsFromItsRestPoseAboutItsAxis) {
  game::ControlSurface& s = Surface(Curve::Linear(0, 0, 1, 1), 30);
  GameObject& model = world.CreateObject("AileronModel", &s.GetTransform());
  const Quat rest = Euler(0, 0, 3);
  model.GetTransform().SetLocalRotation(rest);
  s.Model = &model.GetTransform();
  s.ModelRotationAxis = {2, 0, 0};
  input->SetAxis("Horizontal", 1);
  Frames(3);
  const Quat expected = rest * AngleAxis(30, {1, 0, 0});
  EXPECT_LT(Angle(model.GetTransform().LocalRotation(), expected), 1e-3f);
}

TEST_F(ControlSurfaceTest, TheHingeSwingsTheTrailingCornersOfTheFlaggedSections) {
  game::ControlSurface& s = Surface(Curve::Linear(0, 0, 1, 1), 90);
  s.AffectedSections = {true, false};
  s.CurrentDeflection = 90;
  // A section 1 m wide with a 2 m chord: A, B on the leading edge, D, C on the trailing edge.
  const Vec3 a0{0, 0, 1}, b0{1, 0, 1}, c0{1, 0, -1}, d0{0, 0, -1};
  Vec3 a = a0, b = b0, c = c0, d = d0;
  s.ModifyWingGeometry(0, a, b, c, d);
  EXPECT_EQ(a, a0);
  EXPECT_EQ(b, b0);
  // Hinge a quarter chord (0.5 m) ahead of the trailing edge; the corners now stand straight up
  // from it, 0.5 m away: perpendicular to the chord, the trailing edge raised.
  EXPECT_NEAR(glm::distance(s.WingRootAileronHingePos, Vec3(0, 0, -0.5f)), 0, 1e-6f);
  EXPECT_NEAR(glm::distance(d, Vec3(0, 0.5f, -0.5f)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(c, Vec3(1, 0.5f, -0.5f)), 0, 1e-5f);

  for (int section : {1, 2, -1}) {  // flag false, beyond the flags, not a section
    Vec3 a1 = a0, b1 = b0, c1 = c0, d1 = d0;
    s.ModifyWingGeometry(section, a1, b1, c1, d1);
    EXPECT_TRUE(c1 == c0 && d1 == d0) << "section " << section;
  }
}

TEST_F(ControlSurfaceTest, ADeflectionTurnsTheSectionsChordAndSoItsAngleOfAttack) {
  // With the hinge a quarter chord ahead of the trailing edge, a deflection δ tilts the chord by
  // atan(¼ sin δ / (¾ + ¼ cos δ)): 4.96° for 20°. It raises the trailing edge of a right-hand
  // wing (less lift) and lowers it on a mirrored left-hand one (more lift).
  const float tilt = std::atan(0.25f * std::sin(20 * kDegToRad) / (0.75f + 0.25f * std::cos(20 * kDegToRad))) * kRadToDeg;
  for (const float span : {10.0f, -10.0f}) {
    game::Wing& wing = Rig({0, 0, 0}, kIdentity, {span, 0.2f, 2});
    auto& surface = wingObject->AddComponent<game::ControlSurface>();
    surface.AffectedSections.assign(10, true);
    surface.CurrentDeflection = 20;
    wing.AttachedControlSurface = &surface;
    const Load load = Measure({0, 0, 30});
    const float sign = span > 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(wing.AngleOfAttack, sign * tilt, 1e-3f) << "span " << span;
    EXPECT_GT(load.force.y * sign, 0.0f) << "lift follows the new angle";
    world.DestroyImmediate(*root);
  }
}

TEST_F(ControlSurfaceTest, TheAttitudeIsHeldWithinItsLimits) {
  game::ControlSurface& s = Surface(Curve::Linear(0, 0, 1, 1), 20, /*enabledAtStart=*/false);
  Transform& plane = s.GetTransform().Root();
  s.PlaneModel = &plane;
  Frames(1);
  struct Case {
    Quat attitude;
    float x, z;  // the limited components before normalising
  };
  const Quat turned = Euler(0, 120, 0);
  const Case cases[] = {
      {Quat(0.954f, 0.3f, 0, 0), 0.25f, 0},                         // 35° nose down
      {AngleAxis(-50, {1, 0, 0}), -0.25f, 0},                        // 50° nose up
      {AngleAxis(50, {0, 0, 1}), 0, 0.35f},                          // 50° left wing low
      {AngleAxis(-50, {0, 0, 1}), 0, -0.33f},                        // 50° right wing low
      {turned * AngleAxis(40, {1, 0, 0}), 0.25f, 0},                 // a heading turns pitch into z too
  };
  for (const Case& c : cases) {
    const Quat q = glm::normalize(c.attitude);
    plane.SetRotation(q);
    s.LimitAttitude();
    const Quat r = plane.Rotation();
    const float x = std::fabs(q.x) > 0.25f ? c.x : q.x;
    const float z = q.z > 0.35f || q.z < -0.33f ? c.z : q.z;
    const Quat expected = glm::normalize(Quat(q.w, x, q.y, z));
    EXPECT_LT(Angle(r, expected), 1e-2f) << "x " << q.x << ", z " << q.z;
    EXPECT_NEAR(r.y * q.w, q.y * r.w, 1e-5f) << "y and w keep their ratio";
  }
  // For a pure pitch the limit is about 29°.
  plane.SetRotation(AngleAxis(60, {1, 0, 0}));
  s.LimitAttitude();
  EXPECT_NEAR(Angle(plane.Rotation(), kIdentity), 2 * std::atan2(0.25f, std::cos(30 * kDegToRad)) * kRadToDeg, 1e-2f);
  EXPECT_NEAR(2 * std::asin(0.25f) * kRadToDeg, 29, 0.1f);
  // Inside the limits nothing is written, even while the aircraft is not controllable.
  plane.SetRotation(AngleAxis(20, {1, 0, 0}));
  const Quat inside = plane.Rotation();
  s.LimitAttitude();
  EXPECT_EQ(plane.Rotation(), inside);
}

TEST_F(ControlSurfaceTest, BadSettingsAreReportedAndKeptInRange) {
  game::Wing& wing = Rig();
  auto& s = wingObject->AddComponent<game::ControlSurface>();
  s.MaxDeflectionDegrees = 120;
  s.RootHingeDistanceFromTrailingEdge = 1.5f;
  s.AffectedSections = {true, true, true};
  Frames(1);
  const Log& log = world.GetLog();
  EXPECT_EQ(s.MaxDeflectionDegrees, 90.0f);
  EXPECT_EQ(s.RootHingeDistanceFromTrailingEdge, 1.0f);
  EXPECT_TRUE(log.Contains("ControlSurface on \"Root/Wing\": MaxDeflectionDegrees is 120"));
  EXPECT_TRUE(log.Contains("AffectedSections has 3 flags but the wing has " + std::to_string(wing.SectionCount) + " sections"));

  world.GetResources().CompileTemplate(
      Json::parse(R"({"object": {"name": "X", "components": [{"type": "ControlSurface", "AffectedSections": [true, 1]}]}})"),
      "flags");
  EXPECT_TRUE(log.Contains("ControlSurface.AffectedSections item 1 expects true or false, got number 1"));
}

}  // namespace
