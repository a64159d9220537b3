// A headless flight of the wing-based trainer in the shipped free-flight scene, flown by device
// input only (the stick's named axes, the throttle keys that move the cockpit lever, and the keys
// of the cockpit's buttons): the engine started from cold, a taxi with the nose wheel steered by
// the rudder, the take-off, gear up, a left-hand circuit, gear down, the landing and the brakes to
// a stop on the runway.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "flight/wing/engine.h"
#include "flight/wing/fs_controls.h"
#include "flight/wing/landing_gear.h"
#include "flight/wing/wheel_brake.h"
#include "platform/physics/wheel_collider.h"
#include "test_pilot.h"
#include "wing_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class FlightTest : public WingTest {
 protected:
  static bool WheelsOff(const game::Aircraft& a) {
    for (const WheelCollider* w : a.GetGameObject().GetComponentsInChildren<WheelCollider>())
      if (w->Enabled()) return false;
    return true;
  }
  int WheelsDown(const game::Aircraft& a) const {
    int n = 0;
    for (const WheelCollider* w : a.GetGameObject().GetComponentsInChildren<WheelCollider>()) n += w->Enabled() && w->IsGrounded();
    return n;
  }
  /// A line of the flight for a failure message.
  static std::string Trace(const char* phase, const TestPilot& p, float lever) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "%s at (%.0f, %.1f, %.0f) m, %.1f m/s, climbing %.1f m/s, pitch %.1f°, bank %.1f°, lever %.2f", phase,
                  p.Position().x, p.Position().y, p.Position().z, p.Speed(), p.ClimbRate(), p.Pitch(), p.Bank(), lever);
    return line;
  }
  /// Bank (degrees) that flies onto the line through `point` along heading `heading` (degrees
  /// from +z toward +x), at most `limit`.
  static float BankOntoLine(const game::Aircraft& a, Vec3 point, float heading, float limit = 25) {
    const Vec3 along{std::sin(heading * kDegToRad), 0, std::cos(heading * kDegToRad)};
    const Vec3 right{along.z, 0, -along.x};
    const float offset = glm::dot(a.GetTransform().Position() - point, right);  // m right of the line
    const float wanted = heading + Clamp(-0.4f * offset, -30.0f, 30.0f);
    return Clamp(1.0f * DeltaAngle(HeadingDegrees(a), wanted), -limit, limit);
  }
  /// Rudder (−1 … 1) that steers along the line x = `x` heading north on the ground.
  static float SteerOntoLine(const game::Aircraft& a, float x) {
    const float offset = a.GetTransform().Position().x - x;
    const float wanted = Clamp(-3.0f * offset, -20.0f, 20.0f);
    return Clamp(0.08f * DeltaAngle(HeadingDegrees(a), wanted) - 0.8f * a.Body()->AngularVelocity().y, -1.0f, 1.0f);
  }
};

TEST_F(FlightTest, FromColdTheTrainerTaxisTakesOffFliesACircuitAndLandsToAStop) {
  ASSERT_TRUE(world.Scenes().LoadImmediately("FreeFlight"));
  Steps(1);
  game::Aircraft* aircraft = game::Aircraft::myScript.Get();
  game::Engine* engine = game::Engine::myScript.Get();
  game::wing::LandingGear* gear = game::wing::LandingGear::myScript.Get();
  const game::FS_Controls* panel = game::FS_Controls::myScript.Get();
  ASSERT_TRUE(aircraft && engine && gear && panel);
  game::Aircraft& a = *aircraft;
  TestPilot pilot(*input, a);
  const float runwayTop = 0.1f, restHeight = pilot.Position().y;
  std::string trace;
  const auto lever = [&] { return panel->Value_Throttle; };

  // Cold on the runway: engine off, brakes off, gear down, standing still.
  EXPECT_EQ(engine->CurrentEngineState, game::EngineState::Off);
  EXPECT_EQ(engine->GetRPM(), 0.0f);
  EXPECT_TRUE(gear->GearDown);
  EXPECT_LT(pilot.Speed(), 0.2f);
  Steps(50);
  EXPECT_LT(pilot.Speed(), 0.05f) << "it stands still on its wheels";
  EXPECT_EQ(WheelsDown(a), 3);

  // The start button held until the starter's sound ends (2.6 s); the engine settles at idle.
  pilot.Key("I", true);
  int held = 0;
  for (; held < 5 * 50 && engine->CurrentEngineState != game::EngineState::Running; ++held) Steps(1);
  pilot.Key("I", false);
  ASSERT_EQ(engine->CurrentEngineState, game::EngineState::Running);
  EXPECT_NEAR(held * kStep, 2.6, 0.1) << "running once the starter's sound has ended";
  Steps(3 * 50);
  EXPECT_NEAR(engine->GetRPM(), engine->IdleRPM, 20) << "idling";
  EXPECT_LT(pilot.Speed(), 0.3f) << "no thrust at idle";

  // Taxi: a quarter of the lever, a swerve to the right on the nose wheel and back onto the centre
  // line, all on the runway.
  float furthestRight = 0, headingRight = 0;
  for (int step = 0; step < 40 * 50; ++step) {
    pilot.ThrottleToward(pilot.Speed() < 6 ? 0.3f : 0.1f, lever());
    const float x = step < 12 * 50 ? 8.0f : 0.0f;  // 8 m right of the centre line, then back
    pilot.Stick(0, 0, SteerOntoLine(a, x));
    Steps(1);
    furthestRight = std::max(furthestRight, pilot.Position().x);
    headingRight = std::max(headingRight, DeltaAngle(0, HeadingDegrees(a)));
    if (step % 250 == 0) trace += Trace("taxi", pilot, lever()) + "\n";
  }
  EXPECT_GT(furthestRight, 5.0f) << "steered right on the nose wheel\n" << trace;
  EXPECT_GT(headingRight, 5.0f) << trace;
  EXPECT_LT(std::fabs(pilot.Position().x), 2.0f) << "back on the centre line\n" << trace;
  EXPECT_LT(std::fabs(DeltaAngle(0, HeadingDegrees(a))), 5.0f) << trace;
  EXPECT_EQ(WheelsDown(a), 3);

  // Take-off, circuit and landing.
  enum Phase { Roll, Climb, Crosswind, Downwind, Base, Final, Flare, Rollout, Stopped } phase = Roll;
  const char* names[] = {"take-off roll", "climb", "crosswind", "downwind", "base", "final", "flare", "roll-out", "stopped"};
  const float circuitHeight = 120, downwindX = -900, baseZ = -2900, threshold = -985;
  bool gearRaised = false, gearLowered = false, braked = false, flewGearUp = false;
  const float rollFromZ = pilot.Position().z;
  float liftOffZ = 0, touchdownZ = 0, touchdownSink = 0, takeOffRpm = 0;
  const auto holdHeight = [&](float height) {
    return Clamp(0.15f * (height - pilot.Position().y) - 0.8f * pilot.ClimbRate(), -6.0f, 8.0f) + 2;
  };
  for (int step = 0; step < 360 * 50 && phase != Stopped; ++step) {
    const float height = pilot.Position().y - restHeight;  // of the wheels over the runway
    float bank = 0, pitch = 2, yaw = 0, throttle = 1;
    bool stick = true;
    switch (phase) {
      case Roll:  // full throttle along the centre line, the nose up at 30 m/s
        yaw = SteerOntoLine(a, 0);
        stick = pilot.Speed() > 30;
        pitch = 9;
        takeOffRpm = engine->GetRPM();
        if (WheelsDown(a) == 0 && height > 2) {
          phase = Climb;
          liftOffZ = pilot.Position().z;
        }
        break;
      case Climb:
        pitch = 9;
        bank = BankOntoLine(a, {0, 0, 0}, 0, 10);
        if (!gearRaised && height > 15) {
          pilot.Key("G", true);  // the cockpit's gear button
          gearRaised = true;
        } else {
          pilot.Key("G", false);
        }
        if (pilot.Position().z > -100) phase = Crosswind;
        break;
      case Crosswind:  // left onto west
        pilot.Key("G", false);
        pitch = holdHeight(circuitHeight);
        throttle = 0.7f;
        bank = BankOntoLine(a, {0, 0, 0}, -90);
        if (pilot.Position().x < downwindX + 150) phase = Downwind;
        break;
      case Downwind:  // south, gear down abeam the far end
        pitch = holdHeight(circuitHeight);
        throttle = 0.55f;
        bank = BankOntoLine(a, {downwindX, 0, 0}, 180);
        if (!gearLowered) flewGearUp = !gear->GearDown && WheelsOff(a) && a.Body()->Drag() == gear->GearUpDrag;
        if (!gearLowered && pilot.Position().z < -1500) {
          pilot.Key("G", true);
          gearLowered = true;
        } else {
          pilot.Key("G", false);
        }
        if (pilot.Position().z < baseZ + 150) phase = Base;
        break;
      case Base:  // east, slowing down to 36 m/s at 100 m
        pilot.Key("G", false);
        pitch = holdHeight(100);
        throttle = Clamp(0.3f + 0.08f * (36 - pilot.Speed()), 0.0f, 0.6f);
        bank = BankOntoLine(a, {0, 0, baseZ}, 90);
        if (pilot.Position().x > -300) phase = Final;
        break;
      case Final: {  // north down a 3.5° slope to 150 m past the threshold, at 33 m/s
        const float slope = std::tan(3.5f * kDegToRad);
        const float onSlope = (threshold + 150 - pilot.Position().z) * slope;  // m above the runway
        const float sink = -pilot.Speed() * slope + Clamp(0.15f * (onSlope - height), -1.5f, 1.5f);
        pitch = pilot.Pitch() + Clamp(1.5f * (sink - pilot.ClimbRate()), -2.0f, 2.0f);
        throttle = Clamp(0.35f + 0.15f * (33 - pilot.Speed()), 0.0f, 1.0f);
        bank = BankOntoLine(a, {0, 0, 0}, 0, 20);
        if (height < 5) phase = Flare;
        break;
      }
      case Flare:  // idle, round out to touch down gently
        throttle = 0;
        pitch = pilot.Pitch() + Clamp(2.0f * (-0.6f - pilot.ClimbRate()), -3.0f, 3.0f);
        bank = BankOntoLine(a, {0, 0, 0}, 0, 5);
        yaw = SteerOntoLine(a, 0) * 0.3f;
        if (WheelsDown(a) >= 2) {
          phase = Rollout;
          touchdownZ = pilot.Position().z;
          touchdownSink = pilot.ClimbRate();
        }
        break;
      case Rollout:  // idle, the nose down, brakes (Space) once all three wheels roll
        throttle = 0;
        stick = false;
        yaw = SteerOntoLine(a, 0);
        pilot.Key("Space", !braked && WheelsDown(a) == 3);
        braked = braked || WheelsDown(a) == 3;
        if (pilot.Speed() < 0.2f) phase = Stopped;
        break;
      case Stopped: break;
    }
    pilot.ThrottleToward(throttle, lever());
    pilot.Stick(phase == Rollout || phase == Roll ? 0.0f : pilot.RollToward(bank), stick ? pilot.PitchToward(pitch) : 0, yaw);
    Steps(1);
    if (step % 250 == 0) trace += Trace(names[phase], pilot, lever()) + "\n";
    ASSERT_LT(std::fabs(pilot.Bank()), 45.0f) << trace;
  }
  pilot.Key("Space", false);
  ASSERT_EQ(phase, Stopped) << trace;
  EXPECT_GT(takeOffRpm, 0.95f * engine->MaxRPM) << "full power on the roll";
  EXPECT_GT(liftOffZ - rollFromZ, 150.0f) << trace;
  EXPECT_LT(liftOffZ - rollFromZ, 600.0f) << "a light aeroplane's take-off run\n" << trace;
  EXPECT_TRUE(flewGearUp) << "the gear up: no wheels and its lower drag on the downwind leg";
  EXPECT_TRUE(gearRaised && gearLowered && gear->GearDown);
  EXPECT_GT(touchdownZ, threshold) << "past the threshold\n" << trace;
  EXPECT_LT(touchdownZ, threshold + 900) << trace;
  EXPECT_GT(touchdownSink, -2.0f) << "touched down gently\n" << trace;
  EXPECT_TRUE(panel->Is_Breaks && game::WheelBrake::Is_BreakPressing) << "brakes on";
  EXPECT_LT(std::fabs(pilot.Position().x), 15.0f) << "stopped on the runway\n" << trace;
  EXPECT_LT(pilot.Position().z, 1000.0f) << trace;
  EXPECT_NEAR(pilot.Position().y - runwayTop, restHeight - runwayTop, 0.3f) << "on its wheels";
  EXPECT_EQ(WheelsDown(a), 3);
}

}  // namespace
