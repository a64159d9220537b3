#pragma once
// A level flown to its end the way a player flies it, for flow and window tests: the choice
// stored as `flightgame --level` stores it, the loading scene into "GameplayEurope", START on the
// task pop-up, the lever up and the phone's tilt, then the route and a landing (Autopilot), or a
// dive into the ground. Nothing sets the aeroplane's pose.
#include <map>
#include <string>
#include <vector>

#include "app/level_choice.h"
#include "flight/arcade/aeroplane_controller.h"
#include "missions/add_ons.h"
#include "missions/ground_check.h"
#include "missions/level_full_data.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/ui/text.h"
#include "support/autopilot.h"
#include "support/level_world.h"
#include "support/stored_keys.h"

namespace testing_support {

/// The strips the shipped levels land on (their near ends at the surface, the landing direction
/// and the length that counts).
namespace strips {
inline const Autopilot::Strip kAirstrip{{0, 20, 5000}, {0, 0, 1}, 700};            // the level 1 and 2 destination
inline const Autopilot::Strip kRunway1North{{0, 20, 985}, {0, 0, -1}, 835};        // level 3's destination half
// Ship2's deck, 360 m long, centred at (5600, 10, -8500) and turned 20° east of north, landed on
// from its bow, straight in from level 2's last ring south-east of Runway2.
inline const Autopilot::Strip kShip2 = Autopilot::OnDeck({{5661.6f, 10, -8330.8f}, {-0.342f, 0, -0.940f}, 360});  // theme 2, level 2
// Runway2, landed on northward from its southern end; the circuit clears the hills south of the farmland.
inline const Autopilot::Strip kRunway2South{{6000, 20, -500}, {0, 0, 1}, 2000, 140, 400};  // theme 3, level 2
}  // namespace strips

class LevelFlight : public LevelTest {
 protected:
  explicit LevelFlight(platform::TestAdOptions ads = ManualClockAds()) : LevelTest(GameContent(), ads) {
    input->SetScreenSize(1280, 720);
  }

  /// Stores the choice as the command line does (a player past the training) and arrives in the
  /// level through the loading scene with aeroplane `aeroplane` (1 … 15); the task pop-up is up.
  void Enter(const std::string& level, int theme = 1, int aeroplane = 1) {
    app::LevelChoice choice;
    choice.level = level;
    choice.theme = theme;
    choice.plane = aeroplane;
    choice.training = -1;
    std::string scene;
    ASSERT_EQ(app::StoreLevelChoice(world, choice, scene), "");
    ASSERT_TRUE(world.Scenes().LoadImmediately(scene));
    for (int i = 0; i < 600 && !game::LevelManager::myScript; ++i) Frames(1);
    Frames(2);
    run = game::LevelManager::myScript.Get();
    plane = game::AeroplaneController::myScript.Get();
    ASSERT_TRUE(run && plane);
  }
  /// START, and the lever fully up once the controls have faded in.
  void TakeOff() {
    PressStart();
    pilot.Tilt(0, 0);
    Seconds(0.6);
    pilot.SetLever(1);
  }
  /// Flies every gate of the level, from the control point on.
  void FlyTheRoute() {
    const platform::Vec3 controlPoint = run->pos->GetTransform().Find("ControlPoint")->Position();
    const auto& props = *run->_LFULLDATA->GetGameObject().GetComponent<game::AddOns>();
    ASSERT_EQ(autopilot.FlyRoute(Autopilot::RouteOf(props, controlPoint)), -1) << "a gate missed";
  }
  /// Lands on `strip` and brakes to a stop.
  void LandOn(const Autopilot::Strip& strip) {
    std::string why;
    ASSERT_TRUE(autopilot.Land(strip, "Hud/BrakeButton", why)) << why;
  }
  /// Past the control point, nose down into the farmland until the impact.
  void DiveIntoTheGround() {
    ASSERT_TRUE(autopilot.FlyThrough({{0, 80, 1300}, {0, 0, 1}})) << "past the control point";
    for (int i = 0; i < 300 && !game::GroundCheck::crashLife; ++i) {
      pilot.Tilt(0, 20);  // the phone's top away: nose down
      Frames(1);
    }
    ASSERT_TRUE(game::GroundCheck::crashLife) << "the aeroplane hit the ground";
  }

  bool Shown(const std::string& path) const { return finger.Shown(path); }
  std::string Label(const std::string& path) const {
    const platform::GameObject* o = finger.Object(path);
    const platform::Text* text = o ? o->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "(no label at " + path + ")";
  }
  platform::MemorySettingsStore& Store() {
    return static_cast<platform::MemorySettingsStore&>(world.Get<platform::Settings>()->Store());
  }
  /// Stores a value as an earlier run would have (the check of stored keys allows it).
  void Seed(const std::string& key, int value) {
    world.Get<platform::Settings>()->SetInt(key, value);
    seeded_[key] = value;
  }
  ::testing::AssertionResult OnlyDesignKeys() { return OnlyDesignKeysStored(Store(), seeded_); }

  game::AeroplaneController* plane = nullptr;
  Pilot pilot{finger, *input};
  Autopilot autopilot{pilot, finger, [this](int n) { Frames(n); }};

 private:
  std::map<std::string, platform::MemorySettingsStore::Value> seeded_;
};

}  // namespace testing_support
