// The menu as players use it, through taps, drags and the back key only.
#include <gtest/gtest.h>

#include "menus/exit_pop_up.h"
#include "menus/loading_manager.h"
#include "menus/menu_manager.h"
#include "menus/phase_tween.h"
#include "missions/level_manager.h"
#include "progress/select_country_manager.h"
#include "progress/start_country_manger.h"
#include "support/menu_scene.h"

using namespace platform;
using namespace testing_support;

namespace {

class MenuFlow : public MenuSceneTest {};

// A returning player with 10000 coins buys the tourer (3500), flies it in Switzerland, which they
// open for 5000 (it flies the first set of routes, as Germany does), and starts its first level:
// the level run stands the tourer on that level's start.
TEST_F(MenuFlow, AReturningPlayerBuysAnAeroplaneAndACountryAndStartsItsFirstLevel) {
  ReturningPlayer(10000);
  OpenMenu();
  TapAndWait("MainMenu/FlyButton");
  ASSERT_TRUE(Shown("Hangar/Page/UpgradePage"));
  EXPECT_TRUE(Shown("Hangar/Page/UpgradePage/Details/1/Owned"));
  TapAndWait("Hangar/Page/UpgradePage/NextArrow/Arrow");
  TapAndWait("Hangar/Page/UpgradePage/NextArrow/Arrow");
  ASSERT_TRUE(Shown("Hangar/Page/UpgradePage/Details/3/Buy"));
  EXPECT_FALSE(Shown("Hangar/Page/UpgradePage/Details/3/Owned"));
  TapAndWait("Hangar/Page/UpgradePage/Details/3/Buy/BuyButton");
  ASSERT_TRUE(Shown("Hangar/Page/BuyDialog"));
  EXPECT_EQ(LabelText("Hangar/Page/BuyDialog/Panel/Price/Amount"), "3500");
  TapAndWait("Hangar/Page/BuyDialog/Panel/Yes");
  EXPECT_FALSE(Shown("Hangar/Page/BuyDialog"));
  EXPECT_EQ(store().GetInt("currency"), 6500);
  EXPECT_EQ(store().GetString("p2"), "true");
  EXPECT_EQ(LabelText("Hangar/Page/UpgradePage/CoinBox/Amount"), "6500");
  ASSERT_TRUE(Shown("Hangar/Page/UpgradePage/Details/3/Owned"));

  TapAndWait("Hangar/Page/UpgradePage/Details/3/Owned/Use");
  EXPECT_EQ(store().GetInt("Selected_FlightC"), 3);
  ASSERT_TRUE(Shown("Phases/Pages/Countries"));
  EXPECT_TRUE(Shown("Phases/Pages/Countries/Grid/5/5/Lock")) << "Switzerland is locked";
  TapAndWait("Phases/Pages/Countries/Grid/5/5");
  ASSERT_TRUE(Shown("Phases/Pages/BuyDialog"));
  TapAndWait("Phases/Pages/BuyDialog/Panel/Yes");
  EXPECT_EQ(store().GetInt("currency"), 1500);
  EXPECT_EQ(store().GetInt("Switzerland"), 1);
  EXPECT_EQ(LabelText("Phases/Pages/CoinBox/Amount"), "1500");
  ASSERT_TRUE(Shown("Phases/Pages/Levels"));
  EXPECT_FALSE(Shown("Phases/Pages/Countries"));

  TapAndWait("Phases/Pages/Levels/Viewport/Row/1", 1.5);
  ASSERT_EQ(world.Scenes().Active().name, "GameplayEurope");
  EXPECT_EQ(store().GetInt("Selected_LevelB"), 1);
  EXPECT_EQ(store().GetInt("Selected_ThemeA"), 1);
  EXPECT_EQ(store().GetInt("Selected_FlightC"), 3);
  EXPECT_EQ(game::SelectCountryManager::CountryIndex, 5);
  EXPECT_EQ(game::StartCountryManger::StoredIndex, 5);
  const game::LevelManager* run = game::LevelManager::myScript.Get();
  ASSERT_TRUE(run);
  EXPECT_EQ(run->Selected_Theme, 1);
  EXPECT_EQ(run->Selected_Level, 1);
  EXPECT_EQ(run->country_name, 1) << "Switzerland flies the first set";
  ASSERT_TRUE(game::LevelManager::MyPlayer);
  EXPECT_EQ(game::LevelManager::MyPlayer->Name(), "Plane3(Clone)");
}

}  // namespace

namespace {

// Back from the level page, one page at a time, to the exit prompt; the overlays close on the
// back key too and leave the main menu's (empty) back action as it was.
TEST_F(MenuFlow, TheBackKeyWalksEveryPageBackToTheExitPrompt) {
  ReturningPlayer(0);
  OpenMenu();
  TapAndWait("MainMenu/FlyButton");
  TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use");
  TapAndWait("Phases/Pages/Countries/Grid/0/0");
  ASSERT_TRUE(Shown("Phases/Pages/Levels"));

  finger.Back();
  EXPECT_TRUE(Shown("Phases/Pages/Countries"));
  EXPECT_FALSE(Shown("Phases/Pages/Levels"));
  finger.Back();
  EXPECT_FALSE(Shown("Phases/Pages"));
  EXPECT_TRUE(Shown("Hangar/Page/UpgradePage"));
  EXPECT_TRUE(Shown("Hangar/CameraUpgrade/UpgradeCam"));
  Seconds(0.7);
  finger.Back();
  EXPECT_FALSE(Shown("Hangar/Page/UpgradePage"));
  EXPECT_TRUE(Shown("Background/CameraStand/CameraRig/Cam3D"));
  EXPECT_FALSE(game::ExitPopUp::on_back) << "the main menu has no back action";
  Seconds(0.7);

  // The overlays of the main menu: each opens by its button and closes on the back key.
  for (const char* button : {"MainMenu/Bottom/Options", "MainMenu/Bottom/Store", "MainMenu/Bottom/Packs"}) {
    TapAndWait(button);
    finger.Back();
    Seconds(0.7);
    EXPECT_TRUE(Shown("MainMenu")) << button;
    EXPECT_FALSE(Shown("Options/Page")) << button;
    EXPECT_FALSE(Shown("Store/Content")) << button;
    EXPECT_NEAR(world.Find("MainMenu/FlyButton")->GetTransform().LocalPosition().x, -138, 1) << button;
    EXPECT_FALSE(game::ExitPopUp::on_back) << button;
  }
  EXPECT_FALSE(Shown("ExitPopUp/ExitPrompt"));
  finger.Back();
  EXPECT_TRUE(Shown("ExitPopUp/ExitPrompt"));
  finger.Back();
  EXPECT_FALSE(Shown("ExitPopUp/ExitPrompt"));
}

// A won level's "next" sends the player back with the flags the level end leaves: the menu opens
// on the plane page, and the aeroplane's USE leads straight to the level page of the country that
// was flown, its newest level in the middle. The level's end flows win levels and tap NEXT; this
// test starts from the flags that page leaves and loads the menu the way its button does.
TEST_F(MenuFlow, NextFromAVictoryPageLandsOnTheLevelPageOfTheSameCountry) {
  ReturningPlayer(0);
  store().SetInt("Uk", 1);
  store().SetInt("w3", 4);  // four levels of the United Kingdom open
  store().SetInt("Selected_FlightC", 1);
  ASSERT_TRUE(world.Scenes().LoadImmediately("GameplayEurope"));
  game::StartCountryManger::StoredIndex = 2;
  game::SelectCountryManager::CountryIndex = 2;
  game::MenuManager::ComingForUpgrade = true;   // every exit of a level
  game::Phase_Tween::ComingFromPlayArea = true;  // a completed level
  game::LoadingManager::SceneName = "Menu";
  world.Scenes().Load("Loading");
  Seconds(1.5);
  ASSERT_EQ(world.Scenes().Active().name, "Menu");
  EXPECT_TRUE(Shown("Hangar/Page/UpgradePage")) << "the menu opens on the plane page";
  EXPECT_FALSE(game::MenuManager::ComingForUpgrade);
  TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use", 1.5);
  EXPECT_TRUE(Shown("Phases/Pages/Levels"));
  EXPECT_FALSE(Shown("Phases/Pages/Countries"));
  const float centre = world.Find("Phases/Pages/Levels/Viewport/Row/4")->GetTransform().Position().x;
  EXPECT_NEAR(centre, 0, 0.5f) << "level 4, the newest open one, sits in the middle";
  EXPECT_TRUE(Shown("Phases/Pages/Levels/Viewport/Row/5/Lock"));

  finger.Back();  // back where the player came from, and the shortcut ends
  EXPECT_TRUE(Shown("Hangar/Page/UpgradePage"));
  EXPECT_FALSE(game::Phase_Tween::ComingFromPlayArea);
  TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use");
  EXPECT_TRUE(Shown("Phases/Pages/Countries")) << "the next choice of an aeroplane shows the countries again";
}

}  // namespace

namespace {

// Back from the training flight ("Training" 3): the plane page greets the player with the training
// pop-ups; CONTINUE (or the back key) ends the training and the pages work as for everyone.
TEST_F(MenuFlow, AfterTheTrainingFlightThePopUpsHandOverToTheNormalChoice) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "the back key" : "CONTINUE");
    ReturningPlayer(0);
    store().SetInt("Training", 3);
    game::MenuManager::ComingForUpgrade = true;
    OpenMenu();
    ASSERT_TRUE(Shown("Hangar/Page/UpgradePage"));
    ASSERT_TRUE(Shown("Phases/Training/Message"));
    ASSERT_TRUE(Shown("Phases/Training/Panel"));
    if (byBackKey) {
      finger.Back();
    } else {
      ASSERT_TRUE(finger.Tap("Phases/Training/Panel/Continue"));
    }
    Seconds(0.7);
    EXPECT_FALSE(Shown("Phases/Training/Message"));
    EXPECT_FALSE(Shown("Phases/Training/Panel"));
    EXPECT_EQ(store().GetInt("Training"), 5);
    EXPECT_EQ(store().GetInt("Germany"), 1);
    EXPECT_EQ(game::StartCountryManger::StoredIndex, 0);
    TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use");
    EXPECT_TRUE(Shown("Phases/Pages/Countries"));
    finger.Back();
    finger.Back();
    EXPECT_TRUE(Shown("MainMenu")) << "then home";
    EXPECT_FALSE(Shown("Hangar/Page/UpgradePage"));
  }
}

}  // namespace

namespace {

// The level carousel under a finger: a drag moves the row, nothing glides while the finger is
// down, and once it is lifted the largest button comes to the middle; a tap there starts it.
TEST_F(MenuFlow, TheCarouselFollowsTheFingerAndSnapsALevelToTheMiddle) {
  ReturningPlayer(0);
  store().SetInt("w1", 9);  // all nine levels of Germany open
  OpenMenu();
  TapAndWait("MainMenu/FlyButton");
  TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use");
  TapAndWait("Phases/Pages/Countries/Grid/0/0", 1.5);
  const std::string row = "Phases/Pages/Levels/Viewport/Row/";
  EXPECT_NEAR(world.Find(row + "9")->GetTransform().Position().x, 0, 0.5f) << "the newest level first";

  const Vec2 start{900, 350};
  finger.Press(start);
  for (int i = 1; i <= 30; ++i) finger.MoveTo(start + Vec2{20.0f * float(i), 0});  // 600 px to the right
  const float held = world.Find(row + "9")->GetTransform().Position().x;
  EXPECT_GT(held, 300) << "the row follows the finger";
  Seconds(1);
  EXPECT_EQ(world.Find(row + "9")->GetTransform().Position().x, held) << "no glide while the finger is down";
  finger.Lift();
  Seconds(2);
  int centred = 0;
  for (int n = 1; n <= 9; ++n)
    if (std::abs(world.Find(row + std::to_string(n))->GetTransform().Position().x) < 0.5f) centred = n;
  ASSERT_GE(centred, 6) << "a level left of the ninth";
  ASSERT_LE(centred, 8);
  EXPECT_NEAR(world.Find(row + std::to_string(centred))->GetTransform().LocalScale().x, 1, 1e-4f);
  TapAndWait(row + std::to_string(centred), 1.0);
  EXPECT_EQ(world.Scenes().Active().name, "GameplayEurope");
  EXPECT_EQ(store().GetInt("Selected_LevelB"), centred);
}

}  // namespace
