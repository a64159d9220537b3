// Flies the flight sandbox headless as a player would: the throttle lever through its
// value-changed path, tilt through the device's accelerometer, the brake button by a click.
#include <gtest/gtest.h>

#include <cmath>

#include "cameras/auto_cam.h"
#include "flight/arcade/aeroplane_controller.h"
#include "flight/arcade/break_logic.h"
#include "flight/arcade/virtual_input.h"
#include "flight/arcade/wheel_break_new.h"
#include "flight_fixture.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/scrollbar.h"
#include "sandbox_content.h"

using namespace platform;
using namespace testing_support;

namespace {

float Heading(Vec3 forward) { return std::atan2(forward.x, forward.z) * kRadToDeg; }

class SandboxFlight : public FlightTest {
 protected:
  explicit SandboxFlight(std::filesystem::path contentRoot = GameContent()) : FlightTest(std::move(contentRoot)) {}

  void SetUp() override {
    ASSERT_TRUE(world.Scenes().LoadImmediately("FlightSandbox"));
    Frames(1);
    plane = game::AeroplaneController::myScript.Get();
    ASSERT_NE(plane, nullptr);
    body = plane->GetGameObject().GetComponent<Rigidbody>();
    wheels = plane->GetGameObject().GetComponentsInChildren<WheelCollider>();
    ASSERT_EQ(wheels.size(), 3u);
    lever = world.Find("Canvas/ThrottleLever")->GetComponent<Scrollbar>();
    brakeButton = world.Find("Canvas/BrakeButton")->GetComponent<Button>();
    camera = Camera::Main(world);
    ASSERT_TRUE(lever && brakeButton && camera);
  }

  void Tilt(float rollDegrees, float pitchDegrees) {
    const float r = rollDegrees * kDegToRad, p = pitchDegrees * kDegToRad;
    input->SetAcceleration({std::sin(r), -std::cos(r) * std::cos(p), std::sin(p)});
  }
  bool Grounded() const {
    for (const WheelCollider* w : wheels)
      if (w->IsGrounded()) return true;
    return false;
  }
  /// Flies on until the heading has turned `degrees` or `seconds` have passed, calling `each`
  /// with the time every 0.1 s; returns the degrees turned (positive: to the right).
  template <class Each>
  float Turn(float degrees, double seconds, Each each) {
    float turned = 0, last = Heading(plane->GetTransform().Forward());
    for (double s = 0; s < seconds && turned < degrees; s += 0.1) {
      Frames(6);
      const float now = Heading(plane->GetTransform().Forward());
      turned += DeltaAngle(last, now);
      last = now;
      each(s);
    }
    return turned;
  }
  /// The camera looks the way the aeroplane flies (flat headings within `degrees`) from behind it.
  void ExpectCameraBehind(float degrees, double at) {
    const Transform& cam = camera->GetTransform();
    const Transform& t = plane->GetTransform();
    ASSERT_LT(std::fabs(DeltaAngle(Heading(cam.Forward()), Heading(t.Forward()))), degrees) << "at " << at << " s";
    ASSERT_GT(glm::dot(t.Position() - cam.Position(), t.Forward()), 0.0f) << "at " << at << " s";
  }

  game::AeroplaneController* plane = nullptr;
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;
  Scrollbar* lever = nullptr;
  Button* brakeButton = nullptr;
  Camera* camera = nullptr;
};

TEST_F(SandboxFlight, FullLeverTakesOffAndClimbsLevelThenRollTiltTurnsIt) {
  Tilt(0, 0);
  lever->SetValue(1);
  EXPECT_NEAR(game::VirtualInput::GetAxis("Vertical"), 1.8f, 1e-6f);
  const Vec3 start = plane->GetTransform().Position();
  float liftOff = -1;
  double t = 0;
  for (; t < 60; t += 0.1) {
    Frames(6);
    if (liftOff < 0 && !Grounded()) liftOff = plane->GetTransform().Position().z - start.z;
    ASSERT_LT(std::fabs(plane->RollAngle()) * kRadToDeg, 5.0f) << "wings level at " << t << " s";
    ExpectCameraBehind(30, t);
  }
  EXPECT_GT(liftOff, 0.0f) << "airborne";
  EXPECT_LT(liftOff, 1500.0f) << "lifted off within 1,500 m of runway";
  EXPECT_FALSE(Grounded());
  EXPECT_GT(plane->Altitude(), 50.0f);
  EXPECT_GT(plane->ForwardSpeed(), 60.0f);
  EXPECT_EQ(plane->Throttle(), 1.0f);

  // A sustained 12° roll tilt: about a 38° bank to the right.
  Tilt(12, 0);
  const float turned = Turn(90, 30, [&](double s) { ExpectCameraBehind(30, t + s); });
  EXPECT_GT(turned, 90.0f) << "turned right by more than 90° within 30 s";
  EXPECT_GT(plane->RollAngle(), 25 * kDegToRad);
  EXPECT_GT(plane->Altitude(), 50.0f) << "without losing the height gained";
}

TEST_F(SandboxFlight, ParkedWithTheLeverDownItStaysWhereItStands) {
  Seconds(2);  // settled on its springs
  const Vec3 start = plane->GetTransform().Position();
  const float heading = Heading(plane->GetTransform().Forward());
  for (int second = 1; second <= 20; ++second) {
    Seconds(1);
    ASSERT_EQ(body->Velocity(), Vec3(0)) << "standing still at " << second << " s";
  }
  EXPECT_LT(glm::length(plane->GetTransform().Position() - start), 0.01f) << "no creeping away";
  EXPECT_NEAR(Heading(plane->GetTransform().Forward()), heading, 0.01f) << "no turning on the spot";
}

TEST_F(SandboxFlight, AGlideOntoTheRunwayTouchesDownAndTheBrakeButtonStopsIt) {
  Tilt(0, 0);
  // On final approach: 40 m up, 900 m before the runway, at 70 m/s with the lever down.
  plane->GetTransform().SetPosition({0, 40, -1900});
  body->SetVelocity({0, 0, 70});
  lever->SetValue(0);
  Vec3 touchdown{0, 0, 0};
  for (int i = 0; i < 60 * 60 && !Grounded(); ++i) Frames(1);
  ASSERT_TRUE(Grounded());
  touchdown = plane->GetTransform().Position();
  EXPECT_LT(std::fabs(touchdown.x), 22.5f);
  EXPECT_GT(touchdown.z, -1000.0f) << "on the runway, not short of it";
  EXPECT_LT(body->Velocity().y, 0.0f);
  EXPECT_GT(body->Velocity().y, -6.0f) << "a firm but fair sink rate";

  brakeButton->Click();
  EXPECT_TRUE(game::BreakLogic::myScript->Is_Breaks);
  double stoppedAfter = -1;
  for (int i = 0; i < 60 * 60; ++i) {
    Frames(1);
    ASSERT_GT(plane->GetTransform().Up().y, 0.98f) << "upright on its wheels";
    if (int(plane->ForwardSpeed()) == 0 && glm::length(body->Velocity()) < 0.5f) {
      stoppedAfter = i / 60.0;
      break;
    }
  }
  ASSERT_GT(stoppedAfter, 0.0) << "stopped";
  const Vec3 stop = plane->GetTransform().Position();
  EXPECT_LT(stop.z - touchdown.z, 600.0f) << "braked to a stop within 600 m";
  EXPECT_LT(stop.z, 1000.0f) << "still on the runway";
  EXPECT_LT(std::fabs(stop.x), 22.5f);
  for (const WheelCollider* w : wheels) EXPECT_TRUE(w->IsGrounded());
}

TEST_F(SandboxFlight, BrakingHoldsTheLeverDownSoTheThrottleRunsDownSlowly) {
  lever->SetValue(1);
  Seconds(4);
  EXPECT_EQ(plane->Throttle(), 1.0f);
  brakeButton->Click();
  EXPECT_TRUE(game::WheelBreakNew::Is_BreakPressing);
  Seconds(5);
  EXPECT_NEAR(plane->Throttle(), 1 - 0.06f * 5, 0.01f) << "0.2 of the change speed: 0.06 per second";
  for (const WheelCollider* w : wheels) {
    const bool braked = w->GetGameObject().GetComponent<game::WheelBreakNew>() != nullptr;
    EXPECT_EQ(w->BrakeTorque(), braked ? 1000.0f : 0.0f) << w->GetGameObject().Name();
  }
  lever->SetValue(1);  // pushed up while braking: back at the bottom the next frame
  Frames(1);
  EXPECT_EQ(lever->Value(), 0.0f);
  EXPECT_NEAR(game::VirtualInput::GetAxis("Vertical"), -0.2f, 1e-6f);

  brakeButton->Click();
  lever->SetValue(1);
  Seconds(1);
  EXPECT_EQ(lever->Value(), 1.0f) << "released, the lever moves again";
  EXPECT_GT(plane->Throttle(), 1 - 0.06f * 5 + 0.25f);
  for (const WheelCollider* w : wheels) EXPECT_EQ(w->BrakeTorque(), 0.0f);
}

}  // namespace

namespace {

TEST_F(SandboxFlight, ATakeOffRollWithCentredControlsHoldsTheCentreLine) {
  // Parked first, as a player finds it: the aeroplane drops onto its springs and settles, which
  // must not turn it; then the full lever and nothing else.
  Tilt(0, 0);
  Seconds(3);
  const Vec3 start = plane->GetTransform().Position();
  lever->SetValue(1);
  float worst = 0;
  while (plane->GetTransform().Position().z - start.z < 800) {
    Frames(1);
    worst = std::max(worst, std::fabs(plane->GetTransform().Position().x - start.x));
    ASSERT_LT(world.GetTime().Seconds(), 120) << "still rolling";
  }
  EXPECT_LT(worst, 2.0f) << "metres off the centre line over 800 m of roll";
  EXPECT_LT(std::fabs(Heading(plane->GetTransform().Forward())), 0.1f) << "degrees off the runway's heading";
}

}  // namespace

namespace {

// The game's content with another aeroplane template where the sandbox's trainer stands.
struct SandboxWithPlane : SandboxContent {
  explicit SandboxWithPlane(const std::string& plane)
      : SandboxContent([&](Json& objects) {
          for (Json& node : objects) SwapTrainer(node, plane);
        }) {}
};

// Each aeroplane on the sandbox runway, flown the same way by the lever and the tilt: its own
// values (Planes/<n>.json) decide its weight and how fast it climbs away.
struct PlaneCase {
  const char* plane;
  const char* name;
  float mass;              // kg
  float power;             // N of thrust at full throttle
  float liftOffWithin;     // metres of runway
  float minSpeed, maxSpeed;  // m/s after a minute at full lever with the wings level
};

void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.plane; }

class SandboxPlanes : public SandboxWithPlane, public SandboxFlight, public ::testing::WithParamInterface<PlaneCase> {
 protected:
  SandboxPlanes() : SandboxWithPlane(GetParam().plane), SandboxFlight(files.Root()) {}
};

TEST_P(SandboxPlanes, FullLeverTakesOffAndClimbsAwayAtItsOwnSpeed) {
  const PlaneCase& c = GetParam();
  EXPECT_EQ(plane->GetGameObject().Name(), c.name);
  EXPECT_EQ(body->Mass(), c.mass);
  Tilt(0, 0);
  lever->SetValue(1);
  const Vec3 start = plane->GetTransform().Position();
  float liftOff = -1;
  for (double t = 0; t < 60; t += 0.1) {
    Frames(6);
    if (liftOff < 0 && !Grounded()) liftOff = plane->GetTransform().Position().z - start.z;
  }
  EXPECT_GT(liftOff, 0.0f) << "airborne";
  EXPECT_LT(liftOff, c.liftOffWithin);
  EXPECT_EQ(plane->EnginePower(), c.power);
  EXPECT_GT(plane->Altitude(), 150.0f) << "climbing away";
  EXPECT_GT(plane->ForwardSpeed(), c.minSpeed);
  EXPECT_LT(plane->ForwardSpeed(), c.maxSpeed);

  Tilt(12, 0);
  const float turned = Turn(90, 20, [](double) {});
  EXPECT_GT(turned, 90.0f) << "a 12° roll tilt turns it right by 90° within 20 s";
}

// The trainer and the light sport aeroplane, its variant: lighter, off the ground sooner, faster.
INSTANTIATE_TEST_SUITE_P(Planes, SandboxPlanes,
                         ::testing::Values(PlaneCase{"Planes/1", "Plane1", 1000, 6500, 400, 100, 112},
                                           PlaneCase{"Planes/2", "Plane2", 800, 5550, 340, 106, 118}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
