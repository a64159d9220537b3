// The fifteen aeroplanes fly as the hangar sells them: each template is flown headless the same
// way, by the throttle lever (a finger dragging it) and the phone's tilt, from a standstill on a
// runway of flat ground, and what it does is measured against the table below, in hangar order.
//
// The flight: the lever full up and the phone centred: the roll to lift-off (m) and the climb
// with the nose held level, from 60 m to 160 m up (m/s); then the nose is held at 300 m by the
// pitch tilt for 100 s, by when the speed has stopped rising (top speed, m/s); then a roll tilt for a 40° bank turns
// it, still held level, and the time to turn 180° is taken (s).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "flight/arcade/aeroplane_controller.h"
#include "flight_fixture.h"
#include "platform/core/json_file.h"
#include "platform/physics/wheel_collider.h"
#include "support/finger.h"
#include "support/pilot.h"
#include "support/temp_content.h"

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

// What each aeroplane does, in hangar order: every top speed above the last one's (the faster
// aeroplanes cost more); climb and turn by kind: the bush plane, the biplane and the racer climb
// and turn hard, the transports are calm, the jets do everything quicker. Lift-off within 180 m
// (the bush plane, the biplane) suits the ship decks.
constexpr Handling kHandling[] = {
    // plane, lift-off within (m), climb (m/s), top speed (m/s), 180° turn (s)
    {1, 400, 3.0, 5.5, 110, 116, 22, 29},     // Skylark, high-wing trainer
    {2, 320, 4.5, 7.0, 116, 121, 19, 26},     // Swift, light sport aeroplane
    {3, 350, 4.0, 6.5, 121, 125, 24, 31},     // Wren, tourer
    {4, 170, 8.0, 12.5, 125.5, 131, 19, 26},  // Ranger, bush plane
    {5, 280, 5.5, 8.5, 131.5, 136.5, 25, 32}, // Pelican, seaplane
    {6, 150, 10.5, 15, 136.5, 141.5, 12, 17}, // Kestrel, aerobatic biplane
    {7, 200, 9.0, 13.5, 144, 151, 11.5, 15.5}, // Falcon, aerobatic racer
    {8, 250, 7.5, 11, 151, 157, 20, 26.5},    // Comet, fast tourer
    {9, 260, 6.5, 10, 158, 164, 19.5, 25.5},  // Heron, light twin
    {10, 240, 7.0, 10.5, 164.5, 170, 23, 30}, // Albatross, twin transport
    {11, 230, 7.5, 11.5, 170.5, 176.5, 23, 29.5}, // Condor, cargo twin
    {12, 230, 8.0, 12, 178, 184.5, 16.5, 21.5},   // Osprey, turboprop
    {13, 230, 8.5, 12.5, 186, 192.5, 17.5, 22.5}, // Stratus, twin turboprop
    {14, 200, 11, 15.5, 199, 211, 13.5, 18},  // Arrow, trainer jet
    {15, 180, 12.5, 17, 218, 232, 10.5, 14},  // Meteor, jet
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
// flat ground at height 0 (the runways' layer, so only the wheels touch it).
class FlatSandbox {
 public:
  explicit FlatSandbox(int plane) {
    std::filesystem::copy(GameContent(), files.Root(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const auto scene = files.Root() / "scenes" / "FlightSandbox.json";
    Json doc;
    std::string error;
    EXPECT_TRUE(ReadJsonFile(scene, doc, error)) << error;
    Json objects = Json::array();
    objects.push_back(Json::parse(R"({"name": "Runway1", "tag": "RunWay", "layer": "Runway", "components": [
        {"type": "BoxCollider", "center": [0, -1, 0], "size": [400000, 2, 400000]}]})"));
    for (Json& node : doc["objects"]) {
      const std::string t = node.value("template", "");
      if (t == "Planes/1") node.erase("name"), node["template"] = "Planes/" + std::to_string(plane);
      if (t.starts_with("Shapes/") || t == "World/Europe") continue;
      objects.push_back(node);
    }
    doc["objects"] = objects;
    std::ofstream(scene) << doc.dump();
  }
  TempContent files;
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
    for (const std::string& line : world.GetLog().Lines())
      if (!line.starts_with("Scene loaded")) ADD_FAILURE() << "the scene with Planes/" << GetParam().plane << " loads without a word, but: " << line;
  }

  bool Grounded() const {
    for (const WheelCollider* w : wheels)
      if (w->IsGrounded()) return true;
    return false;
  }
  float Height() const { return plane->GetTransform().Position().y; }
  float Heading() const { return Pilot::Heading(plane->GetTransform().Forward()); }
  /// Tilts for a bank of `bankDegrees` with the nose raised or lowered to hold `height` (m).
  void HoldHeight(float height, float bankDegrees) {
    const float climb = plane->GetGameObject().GetComponent<Rigidbody>()->Velocity().y;
    const float noseUp = std::clamp(0.08f * (height - Height()) - 0.6f * climb, -10.0f, 10.0f);
    pilot.Tilt(bankDegrees / Pilot::kMaxAttitude * Pilot::kFullTilt, -noseUp / Pilot::kMaxAttitude * Pilot::kFullTilt);
  }

  static constexpr double kLook = 0.1;          // s between looks at the instruments
  static constexpr double kLevelSeconds = 100;  // s of level flight to reach the top speed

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
