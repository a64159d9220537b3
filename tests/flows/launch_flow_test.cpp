// The game around the levels as a player meets it across restarts of the process with the same
// data folder: the launcher (build index 0), the welcome gift, the menu advertisement, the daily
// bonus and the interstitial on a return from a level. Only fingers, the clock of the day and the
// test ad network's clock drive the game.
#include <gtest/gtest.h>

#include "menus/loading_manager.h"
#include "platform/ads/ad_network.h"
#include "support/game_process.h"

using namespace testing_support;

namespace {

constexpr const char* kClaim = "WelcomeGiftPage/PopUp/ClaimBtn";
constexpr const char* kCoins = "MainMenu/CoinBox/Amount";
constexpr const char* kBonusPage = "DailyBonus/Page";
constexpr const char* kCollect = "DailyBonus/Page/TodayCash/Collect";
constexpr const char* kMenuAd = "MenuAdPage";

class LaunchFlow : public ::testing::Test {
 protected:
  /// The menu advertisement of a run shows a second after the menu; its close button grows in
  /// 2.5 s after that, over 0.4 s. By then the daily bonus (3 s after the menu) is up beneath it.
  static void CloseMenuAdvertisement(GameProcess& run) {
    run.Seconds(3.7);
    ASSERT_TRUE(run.Shown(kMenuAd)) << "the menu advertisement opens once per process";
    ASSERT_TRUE(run.TapAndWait("MenuAdPage/CloseBtn", 0.2));
    EXPECT_FALSE(run.Shown(kMenuAd));
  }
  static bool InterstitialOnScreen(GameProcess& run) {
    const auto shown = run.Network().Overlay();
    return shown && shown->kind == platform::AdKind::Interstitial;
  }

  DataFolder data;
  const platform::DateTime firstDay = At(2024, 5, 6, 10);
};

TEST_F(LaunchFlow, FirstRunNextDayAndSameDayAcrossRestarts) {
  {  // First run: the welcome gift, then the menu, the menu advertisement and day 1 of the bonus.
    GameProcess run(data.Path(), firstDay);
    run.Launch();
    run.Seconds(1);
    EXPECT_EQ(run.ActiveScene(), "Launcher") << "the menu waits for the gift";
    ASSERT_TRUE(run.Shown(kClaim));
    EXPECT_EQ(run.Store().GetString("IsGotWelcomeGift"), "true") << "stored before the page shows";
    ASSERT_TRUE(run.TapAndWait(kClaim, 0.8));
    ASSERT_EQ(run.ActiveScene(), "Menu");
    EXPECT_EQ(run.LabelText(kCoins), "1000");
    ASSERT_NO_FATAL_FAILURE(CloseMenuAdvertisement(run));
    ASSERT_TRUE(run.Shown(kBonusPage));
    EXPECT_TRUE(run.Shown("DailyBonus/Page/Days/1/Today"));
    EXPECT_EQ(run.LabelText("DailyBonus/Page/TodayCash"), "100 Coins");
    ASSERT_TRUE(run.TapAndWait(kCollect, 1.2));
    EXPECT_FALSE(run.Shown(kBonusPage));
    EXPECT_EQ(run.LabelText(kCoins), "1100");
    EXPECT_EQ(run.Store().GetInt("SessionCount"), 1);
    run.Quit();
  }
  {  // The next day: no gift, the menu at once, day 2.
    GameProcess run(data.Path(), Later(firstDay, 25));
    run.Launch();
    run.Seconds(0.3);
    EXPECT_EQ(run.ActiveScene(), "Menu");
    EXPECT_FALSE(run.Shown("WelcomeGiftPage/PopUp"));
    EXPECT_EQ(run.LabelText(kCoins), "1100");
    ASSERT_NO_FATAL_FAILURE(CloseMenuAdvertisement(run));
    ASSERT_TRUE(run.Shown(kBonusPage));
    EXPECT_TRUE(run.Shown("DailyBonus/Page/Days/2/Today"));
    EXPECT_FALSE(run.Shown("DailyBonus/Page/Days/1/Today"));
    EXPECT_EQ(run.LabelText("DailyBonus/Page/TodayCash"), "200 Coins");
    ASSERT_TRUE(run.TapAndWait(kCollect, 1.2));
    EXPECT_EQ(run.LabelText(kCoins), "1300");
    run.Quit();
  }
  {  // Two hours later the same day: no bonus.
    GameProcess run(data.Path(), Later(firstDay, 27));
    run.Launch();
    run.Seconds(4.5);
    EXPECT_EQ(run.ActiveScene(), "Menu");
    EXPECT_FALSE(run.Shown(kBonusPage));
    EXPECT_TRUE(run.World().GetLog().Contains("Bonus Already Taken"));
    EXPECT_EQ(run.LabelText(kCoins), "1300");
    EXPECT_EQ(run.Store().GetInt("SessionCount"), 3);
    run.Quit();
  }
}

TEST_F(LaunchFlow, AReturnFromALevelShowsAnInterstitialButNoSecondBonusOrAdvertisement) {
  {  // An earlier run had the gift and finished the training flight.
    GameProcess earlier(data.Path(), firstDay);
    earlier.Store().SetString("IsGotWelcomeGift", "true");
    earlier.Store().SetInt("Training", 5);
    earlier.Store().SetInt("Unlocked_LevelsA", 1);
    earlier.Store().SetInt("w1", 1);
  }
  GameProcess run(data.Path(), firstDay);
  run.Launch();
  run.Seconds(0.3);
  ASSERT_EQ(run.ActiveScene(), "Menu");
  EXPECT_FALSE(InterstitialOnScreen(run)) << "the first home screen of a process shows no interstitial";
  ASSERT_NO_FATAL_FAILURE(CloseMenuAdvertisement(run));
  ASSERT_TRUE(run.TapAndWait(kCollect, 1.2));
  EXPECT_FALSE(InterstitialOnScreen(run));

  // The first level of the first country, started and left from the pause page.
  ASSERT_TRUE(run.TapAndWait("MainMenu/FlyButton"));
  ASSERT_TRUE(run.TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use"));
  ASSERT_TRUE(run.TapAndWait("Phases/Pages/Countries/Grid/0/0", 1.5));
  ASSERT_TRUE(run.TapAndWait("Phases/Pages/Levels/Viewport/Row/1", 1.5));
  for (int i = 0; i < 600 && run.ActiveScene() != "GameplayEurope"; ++i) run.Frames(1);
  ASSERT_EQ(run.ActiveScene(), "GameplayEurope");
  run.Seconds(0.6);
  ASSERT_TRUE(run.TapAndWait("TaskPopUp/Panel/Btn_Start", 1.2));
  ASSERT_TRUE(run.TapAndWait("Hud/PauseBtn", 0.5));
  ASSERT_TRUE(run.TapAndWait("Pause/PausePage/PopUp/HomeBtn", 0));
  for (int i = 0; i < 600 && run.ActiveScene() != "Menu"; ++i) run.Frames(1);
  ASSERT_EQ(run.ActiveScene(), "Menu");
  run.Frames(2);
  EXPECT_TRUE(InterstitialOnScreen(run)) << "every later home screen shows one";
  run.Seconds(2.1);  // the test advert's close button
  ASSERT_TRUE(run.Network().CloseOverlay());
  run.Frames(1);
  EXPECT_FALSE(InterstitialOnScreen(run));
  run.Seconds(4);
  EXPECT_FALSE(run.Shown(kBonusPage)) << "the day's bonus was collected in this run";
  EXPECT_FALSE(run.Shown(kMenuAd)) << "the menu advertisement opens once per process";
  EXPECT_EQ(run.LabelText(kCoins), "100");
}

}  // namespace
