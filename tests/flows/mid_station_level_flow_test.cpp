// A shipped level with a mid station, won the way a player wins it: the autopilot flies the first
// rings, lands on Runway2 and rolls into the station, where the aeroplane is held while the
// station's panel is up; the panel's continue button (tapped by its name) brings the passengers'
// intro again, after which the aeroplane is let go, takes off and flies the rest of the rings to
// the airstrip. Only the phone's tilt, the lever and the screen drive the game.
#include <gtest/gtest.h>

#include "autopilot/level_pilot.h"
#include "flight/arcade/aeroplane_controller.h"
#include "missions/level_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "support/level_world.h"

using namespace testing_support;
using game::LevelManager;

namespace {

constexpr const char* kPanel = "Hud/MidStation/Panel";

class MidStationLevel : public LevelTest {
 protected:
  /// What the frames showed of the station, looked at after every frame of the flight.
  struct Seen {
    int panelFrames = 0;         // frames with the station's panel up
    int panelFramesFree = 0;     // of those, frames the aeroplane was not held
    platform::Vec3 heldAt{0};    // where it stood while the panel was up
    int ringsAtStation = -1;     // rings collected when the panel came up
    std::string next;            // what the panel says
    bool flewOn = false;         // airborne again after the panel
  };

  void Look() {
    const game::AeroplaneController* plane = game::AeroplaneController::myScript.Get();
    const LevelManager* level = LevelManager::myScript.Get();
    if (!plane || !level) return;
    const auto* body = plane->GetGameObject().GetComponent<platform::Rigidbody>();
    if (finger.Shown(kPanel)) {
      if (seen.panelFrames++ == 0) seen.ringsAtStation = level->CollectedRings;
      if (const platform::GameObject* next = world.Find(std::string(kPanel) + "/Next"))
        if (const auto* text = next->GetComponent<platform::Text>()) seen.next = text->text;
      if (body && !body->IsKinematic()) ++seen.panelFramesFree;
      seen.heldAt = plane->GetTransform().Position();
    } else if (seen.panelFrames > 0) {
      seen.flewOn = seen.flewOn || plane->Altitude() > 50;
    }
  }

  Seen seen;
  autopilot::LevelPilot pilot{world, *input, [this](int n) {
                                for (int i = 0; i < n; ++i) {
                                  Frames(1);
                                  Look();
                                }
                              }};
};

TEST_F(MidStationLevel, Level4Of5IsWonThroughTheStationOnRunway2) {
  input->SetScreenSize(1280, 720);
  const autopilot::LevelOutcome outcome = pilot.Fly({.set = 4, .level = 5, .theme = 1, .plane = 1});
  ASSERT_TRUE(outcome.won) << outcome.why;
  EXPECT_EQ(outcome.ground, "Airstrip") << "the level ends at its destination, not at the station";

  ASSERT_GT(seen.panelFrames, 0) << "the station's panel came up";
  EXPECT_EQ(seen.panelFramesFree, 0) << "the aeroplane is held while the panel is up";
  EXPECT_EQ(seen.next, "Next Destination is the airstrip");
  // Held on Runway2 (x 6000, thresholds z -485 … 1485), on its wheels, inside the station's trigger.
  EXPECT_NEAR(seen.heldAt.x, 6000, 22);
  EXPECT_GT(seen.heldAt.z, -100);
  EXPECT_LT(seen.heldAt.z, 600);
  EXPECT_LT(seen.heldAt.y, 26) << "stopped on the runway, not above it";
  EXPECT_EQ(seen.ringsAtStation, 3) << "the first half of the rings before the station";
  EXPECT_TRUE(seen.flewOn) << "took off again after the continue button";
  EXPECT_EQ(LevelManager::myScript->CollectedRings, 6) << "and flew the rest of the rings";
}

}  // namespace
