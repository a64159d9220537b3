// The wing-based aircraft's engine and prop wash: the off / starting / running cycle on the start
// button and its timing by the starter's sound, revolutions that follow the throttle with a lag,
// the thrust by revolutions and airspeed up to the aircraft's top speed, the run sound and the
// propeller models, the lift-off nudge, and the wash reaching only the sections it covers.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/wing/conversions.h"
#include "flight/wing/engine.h"
#include "flight/wing/fs_controls.h"
#include "flight/wing/prop_wash.h"
#include "wing_fixture.h"
#include "wing_rig.h"

using namespace platform;
using namespace testing_support;

namespace {

class EngineTest : public WingTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;  // s
  static constexpr float kStartClipSeconds = 2.6f;  // content/sounds/prop_engine_start.json

  /// An aircraft of 1000 kg without gravity or damping (top speed 160 knots), an engine at its
  /// nose with the trainer's clips and start button (I), and a cockpit panel whose lever the test sets.
  EngineTest() {
    GameObject& o = world.CreateObject("Aircraft");
    o.GetTransform().SetPosition({0, 100, 0});
    body = &o.AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(0);
    body->SetMass(1000);
    aircraft = &o.AddComponent<game::Aircraft>();
    aircraft->MaxSpeed = 160;
    GameObject& nose = world.CreateObject("Engine", &o.GetTransform());
    nose.GetTransform().SetLocalPosition({0, 0, 3});
    engine = &nose.AddComponent<game::Engine>();
    engine->EngineStartClip = "prop_engine_start";
    engine->EngineRunClip = "prop_engine_run";
    engine->EngineStartController.ButtonName = "EngineStart";
    panel = &world.CreateObject("Panel").AddComponent<game::FS_Controls>();
    Frames(1, kFrame);
  }
  void Hold(bool held) { input->SetKey("I", held); }
  /// Holds the start button until the engine runs, then lets go; the seconds it took.
  double StartEngine() {
    Hold(true);
    int frames = 0;
    while (engine->CurrentEngineState != game::EngineState::Running && frames < 600) Frames(1, kFrame), ++frames;
    Hold(false);
    Frames(1, kFrame);
    return frames * kFrame;
  }
  float ThrustForce() const { return glm::length(engine->Thrust); }

  Rigidbody* body = nullptr;
  game::Aircraft* aircraft = nullptr;
  game::Engine* engine = nullptr;
  game::FS_Controls* panel = nullptr;
};

TEST_F(EngineTest, TheStartButtonHeldThroughTheStartersSoundRunsTheEngineAndAFreshPressStopsIt) {
  EXPECT_EQ(engine->CurrentEngineState, game::EngineState::Off);
  EXPECT_EQ(engine->GetRPM(), 0.0f);
  ASSERT_TRUE(engine->EngineRunAudioSource && engine->EngineRunAudioSource->IsPlaying()) << "the run loop plays from the start";
  EXPECT_EQ(engine->EngineRunAudioSource->volume, 0.0f) << "silent while off";

  // Let go before the starter's sound ends: the start is aborted.
  Hold(true);
  Frames(1, kFrame);
  EXPECT_EQ(engine->CurrentEngineState, game::EngineState::Starting);
  EXPECT_TRUE(engine->EngineStartAudioSource->IsPlaying());
  Frames(int(1.5 / kFrame), kFrame);
  EXPECT_EQ(engine->CurrentEngineState, game::EngineState::Starting);
  EXPECT_GT(engine->GetRPM(), 0.5f * engine->IdleRPM) << "the starter turns it toward idle";
  Hold(false);
  Frames(1, kFrame);
  EXPECT_EQ(engine->CurrentEngineState, game::EngineState::Off);
  EXPECT_FALSE(engine->EngineStartAudioSource->IsPlaying());
  Frames(int(4 / kFrame), kFrame);
  EXPECT_LT(engine->GetRPM(), 0.01f * engine->IdleRPM) << "winds down to rest";

  // Held through: running once the sound has ended, then idling.
  EXPECT_NEAR(StartEngine(), kStartClipSeconds, 2 * kFrame);
  EXPECT_EQ(engine->CurrentEngineState, game::EngineState::Running);
  Frames(int(4 / kFrame), kFrame);
  EXPECT_NEAR(engine->GetRPM(), engine->IdleRPM, 1.0f);
  EXPECT_NEAR(engine->EngineRunAudioSource->volume, engine->EngineRunVolume, 1e-3f);

  // A fresh press stops it; the button still held does not start it again until let go.
  Hold(true);
  Frames(1, kFrame);
  EXPECT_EQ(engine->CurrentEngineState, game::EngineState::Off);
  Frames(int(1 / kFrame), kFrame);
  EXPECT_EQ(engine->CurrentEngineState, game::EngineState::Off) << "the stopping press starts nothing";
  EXPECT_FALSE(engine->EngineStartAudioSource->IsPlaying());
  Hold(false);
  Frames(1, kFrame);
  Hold(true);
  Frames(1, kFrame);
  EXPECT_EQ(engine->CurrentEngineState, game::EngineState::Starting) << "a new press after letting go";
}

TEST_F(EngineTest, OnlyAControllableEngineStartsAndAStartFallsBackWhenControlGoes) {
  aircraft->EnableControl(false);
  Hold(true);
  Frames(int(3 / kFrame), kFrame);
  EXPECT_EQ(engine->CurrentEngineState, game::EngineState::Off);

  aircraft->EnableControl(true);
  Frames(int(1 / kFrame), kFrame);
  ASSERT_EQ(engine->CurrentEngineState, game::EngineState::Starting);
  aircraft->EnableControl(false);
  Frames(1, kFrame);
  EXPECT_EQ(engine->CurrentEngineState, game::EngineState::Off);
  Hold(false);

  // A running engine that loses control keeps the revolutions it was asked for.
  aircraft->EnableControl(true);
  StartEngine();
  panel->Value_Throttle = 1;
  Frames(1, kFrame);
  aircraft->EnableControl(false);
  panel->Value_Throttle = 0;
  Frames(int(5 / kFrame), kFrame);
  EXPECT_EQ(engine->CurrentEngineState, game::EngineState::Running);
  EXPECT_GT(engine->GetRPM(), 0.99f * engine->MaxRPM);
}

TEST_F(EngineTest, RevolutionsFollowTheThrottleWithALag) {
  StartEngine();
  Frames(int(6 / kFrame), kFrame);
  const float idle = engine->GetRPM();
  ASSERT_NEAR(idle, 400, 0.5f);
  panel->Value_Throttle = 0.5f;
  Frames(1, kFrame);
  EXPECT_FLOAT_EQ(engine->DesiredRPM, 1600);
  Frames(59, kFrame);
  // 1.5 / 60 of the way each frame, compounded over one second: about 78 % of the way.
  const float share = (engine->GetRPM() - idle) / (1600 - idle);
  EXPECT_NEAR(share, 1 - std::pow(1 - 1.5 / 60, 60), 1e-3);
  EXPECT_NEAR(share, 0.78f, 0.005f);
  panel->Value_Throttle = 1.7f;  // beyond the lever's travel
  Frames(1, kFrame);
  EXPECT_FLOAT_EQ(engine->DesiredRPM, engine->MaxRPM);
}

TEST_F(EngineTest, ThrustByRevolutionsAndAirspeedAlongTheEngineUpToTheTopSpeed) {
  StartEngine();
  panel->Value_Throttle = 0.5f;
  Frames(1, kFrame);
  engine->CurrentRPM = 1600;  // settled at half throttle
  Steps(1);
  EXPECT_NEAR(engine->Thrust.z, 2000, 1e-2f) << "4000 N × (1600 − 400) / (2800 − 400), the curve flat at 100 %";
  EXPECT_NEAR(engine->Thrust.x, 0, 1e-3f);
  EXPECT_NEAR(body->Velocity().z, 2000.0f / 1000 * float(kStep), 1e-4f) << "pushing the aircraft";

  // Along the engine's own forward axis; the share of thrust by airspeed from its curve.
  engine->GetTransform().SetLocalRotation(AngleAxis(90, axis::Up));
  engine->PercentageForceAppliedVSAirspeedKTS = Curve::Linear(0, 100, 200, 0);
  body->SetVelocity({0, 0, 100 / game::Engine::kKnotsPerMetrePerSecond});  // 100 knots
  Steps(1);
  EXPECT_NEAR(engine->Thrust.x, 1000, 1.0f) << "half at 100 knots";
  EXPECT_NEAR(engine->Thrust.z, 0, 1e-2f);

  // At the top speed no thrust; `Thrust` keeps its last value.
  body->SetVelocity({0, 0, 160.5f / game::Conversions::MetersPerSecondToKnots});
  Steps(2);
  ASSERT_EQ(aircraft->KnotValue, aircraft->MaxSpeed);
  const Vec3 last = engine->Thrust;
  const float before = body->Velocity().z;
  Steps(1);
  EXPECT_EQ(body->Velocity().z, before) << "nothing pushes at 160 knots";
  EXPECT_EQ(engine->Thrust, last);

  // At or below idle, none.
  body->SetVelocity({0, 0, 0});
  Steps(2);
  engine->CurrentRPM = engine->IdleRPM;
  engine->RPMLerpSpeed = 0;
  Steps(1);
  EXPECT_EQ(ThrustForce(), 0.0f);
}

TEST_F(EngineTest, TheRunSoundAndThePropellerFollowTheRevolutions) {
  GameObject& pivot = world.CreateObject("Propeller", &engine->GetTransform());
  GameObject& slow = world.CreateObject("Blades", &pivot.GetTransform());
  GameObject& fast = world.CreateObject("Blur", &pivot.GetTransform());
  engine->AnimatedPropellerPivot = &pivot.GetTransform();
  engine->SlowPropeller = &slow;
  engine->FastPropeller = &fast;
  engine->RPMLerpSpeed = 0;  // the revolutions stay where the test puts them
  struct Case {
    float rpm, volume;  // share of EngineRunVolume
    bool fast;
  };
  const Case cases[] = {{30, 0, false}, {39, 0, false}, {200, 0.5f, false}, {301, 0.7525f, true}, {400, 1, true},
                        {2800, 1, true}};
  for (const Case& c : cases) {
    engine->CurrentRPM = c.rpm;
    const Quat before = pivot.GetTransform().LocalRotation();
    Frames(1, kFrame);
    EXPECT_NEAR(engine->EngineRunAudioSource->volume, c.volume * engine->EngineRunVolume, 1e-5f) << c.rpm << " rpm";
    EXPECT_EQ(fast.ActiveSelf(), c.fast) << c.rpm;
    EXPECT_NE(slow.ActiveSelf(), c.fast) << c.rpm;
    const float turn = std::fmod(c.rpm * 6 * float(kFrame), 360.0f);  // degrees over the frame
    EXPECT_NEAR(Angle(before, pivot.GetTransform().LocalRotation()), std::min(turn, 360 - turn), 0.05f)
        << "turned by its revolutions over the frame";
  }
  // Pitch: 0.5 at idle, 1 at full revolutions, higher with airspeed (10 revolutions a knot). The
  // body is held: the revolutions push it.
  body->SetKinematic(true);
  engine->CurrentRPM = 400;
  Frames(1, kFrame);
  EXPECT_NEAR(engine->EngineRunAudioSource->pitch, 0.5f, 1e-5f);
  engine->CurrentRPM = 2800;
  Frames(1, kFrame);
  EXPECT_NEAR(engine->EngineRunAudioSource->pitch, 1.0f, 1e-5f);
  body->SetKinematic(false);
  body->SetVelocity({0, 0, 120 / game::Engine::kKnotsPerMetrePerSecond});
  engine->CurrentRPM = 400;
  Frames(1, kFrame);
  EXPECT_NEAR(engine->EngineRunAudioSource->pitch, 0.75f, 1e-4f) << "1200 more for the sound at 120 knots";
}

TEST_F(EngineTest, BringingTheLeverUpFromZeroLiftsTheAircraftOnce) {
  StartEngine();
  const Transform& root = aircraft->GetTransform();
  struct Step {
    float lever, rise;  // m since the last step
  };
  const Step steps[] = {{0, 0}, {0.05f, 0}, {0.2f, 0.5f}, {0.1f, 0}, {0.6f, 0}, {0, 0}, {0.1f, 0.5f}};
  for (const Step& s : steps) {
    const float before = root.Position().y;
    panel->Value_Throttle = s.lever;
    Frames(1, kFrame);
    EXPECT_NEAR(root.Position().y - before, s.rise, 1e-4f) << "lever at " << s.lever;
  }
}

TEST_F(EngineTest, AMissingStartClipOrRigidBodyIsReported) {
  GameObject& bare = world.CreateObject("Bare");
  GameObject& nose = world.CreateObject("Engine", &bare.GetTransform());
  auto& lone = nose.AddComponent<game::Engine>();
  Frames(1, kFrame);
  EXPECT_TRUE(world.GetLog().Contains("Engine on \"Bare/Engine\": no Rigidbody at the root of its tree"));
  EXPECT_TRUE(world.GetLog().Contains("Engine on \"Bare/Engine\": no EngineStartClip"));
  input->SetKey("I", true);
  Frames(3, kFrame);
  EXPECT_EQ(lone.CurrentEngineState, game::EngineState::Off) << "without a rigid body it does nothing";
}

// ---------------------------------------------------------------- prop wash

class PropWashTest : public WingRigTest {
 protected:
  /// A flat-plate wing (10 m × 2 m, ten sections) pitched up by `pitch` on a body at rest, with a
  /// wash of 0.01 m/s per N from an engine (not running: its thrust is the test's) of 2000 N forward.
  game::Wing& Washed(std::vector<bool> flags, float pitch = 0) {
    flags_ = std::move(flags);
    return Rig({0, 0, 0}, AngleAxis(-pitch, axis::Right));
  }
  void BeforeFirstFrame() override {
    GameObject& nose = world.CreateObject("Engine", &root->GetTransform());
    source = &nose.AddComponent<game::Engine>();
    source->SetEnabled(false);
    source->Thrust = {0, 0, 2000};
    wash = &wingObject->AddComponent<game::PropWash>();
    wash->PropWashSource = source;
    wash->AffectedSections = flags_;
  }
  static float Pressure(float speed, float area) { return 0.5f * kRho * speed * speed * area; }

  game::Engine* source = nullptr;
  game::PropWash* wash = nullptr;
  std::vector<bool> flags_;
};

TEST_F(PropWashTest, TheWashBlowsTwentyMetresASecondFromTheFrontOverEveryFlaggedSection) {
  Washed(std::vector<bool>(10, true));
  EXPECT_EQ(wash->GetPropWash(), Vec3(0, 0, 2000));
  const Load load = Measure({0, 0, 0});
  // At rest the whole wing meets 20 m/s along its chord: no lift, the flat plate's drag, backward.
  EXPECT_NEAR(load.force.z, -Pressure(20, 20) * 0.045f, 0.5f);
  EXPECT_NEAR(load.force.y, 0, 0.5f);
}

TEST_F(PropWashTest, OnlyTheFlaggedSectionsLiftInTheWash) {
  // Pitched up 10°: the two root-side sections (x from −5 to −3 m) lift in the wash, the rest
  // of the wing meets still air.
  std::vector<bool> flags(10, false);
  flags[0] = flags[1] = true;
  Washed(flags, 10);
  const Load load = Measure({0, 0, 0});
  const float lift = Pressure(20, 4) * 2 * kPi * 10 * kDegToRad;
  EXPECT_NEAR(load.force.y, lift, 0.01f * lift) << "two sections' worth";
  EXPECT_NEAR(load.torque.z / load.force.y, -4.0f, 0.05f) << "at the middle of the two sections";

  wash->PropWashSource = nullptr;  // no source: no wash
  const Load still = Measure({0, 0, 0});
  EXPECT_EQ(still.force, Vec3(0));
}

TEST_F(PropWashTest, AFlagListThatDoesNotMatchTheSectionsIsReported) {
  Washed({true, true, true});
  EXPECT_TRUE(world.GetLog().Contains("PropWash on \"Root/Wing\": AffectedSections has 3 flags but the wing has 10 sections"));
}

}  // namespace
