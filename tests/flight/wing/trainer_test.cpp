// The shipped trainer flies as a light aeroplane should: its lift carries its weight in steady
// level flight, it stalls where ½ρV²S·CLmax = W says, the ailerons and the elevator turn it the
// way the stick says, and the ground under its wings takes drag away on an approach.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/wing/aerofoil.h"
#include "flight/wing/control_surface.h"
#include "flight/wing/engine.h"
#include "flight/wing/prop_wash.h"
#include "test_pilot.h"
#include "wing_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

constexpr float kWeight = 1000 * 9.81f;  // N, the trainer's 1000 kg

class TrainerTest : public WingTest {
 protected:
  /// The stall of an aerofoil: the angle (degrees) of its largest lift coefficient, and that
  /// coefficient (searched in 0.1° steps).
  static std::pair<float, float> Stall(const game::Aerofoil& a) {
    std::pair<float, float> best{0, 0};
    for (int tenth = 0; tenth <= 300; ++tenth)
      if (const float cl = a.CL.Evaluate(tenth * 0.1f); cl > best.second) best = {tenth * 0.1f, cl};
    return best;
  }
  static float MainWingArea(const game::Aircraft& a) {
    return WingOf(a, "RightWing").WingArea + WingOf(a, "LeftWing").WingArea;
  }
};

TEST_F(TrainerTest, InSteadyLevelFlightTheLiftOfTheWingsEqualsTheWeight) {
  const game::FS_Controls& panel = Panel();
  game::Aircraft& a = Trainer({0, 600, 0}, {0, 0, 45});
  const game::Engine& engine = *a.GetGameObject().GetComponentInChildren<game::Engine>();
  // The lift below is worked out from one airflow for each whole wing: no prop wash here.
  for (game::PropWash* wash : a.GetGameObject().GetComponentsInChildren<game::PropWash>()) wash->PropWashStrength = 0;
  TestPilot pilot(*input, a);
  pilot.Key("I", true);  // the engine started in the air
  // Altitude with the elevator, 45 m/s with the throttle lever, wings level.
  float altitudeThen = 0, speedThen = 0;
  for (int step = 0; step < 60 * 50; ++step) {
    if (step == 3 * 50) pilot.Key("I", false);
    const float climbWanted = Clamp(0.3f * (600 - pilot.Position().y), -3.0f, 3.0f);
    pilot.Stick(pilot.RollToward(0), pilot.PitchToward(1.5f + 2 * (climbWanted - pilot.ClimbRate())));
    pilot.ThrottleToward(Clamp01(0.45f + 0.1f * (45 - pilot.Speed())), panel.Value_Throttle);
    Steps(1);
    if (step == 55 * 50) {
      altitudeThen = pilot.Position().y;
      speedThen = pilot.Speed();
    }
  }
  ASSERT_NEAR(pilot.Position().y, altitudeThen, 0.5f) << "level over the last 5 s";
  ASSERT_NEAR(pilot.Speed(), speedThen, 0.2f) << "steady";
  ASSERT_NEAR(pilot.Speed(), 45, 1.0f);

  // Each wing's lift, ½ρV² × its area × its aerofoil's CL at its angle of attack, along its
  // lift direction (across the airflow and its span): the fin's is sideways.
  const Vec3 velocity = Body(a).Velocity();
  float lift = 0;
  for (const char* name : {"RightWing", "LeftWing", "Tailplane", "Fin"}) {
    const game::Wing& w = WingOf(a, name);
    const float cl = w.Aerofoil->CL.Evaluate(w.AngleOfAttack);
    const Vec3 across = glm::normalize(glm::cross(w.GetTransform().Right(), -velocity));
    lift += 0.5f * kRho * glm::dot(velocity, velocity) * w.WingArea * cl * across.y;
  }
  ASSERT_EQ(engine.CurrentEngineState, game::EngineState::Running);
  EXPECT_NEAR(lift / (kWeight - engine.Thrust.y), 1.0f, 0.02f);
}

TEST_F(TrainerTest, ItStallsNearTheSpeedWhereTheMaximumLiftCarriesTheWeight) {
  // The wing's maximum lift carries the weight at V = √(2W / (ρ S CLmax)).
  game::Aircraft& a = Trainer({0, 600, 0}, {0, 0, 43});
  const game::Wing& wing = WingOf(a, "RightWing");
  const auto [stallAngle, clMax] = Stall(*wing.Aerofoil);
  const float expected = std::sqrt(2 * kWeight / (kRho * MainWingArea(a) * clMax));

  // Gliding, the pilot pulls the stick back slowly until the wing reaches its stall angle; the
  // speed there, taken back to one g, is the stall speed.
  TestPilot pilot(*input, a);
  Vec3 before = Body(a).Velocity();
  float stallSpeed = 0;
  for (int step = 0; step < 45 * 50 && stallSpeed == 0; ++step) {
    pilot.Stick(0, Clamp01(step / (40.0f * 50)));
    Steps(1);
    const Vec3 v = Body(a).Velocity();
    if (wing.AngleOfAttack >= stallAngle) {
      const Vec3 specificForce = (v - before) / float(kStep) - Vec3(0, -kGravity, 0);
      const float loadFactor = glm::dot(specificForce, glm::normalize(glm::cross(v, a.GetTransform().Right()))) / kGravity;
      stallSpeed = glm::length(v) / std::sqrt(loadFactor);
    }
    before = v;
  }
  ASSERT_GT(stallSpeed, 0.0f) << "the elevator can pull the wing to its stall";
  EXPECT_NEAR(stallSpeed / expected, 1.0f, 0.1f) << "stalled at " << stallSpeed << " m/s, expected " << expected;
}

TEST_F(TrainerTest, TheAileronsRollItAndTheElevatorPitchesItTheWayTheStickSays) {
  struct Case {
    float roll, pull;
    float bankSign, pitchSign;
  };
  const Case cases[] = {{0.6f, 0, 1, 0}, {-0.6f, 0, -1, 0}, {0, 0.6f, 0, 1}, {0, -0.6f, 0, -1}};
  for (const Case& c : cases) {
    game::Aircraft& a = Trainer({0, 600, 0}, {0, 0, 45});
    TestPilot pilot(*input, a);
    const float pitch0 = pilot.Pitch();
    pilot.Stick(c.roll, c.pull);
    Steps(50);
    if (c.bankSign != 0) {
      EXPECT_GT(pilot.Bank() * c.bankSign, 10.0f) << "stick " << c.roll << " rolls the right wing down for positive";
      EXPECT_GT(Body(a).AngularVelocity().z * -c.bankSign, 0.2f) << "still rolling that way";
    }
    if (c.pitchSign != 0) {
      EXPECT_GT((pilot.Pitch() - pitch0) * c.pitchSign, 5.0f) << "pull " << c.pull;
    }
    pilot.Stick(0, 0);
    world.DestroyImmediate(a.GetGameObject());
  }
}

TEST_F(TrainerTest, TheDesktopsKeysWorkItsSurfaces) {
  // The keys the desktop feeds into the input configuration: Right (or D) lifts the right
  // aileron's trailing edge and lowers the left one's, Up (W) lowers the elevator's, E swings the
  // rudder's trailing edge to the right. Held keys move the axes smoothly to full.
  game::Aircraft& a = Trainer({0, 600, 0}, {0, 0, 45});
  const auto surface = [&](const char* wing) {
    return a.GetTransform().Find(wing)->GetGameObject().GetComponent<game::ControlSurface>();
  };
  struct Case {
    const char* key;
    const char* wing;
    float sign;  // of the deflection: + raises a right-hand trailing edge about its hinge line
  };
  const Case cases[] = {{"Right", "RightWing", 1}, {"D", "LeftWing", 1}, {"Left", "RightWing", -1},
                        {"Up", "Tailplane", -1}, {"S", "Tailplane", 1}, {"E", "Fin", -1}, {"Q", "Fin", 1}};
  for (const Case& c : cases) {
    input->SetKey(c.key, true);
    Steps(3);
    const float early = surface(c.wing)->CurrentDeflection;
    Steps(30);
    const float held = surface(c.wing)->CurrentDeflection;
    EXPECT_GT(early * c.sign, 0.0f) << c.key;
    EXPECT_NEAR(held, c.sign * surface(c.wing)->MaxDeflectionDegrees, 1e-3f) << c.key << " held: full deflection";
    EXPECT_LT(std::fabs(early), 0.5f * std::fabs(held)) << c.key << " eases in";
    input->SetKey(c.key, false);
    Steps(30);
    EXPECT_EQ(surface(c.wing)->CurrentDeflection, 0.0f) << c.key << " let go: back to centre";
  }
}

TEST_F(TrainerTest, GroundEffectTakesDragAwayBelowHalfAWingspan) {
  // Three trainers flying level at 40 m/s and 2° of pitch: far above the ground, with their
  // wings 0.3 and 0.5 of the 11 m span above it. One step of each gives the aerodynamic drag
  // (the rigid body's own damping is off here) and lift.
  Ground(0);
  struct Flight {
    float wingHeight;
    game::Aircraft* aircraft = nullptr;
    float drag = 0, lift = 0;
  } flights[] = {{300}, {0.3f * 11}, {0.5f * 11}};
  const Quat pitched = AngleAxis(-2, {1, 0, 0});
  for (size_t i = 0; i < 3; ++i) {
    flights[i].aircraft = &Trainer({float(i) * 100, flights[i].wingHeight + 0.55f, 0}, {0, 0, 40}, pitched);
    Body(*flights[i].aircraft).SetDrag(0);
  }
  for (Flight& f : flights) {
    Body(*f.aircraft).SetVelocity({0, 0, 40});
    Body(*f.aircraft).SetAngularVelocity({0, 0, 0});
  }
  Steps(1);
  for (Flight& f : flights) {
    const Vec3 change = Body(*f.aircraft).Velocity() - Vec3(0, 0, 40);
    f.drag = -change.z * 1000 / float(kStep);
    f.lift = (change.y / float(kStep) + kGravity) * 1000;
  }
  const Flight& free = flights[0];
  EXPECT_LT(flights[1].drag, 0.97f * free.drag) << "at 0.3 span";
  EXPECT_NEAR(flights[1].lift, free.lift, 0.01f * free.lift) << "more than a chord up: no extra lift";
  EXPECT_NEAR(flights[2].drag, free.drag, 0.005f * free.drag) << "from half a span up, as in free air";
  EXPECT_NEAR(free.lift, kWeight, 0.15f * kWeight) << "about level flight";
}

}  // namespace
