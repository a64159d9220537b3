// The whole game in one process, as a new player meets it: a fresh install claims the welcome
// gift and the day's bonus, flies the training flight, then the first three levels of the first
// country with the autopilot, collecting the coins each victory pays, buys the second aeroplane in
// the hangar and replays a level with it. Only the screen, the phone's tilt and the back key drive
// the game; the stored settings are checked at the end.
#include <gtest/gtest.h>

#include "autopilot/level_pilot.h"
#include "missions/level_full_data.h"
#include "missions/level_manager.h"
#include "progress/coin_manager.h"
#include "support/level_world.h"
#include "support/stored_keys.h"

using namespace testing_support;

namespace {

class WholeGame : public LevelTest {
 protected:
  platform::Settings& Store() { return *world.Get<platform::Settings>(); }
  int Coins() { return game::CoinManager::coins(world); }
  std::string Label(const std::string& path) {
    const platform::GameObject* o = world.Find(path);
    const platform::Text* text = o ? o->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "(no label at " + path + ")";
  }
  ::testing::AssertionResult TapAndWait(const std::string& path, double seconds = 0.7) {
    ::testing::AssertionResult tapped = finger.Tap(path);
    Seconds(seconds);
    return tapped;
  }
  bool Until(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < int(seconds * 60) && !done(); ++i) Frames(1);
    return done();
  }
  /// The gameplay scene has started and shows its task pop-up.
  void InTheLevel() {
    ASSERT_TRUE(Until([] { return bool(game::LevelManager::myScript); }, 10));
    ASSERT_EQ(world.Scenes().Active().name, "GameplayEurope");
  }
  /// Flies the level from its task pop-up; it is won and the victory page pays its price.
  void WinTheLevel(int paid, bool training = false) {
    const int before = Coins();
    autopilot::LevelOutcome outcome;
    if (training) {
      Seconds(0.6);
      ASSERT_TRUE(finger.Tap(autopilot::LevelPilot::kStartButton));
      for (const char* ok : {"OkAltitude", "OkTime", "OkRadar"})  // the walkthrough of the HUD
        ASSERT_TRUE(finger.Tap(std::string("Tutorial/HelpCanvas/") + ok)) << ok;
      outcome = pilot.FlyAfterStart();
    } else {
      outcome = pilot.FlyFromTaskPopUp();
    }
    ASSERT_TRUE(outcome.won) << outcome.why;
    EXPECT_EQ(Label("VictoryPage/Panel/Rewards/Paid/Amount"), std::to_string(paid));
    EXPECT_EQ(Coins(), before + paid);
  }
  /// NEXT on the victory page: through the loading scene to the menu, whose interstitial closes
  /// once its close button is there; the menu opens on the plane page.
  void BackToTheMenu() {
    ASSERT_TRUE(finger.Tap("VictoryPage/Panel/NextBtn"));
    ASSERT_TRUE(Until([&] { return world.Scenes().Active().name == "Menu"; }, 5));
    Frames(2);
    if (Network().Overlay()) {
      Seconds(2.1);
      ASSERT_TRUE(Network().CloseOverlay());
    }
    Seconds(1);
    ASSERT_TRUE(Shown("Hangar/Page/UpgradePage"));
  }
  bool Shown(const std::string& path) const { return finger.Shown(path); }

  autopilot::LevelPilot pilot{world, *input, [this](int n) { Frames(n); }};
};

TEST_F(WholeGame, AFreshInstallTrainsWinsTheFirstThreeLevelsBuysThePlaneOfTwoAndReplaysALevel) {
  input->SetScreenSize(1280, 720);
  ASSERT_TRUE(world.Scenes().LoadImmediately(world.Scenes().BuildList().front()));
  Seconds(1);
  ASSERT_TRUE(TapAndWait("WelcomeGiftPage/PopUp/ClaimBtn", 0.8));
  ASSERT_EQ(world.Scenes().Active().name, "Menu");
  EXPECT_EQ(Coins(), 1000) << "the welcome gift";
  Seconds(3.7);
  ASSERT_TRUE(TapAndWait("MenuAdPage/CloseBtn", 0.2)) << "the menu advertisement of the run";
  ASSERT_TRUE(TapAndWait("DailyBonus/Page/TodayCash/Collect", 1.2)) << "the first day's bonus";
  EXPECT_EQ(Coins(), 1100);

  // The first FLY of a fresh install starts the training flight.
  ASSERT_TRUE(TapAndWait("MainMenu/FlyButton", 1.5));
  ASSERT_NO_FATAL_FAILURE(InTheLevel());
  ASSERT_NO_FATAL_FAILURE(WinTheLevel(1000, /*training=*/true));
  EXPECT_EQ(Store().GetInt("Training"), 3);
  ASSERT_NO_FATAL_FAILURE(BackToTheMenu());
  ASSERT_TRUE(Shown("Phases/Training/Panel")) << "the training's hand-over";
  ASSERT_TRUE(TapAndWait("Phases/Training/Panel/Continue"));
  EXPECT_EQ(Store().GetInt("Training"), 5);

  // Germany's first three levels, each opening the next; NEXT comes back to the level page.
  ASSERT_TRUE(TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use"));
  ASSERT_TRUE(TapAndWait("Phases/Pages/Countries/Grid/0/0", 1.5));
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    if (level > 1) {  // the plane page, then straight to the level page after a won level
      ASSERT_TRUE(TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use", 1.5));
    }
    ASSERT_TRUE(Shown("Phases/Pages/Levels"));
    ASSERT_TRUE(TapAndWait("Phases/Pages/Levels/Viewport/Row/" + std::to_string(level), 1.5));
    ASSERT_NO_FATAL_FAILURE(InTheLevel());
    EXPECT_EQ(game::LevelManager::myScript->Selected_Level, level);
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(1000));
    EXPECT_EQ(Store().GetInt("w1"), level + 1) << "the next level opens";
    ASSERT_NO_FATAL_FAILURE(BackToTheMenu());
  }
  const int coins = Coins();
  EXPECT_EQ(coins, 1100 + 4 * 1000);

  // The hangar: the next aeroplane for 2000 coins, then a replay of level 3 with it.
  ASSERT_TRUE(TapAndWait("Hangar/Page/UpgradePage/NextArrow/Arrow"));
  ASSERT_TRUE(TapAndWait("Hangar/Page/UpgradePage/Details/2/Buy/BuyButton"));
  EXPECT_EQ(Label("Hangar/Page/BuyDialog/Panel/Price/Amount"), "2000");
  ASSERT_TRUE(TapAndWait("Hangar/Page/BuyDialog/Panel/Yes"));
  EXPECT_EQ(Coins(), coins - 2000);
  ASSERT_TRUE(TapAndWait("Hangar/Page/UpgradePage/Details/2/Owned/Use", 1.5));
  EXPECT_EQ(Store().GetInt("Selected_FlightC"), 2);
  ASSERT_TRUE(Shown("Phases/Pages/Levels"));
  ASSERT_TRUE(TapAndWait("Phases/Pages/Levels/Viewport/Row/3", 1.5));
  ASSERT_NO_FATAL_FAILURE(InTheLevel());
  EXPECT_EQ(game::LevelManager::MyPlayer->Name(), "Plane2(Clone)");
  ASSERT_NO_FATAL_FAILURE(WinTheLevel(500)) << "a replay pays half";
  ASSERT_NO_FATAL_FAILURE(BackToTheMenu());

  // What a restart would find.
  EXPECT_EQ(Coins(), coins - 2000 + 500);
  EXPECT_EQ(Store().GetInt("w1"), 4) << "a replay opens nothing";
  EXPECT_EQ(Store().GetString("p1"), "true") << "the second aeroplane is owned";
  EXPECT_EQ(Store().GetInt("Germany"), 1);
  for (int level = 1; level <= 3; ++level)
    EXPECT_GE(Store().GetInt("LevelStars" + std::to_string(level)), 2) << "level " << level << " rated";
  EXPECT_TRUE(OnlyDesignKeysStored(static_cast<platform::MemorySettingsStore&>(Store().Store())));
}

}  // namespace
