#pragma once
// The menu scene as a player meets it: the game's World with the scene "Menu" loaded on a
// 1280 × 720 screen, a finger to tap and drag with, and the settings store to set up who the
// player is before the scene starts.
#include <string>

#include "platform/os/os.h"
#include "platform/settings/settings.h"
#include "progress/coin_manager.h"
#include "platform/ui/text.h"
#include "support/finger.h"
#include "support/game_world.h"

namespace testing_support {

class MenuSceneTest : public GameWorldTest {
 protected:
  MenuSceneTest() : finger(world, *input, [this](int n) { Frames(n); }) {
    input->SetScreenSize(1280, 720);
    BonusTakenToday();
  }

  platform::Settings& store() { return *world.Get<platform::Settings>(); }
  /// A player past the training course with `coins` in the wallet: the first run's settings
  /// were written on an earlier visit.
  void ReturningPlayer(int coins) {
    store().SetInt("Unlocked_LevelsA", 1);
    for (const char* counter : {"w1", "w2", "w3", "w4", "w5", "w6"}) store().SetInt(counter, 1);
    store().SetInt("Training", 5);
    store().SetInt("Germany", 1);
    game::CoinManager::coins(world, coins);
  }
  /// The player collected today's daily bonus on an earlier visit, so its page stays away (tests
  /// of the daily bonus itself start from other settings).
  void BonusTakenToday() {
    store().SetInt("PreviousBonusC", 1);
    store().SetString("BonusTakenA", "true");
    store().SetString("EnergyTimeB", std::to_string(platform::ToBinary(world.Get<platform::Os>()->LocalNow())));
  }
  /// Loads the menu scene and lets its first page slide in.
  void OpenMenu(double settleSeconds = 1.0) {
    ASSERT_TRUE(world.Scenes().LoadImmediately("Menu"));
    Seconds(settleSeconds);
  }
  /// Taps and lets the pages move for `seconds`.
  void TapAndWait(const std::string& path, double seconds = 0.7) {
    EXPECT_TRUE(finger.Tap(path));
    Seconds(seconds);
  }
  bool Shown(const std::string& path) const { return finger.Shown(path); }
  /// What the label at `path` shows.
  std::string LabelText(const std::string& path) {
    platform::GameObject* object = finger.Object(path);
    const platform::Text* text = object ? object->GetComponent<platform::Text>() : nullptr;
    EXPECT_TRUE(text) << path << " has no text";
    return text ? text->text : std::string();
  }

  Finger finger;
};

}  // namespace testing_support
