// Headless flights of the wing-based trainer flown by device input only: the stick's named axes
// and the throttle keys that move the cockpit lever. With the test engine it takes off, climbs,
// flies a full circle and lands; in the shipped free-flight scene it glides down onto the runway.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "flight/wing/fs_controls.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "test_pilot.h"
#include "wing_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class FlightTest : public WingTest {
 protected:
  int WheelsDown(const game::Aircraft& a) const {
    int n = 0;
    for (const WheelCollider* w : a.GetGameObject().GetComponentsInChildren<WheelCollider>()) n += w->IsGrounded();
    return n;
  }
  /// A line of the flight for a failure message.
  static std::string Trace(const char* phase, const TestPilot& p) {
    char line[160];
    std::snprintf(line, sizeof line, "%s at (%.0f, %.1f, %.0f) m, %.1f m/s, climbing %.1f m/s, pitch %.1f°, bank %.1f°",
                  phase, p.Position().x, p.Position().y, p.Position().z, p.Speed(), p.ClimbRate(), p.Pitch(), p.Bank());
    return line;
  }
  /// Bank (degrees) that steers back onto the line x = 0 heading +z.
  static float BankToCentreLine(const game::Aircraft& a) {
    return Clamp(-0.5f * a.GetTransform().Position().x - 2.5f * a.Body()->Velocity().x, -15.0f, 15.0f);
  }
};

TEST_F(FlightTest, TakesOffClimbsFliesACircleAndLands) {
  constexpr float kRunway = 4000;  // m along +z from z = 0
  game::Aircraft& a = Airfield(kRunway, 2500);
  const game::FS_Controls& panel = *game::FS_Controls::myScript;
  TestPilot pilot(*input, a);
  enum Phase { TakeOffRoll, Climb, LevelOff, Circle, Descent, Flare, Rollout, Done } phase = TakeOffRoll;
  const char* names[] = {"take-off roll", "climb", "level-off", "circle", "descent", "flare", "roll-out", "done"};
  float liftOff = 0, topOfClimb = 0, turned = 0, touchdownSink = 0, heading = HeadingDegrees(a);
  Vec3 touchdown{0, 0, 0};
  std::string trace;
  const auto cruise = [&](float altitude) {  // pitch that holds an altitude
    return Clamp(0.3f * (altitude - pilot.Position().y) - 1.2f * pilot.ClimbRate(), -5.0f, 8.0f) + 2;
  };
  for (int step = 0; step < 200 * 50 && phase != Done; ++step) {
    const float height = pilot.Position().y - 1.45f;  // of the root over its height on the wheels
    float bank = BankToCentreLine(a), pitch = 0;
    bool pull = true;
    switch (phase) {
      case TakeOffRoll:  // full throttle; lift the nose at 29 m/s
        pilot.Throttle(+1);
        bank = 0;
        pitch = 9;
        pull = pilot.Speed() > 29;
        if (WheelsDown(a) == 0 && height > 3) {
          phase = Climb;
          liftOff = pilot.Position().z;
        }
        break;
      case Climb:
        pitch = 8;
        if (height > 70) phase = LevelOff;
        break;
      case LevelOff:  // lever back to half
        pilot.Throttle(panel.Value_Throttle > 0.5f ? -1 : 0);
        pitch = cruise(80);
        if (std::fabs(pilot.Position().y - 80) < 3 && std::fabs(pilot.ClimbRate()) < 1) {
          phase = Circle;
          topOfClimb = pilot.Position().y;
        }
        break;
      case Circle:  // 30° of bank to the right, holding 80 m, all the way round
        bank = 30;
        pitch = cruise(80) + 2;
        turned += DeltaAngle(heading, HeadingDegrees(a));
        if (turned >= 360) phase = Descent;
        break;
      case Descent:  // idle, sinking 2.5 m/s
        pilot.Throttle(-1);
        pitch = pilot.Pitch() + Clamp(1.5f * (-2.5f - pilot.ClimbRate()), -3.0f, 3.0f);
        if (height < 5) phase = Flare;
        break;
      case Flare:  // round out to touch down gently
        pitch = pilot.Pitch() + Clamp(2.0f * (-0.6f - pilot.ClimbRate()), -3.0f, 3.0f);
        if (WheelsDown(a) >= 2) {
          phase = Rollout;
          touchdown = pilot.Position();
          touchdownSink = pilot.ClimbRate();
        }
        break;
      case Rollout:
        bank = 0;
        pull = false;
        if (pilot.Speed() < 10) phase = Done;
        break;
      case Done: break;
    }
    heading = HeadingDegrees(a);
    pilot.Stick(pilot.RollToward(bank), pull ? pilot.PitchToward(pitch) : 0);
    Steps(1);
    if (step % 250 == 0) trace += Trace(names[phase], pilot) + "\n";
    ASSERT_LT(std::fabs(pilot.Bank()), 45.0f) << trace;
  }
  ASSERT_EQ(phase, Done) << trace;
  EXPECT_GT(liftOff, 100.0f);
  EXPECT_LT(liftOff, 600.0f) << "a light aeroplane's take-off run";
  EXPECT_GT(topOfClimb, 75.0f);
  EXPECT_GE(turned, 360.0f);
  EXPECT_LT(std::fabs(touchdown.x), 20.0f) << "on the runway's 45 m";
  EXPECT_GT(touchdown.z, 0.0f);
  EXPECT_LT(touchdown.z, kRunway - 1000) << "with room to roll out";
  EXPECT_GT(touchdownSink, -2.0f) << "touched down gently";
  EXPECT_LT(std::fabs(pilot.Position().x), 22.0f) << "rolled out on the runway";
  EXPECT_LT(pilot.Position().z, kRunway) << trace;
  EXPECT_EQ(WheelsDown(a), 3);
}

TEST_F(FlightTest, TheFreeFlightSceneGlidesDownOntoTheRunway) {
  ASSERT_TRUE(world.Scenes().LoadImmediately("FreeFlight"));
  Frames(1);
  game::Aircraft* a = game::Aircraft::myScript.Get();
  ASSERT_TRUE(a && game::FS_Controls::myScript);
  TestPilot pilot(*input, *a);
  const Transform& runway = world.Find("Runway1")->GetTransform();
  Camera* camera = Camera::Main(world);
  ASSERT_TRUE(camera);
  EXPECT_NEAR(pilot.Speed(), 43, 1) << "in the air at its gliding speed";

  // The runway lies ahead, 2.8 km south: glide toward its centre line, sinking at most 4 m/s,
  // round out over it and land.
  bool flared = false, landed = false;
  std::string trace;
  for (int step = 0; step < 120 * 50 && !landed; ++step) {
    const Vec3 p = runway.InverseTransformPoint(pilot.Position());  // runway frame: x across, z along
    const Vec3 v = runway.InverseTransformDirection(a->Body()->Velocity());
    const float bank = Clamp(-0.5f * p.x - 2.5f * v.x, -15.0f, 15.0f) * (v.z < 0 ? -1.0f : 1.0f);
    const float height = pilot.Position().y - 1.45f;
    flared = flared || height < 5;
    const float sink = flared ? -0.6f : std::max(-4.0f, -pilot.Position().y / 70);
    const float pitch = pilot.Pitch() + Clamp(1.5f * (sink - pilot.ClimbRate()), -3.0f, 3.0f);
    pilot.Stick(pilot.RollToward(bank), pilot.PitchToward(pitch));
    Steps(1);
    landed = WheelsDown(*a) >= 2;
    if (step % 250 == 0) trace += Trace(flared ? "flare" : "glide", pilot) + "\n";
    // The camera keeps behind the aircraft and looks its way.
    if (step % 50 == 0) {
      const Vec3 toAircraft = pilot.Position() - camera->GetTransform().Position();
      ASSERT_GT(glm::dot(glm::normalize(toAircraft), camera->GetTransform().Forward()), 0.9f) << trace;
      ASSERT_LT(glm::length(toAircraft), 40.0f) << trace;
    }
  }
  ASSERT_TRUE(landed) << trace;
  const Vec3 onRunway = runway.InverseTransformPoint(pilot.Position());
  EXPECT_LT(std::fabs(onRunway.x), 20.0f) << trace;
  EXPECT_LT(std::fabs(onRunway.z), 1000.0f) << "within the runway's 2 km\n" << trace;
  EXPECT_EQ(world.Find("GUIAltitude")->GetComponent<Text>()->text.rfind("Altitude:", 0), 0u);
}

}  // namespace
