#pragma once
// A headless game for level tests: the player's choice stored as the level page stores it (the
// settings keys and the country index), the gameplay scene entered, and a finger for the screen.
// The local ad network's clock moves with the frames, so a rewarded video plays as the game runs.
#include <string>

#include "missions/level_manager.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/test_ad_network.h"
#include "platform/settings/settings.h"
#include "progress/my_game_prefs.h"
#include "progress/select_country_manager.h"
#include "support/finger.h"
#include "support/game_world.h"

namespace testing_support {

struct LevelChoiceForTest {
  int country = 0;   // 0 … 9: level set country % 5 + 1
  int level = 1;
  int theme = 1;
  int plane = 1;
  int training = 5;  // stored "Training": below 3 flies the training layout
};

class LevelTest : public GameWorldTest {
 protected:
  explicit LevelTest(std::filesystem::path contentRoot = GameContent(), platform::TestAdOptions ads = ManualClockAds())
      : GameWorldTest(std::move(contentRoot), ads) {}

  platform::TestAdNetwork& Network() {
    return static_cast<platform::TestAdNetwork&>(world.Get<platform::AdService>()->Network());
  }
  void BeforeFrame(double frameSeconds) override { Network().AdvanceClock(frameSeconds); }

  void Choose(const LevelChoiceForTest& c) {
    auto* settings = world.Get<platform::Settings>();
    settings->SetInt(game::MyGamePrefs::Selected_Level, c.level);
    settings->SetInt(game::MyGamePrefs::Selected_Theme, c.theme);
    settings->SetInt(game::MyGamePrefs::Selected_Flight, c.plane);
    settings->SetInt("Training", c.training);
    game::SelectCountryManager::CountryIndex = c.country;
  }
  /// Builds the gameplay scene and runs its first frames: the aeroplane stands on its start pose
  /// and the task pop-up is up.
  void EnterLevel(const LevelChoiceForTest& c = {}) {
    Choose(c);
    ASSERT_TRUE(world.Scenes().LoadImmediately("GameplayEurope"));
    Frames(2);
    run = game::LevelManager::myScript.Get();
    ASSERT_NE(run, nullptr);
  }
  /// Taps the task pop-up's START button and lets the pop-up go; the passenger bus intro (outside
  /// training) starts.
  void TapStart() {
    Seconds(0.6);  // the pop-up has faded in
    ASSERT_TRUE(finger.Tap("TaskPopUp/Panel/Btn_Start"));
  }
  /// Taps START and, when the bus intro runs, its SKIP button, as a player in a hurry does:
  /// flying begins at once.
  void PressStart() {
    TapStart();
    if (world.Find("Hud/SkipButton")) {
      ASSERT_TRUE(finger.Tap("Hud/SkipButton"));
    }
  }

  game::LevelManager* run = nullptr;
  Finger finger{world, *input, [this](int n) { Frames(n); }};
};

}  // namespace testing_support
