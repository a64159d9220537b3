// The fifteen aeroplanes fly as the hangar sells them: each template is flown headless the same
// way, by the throttle lever (a finger dragging it) and the phone's tilt, from a standstill on a
// runway of flat ground, and what it does is measured against the table below, in hangar order.
//
// The flight: the lever full up and the phone centred: the roll to lift-off (m) and the climb
// with the nose held level, from 60 m to 160 m up (m/s); then the nose is held at 300 m by the
// pitch tilt for 60 s, by when the speed has stopped rising (top speed, m/s); then a roll tilt
// for a 40° bank turns it, still held level, and the time to turn 180° is taken (s).
// plane_levels_test.cpp flies each one through a level to its landing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flight/arcade/aeroplane_audio.h"
#include "flight/arcade/aeroplane_controller.h"
#include "flight_fixture.h"
#include "platform/physics/wheel_collider.h"
#include "platform/sound/clip_library.h"
#include "support/finger.h"
#include "support/pilot.h"
#include "sandbox_content.h"

using namespace platform;
using namespace testing_support;

namespace {

struct Handling {
  int plane;                     // hangar number: Planes/<plane>
  float liftOffWithin;           // m of runway rolled before the wheels leave it
  float minClimb, maxClimb;      // m/s, nose held level at full throttle
  float minTop, maxTop;          // m/s, level at full throttle
  float minTurn, maxTurn;        // s for 180° in a 40° bank
};

// What each aeroplane does, in hangar order. Every top speed lies above the last one's (the
// faster aeroplanes cost more), and the climb mostly with it. Near the approach speeds (40 … 55 m/s)
// each has the trainer's lift and drag for its weight (the bush plane and the biplane a little
// more lift), so each glides down the same path, touches down as slowly and brakes as short:
// the decks suit all but the jets, which float too far. The 180° turn quickens with the top
// speed, so that at full throttle none flies a wider circle than the trainer, for whose turns the
// levels' rings are laid. A lift-off within 150 m suits a take-off from Ship2's 180 m deck.
constexpr Handling kHandling[] = {
    // plane, lift-off within (m), climb (m/s), top speed (m/s), 180° turn (s)
    {1, 380, 3.3, 5, 110, 115, 22, 28.5},         // Skylark, high-wing trainer
    {2, 360, 3, 4.6, 115, 120, 18.8, 23.8},       // Swift, light sport aeroplane
    {3, 320, 3.4, 5.1, 120, 125.5, 16.6, 21.2},   // Wren, tourer
    {4, 240, 4.5, 6.7, 125.5, 131, 16.9, 21.5},   // Ranger, bush plane
    {5, 270, 4.1, 6.1, 131, 137, 14.7, 18.7},     // Pelican, seaplane
    {6, 205, 5.2, 7.8, 137, 143.5, 12.8, 16.4},   // Kestrel, aerobatic biplane
    {7, 225, 4.8, 7.2, 143.5, 150.5, 11.8, 15.2}, // Falcon, aerobatic racer
    {8, 210, 5.2, 7.8, 150.5, 157.5, 12.8, 16.4}, // Comet, fast tourer
    {9, 190, 5.5, 8.3, 157.5, 164, 12.4, 15.8},   // Heron, light twin
    {10, 175, 5.9, 8.9, 164, 170, 11.4, 14.4},    // Albatross, twin transport
    {11, 170, 6.2, 9.4, 170, 177, 10.9, 13.9},    // Condor, cargo twin
    {12, 150, 6.6, 10, 177, 185, 7.7, 9.9},       // Osprey, turboprop
    {13, 145, 7, 10.6, 185, 197, 7.5, 9.5},       // Stratus, twin turboprop
    {14, 130, 7.8, 11.8, 197, 209, 7, 9},         // Arrow, trainer jet
    {15, 115, 8.2, 12.4, 209, 218, 5, 6.5},       // Meteor, jet fighter
};

constexpr bool FasterInHangarOrder() {
  for (size_t i = 1; i < std::size(kHandling); ++i)
    if (kHandling[i].plane != kHandling[i - 1].plane + 1 || kHandling[i].minTop < kHandling[i - 1].maxTop) return false;
  return true;
}
static_assert(FasterInHangarOrder(), "each aeroplane of the hangar flies faster than the one before it");

struct Measured {
  float liftOff = -1, climb = -1, top = -1, turn = -1;
};

// The flight sandbox's controls and camera with Planes/<n> on a runway as wide as the country:
// flat ground at the height of the sandbox's runway (the runways' layer, so only the wheels touch
// it).
struct FlatSandbox : SandboxContent {
  static constexpr float kPivotOverRunway = 2.05f;  // m: where the sandbox stands the trainer

  explicit FlatSandbox(int plane)
      : SandboxContent([&](Json& objects) {
          Json kept = Json::array();
          for (Json& node : objects) {
            const std::string t = node.value("template", "");
            if (t.starts_with("Shapes/") || t == "World/Europe") continue;
            if (t == "Planes/1") groundTop = node["position"][1].get<float>() - kPivotOverRunway;
            SwapTrainer(node, "Planes/" + std::to_string(plane));
            kept.push_back(node);
          }
          Json ground = Json::parse(R"({"name": "Runway1", "tag": "RunWay", "layer": "Runway", "components": [
              {"type": "BoxCollider", "center": [0, -1, 0], "size": [400000, 2, 400000]}]})");
          ground["position"] = {0, groundTop, 0};
          kept.push_back(ground);
          objects = kept;
        }) {}

  float groundTop = 0;  // m: the height of the runway's surface
};

class PlaneHandling : public FlatSandbox, public FlightTest, public ::testing::WithParamInterface<Handling> {
 protected:
  PlaneHandling() : FlatSandbox(GetParam().plane), FlightTest(files.Root()) {}

  void SetUp() override {
    ASSERT_TRUE(world.Scenes().LoadImmediately("FlightSandbox"));
    Steps(1);
    plane = game::AeroplaneController::myScript.Get();
    ASSERT_NE(plane, nullptr);
    wheels = plane->GetGameObject().GetComponentsInChildren<WheelCollider>();
    ASSERT_FALSE(wheels.empty());
    const auto* audio = plane->GetGameObject().GetComponent<game::AeroplaneAudio>();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(world.Get<ClipLibrary>()->Get(audio->m_EngineSound)) << "its engine sound " << audio->m_EngineSound;
    for (const std::string& line : world.GetLog().Lines())
      if (!line.starts_with("Scene loaded")) ADD_FAILURE() << "the scene with Planes/" << GetParam().plane << " loads without a word, but: " << line;
  }

  bool Grounded() const {
    for (const WheelCollider* w : wheels)
      if (w->IsGrounded()) return true;
    return false;
  }
  float Height() const { return plane->GetTransform().Position().y - groundTop; }  // m above the ground
  float Heading() const { return Pilot::Heading(plane->GetTransform().Forward()); }
  /// Tilts for a bank of `bankDegrees` with the nose raised or lowered to hold `height` (m).
  void HoldHeight(float height, float bankDegrees) {
    const float climb = plane->GetGameObject().GetComponent<Rigidbody>()->Velocity().y;
    const float noseUp = std::clamp(0.08f * (height - Height()) - 0.6f * climb, -10.0f, 10.0f);
    pilot.Tilt(bankDegrees / Pilot::kMaxAttitude * Pilot::kFullTilt, -noseUp / Pilot::kMaxAttitude * Pilot::kFullTilt);
  }

  static constexpr double kLook = 0.1;          // s between looks at the instruments
  static constexpr double kLevelSeconds = 60;   // s of level flight to reach the top speed

  Measured Fly() {
    Measured m;
    pilot.Tilt(0, 0);
    pilot.SetLever(1);
    const float startZ = plane->GetTransform().Position().z;
    double t = 0, climbFrom = -1;
    for (; t < 120 && m.climb < 0; t += kLook) {
      Steps(5);
      if (m.liftOff < 0 && !Grounded()) m.liftOff = plane->GetTransform().Position().z - startZ;
      if (climbFrom < 0 && Height() > 60) climbFrom = t;
      if (climbFrom >= 0 && Height() > 160) m.climb = float(100 / (t - climbFrom));
    }
    if (m.climb < 0) return m;
    for (double s = 0; s < kLevelSeconds; s += kLook) HoldHeight(300, 0), Steps(5);
    m.top = plane->ForwardSpeed();
    for (int i = 0; i < 30; ++i) HoldHeight(300, 40), Steps(5);  // rolling into the bank: 3 s
    float turned = 0, heading = Heading();
    for (double s = 0; s < 120; s += kLook) {
      HoldHeight(300, 40);
      Steps(5);
      turned += DeltaAngle(heading, Heading());
      heading = Heading();
      if (turned >= 180) {
        m.turn = float(s + kLook);
        break;
      }
    }
    return m;
  }

  Finger finger{world, *input, [this](int n) { Steps(n); }};
  Pilot pilot{finger, *input, "Canvas/ThrottleLever"};
  game::AeroplaneController* plane = nullptr;
  std::vector<WheelCollider*> wheels;
};

void PrintTo(const Handling& h, std::ostream* os) { *os << "Planes/" << h.plane; }

TEST_P(PlaneHandling, FliesAsTheTableSays) {
  const Handling& h = GetParam();
  const Measured m = Fly();
  std::printf("plane %2d: lift-off %5.0f m, climb %5.1f m/s, top %6.1f m/s, turn %5.1f s\n", h.plane, m.liftOff, m.climb,
              m.top, m.turn);
  EXPECT_GT(m.liftOff, 0) << "airborne";
  EXPECT_LT(m.liftOff, h.liftOffWithin);
  EXPECT_GE(m.climb, h.minClimb);
  EXPECT_LE(m.climb, h.maxClimb);
  EXPECT_GE(m.top, h.minTop);
  EXPECT_LE(m.top, h.maxTop);
  EXPECT_GE(m.turn, h.minTurn);
  EXPECT_LE(m.turn, h.maxTurn);
}

INSTANTIATE_TEST_SUITE_P(Hangar, PlaneHandling, ::testing::ValuesIn(kHandling),
                         [](const auto& p) { return "Plane" + std::to_string(p.param.plane); });

}  // namespace
