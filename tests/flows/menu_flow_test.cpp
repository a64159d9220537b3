// The menu as players use it, through taps, drags and the back key only.
#include <gtest/gtest.h>

#include "menus/exit_pop_up.h"
#include "progress/select_country_manager.h"
#include "progress/start_country_manger.h"
#include "support/menu_scene.h"

using namespace platform;
using namespace testing_support;

namespace {

class MenuFlow : public MenuSceneTest {};

// A returning player with 10000 coins buys the tourer (3500), flies it in Italy, which they open
// for 5000, and starts its first level.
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
  EXPECT_EQ(world.Find("Hangar/Page/BuyDialog/Panel/Price/Amount")->GetComponent<Text>()->text, "3500");
  TapAndWait("Hangar/Page/BuyDialog/Panel/Yes");
  EXPECT_FALSE(Shown("Hangar/Page/BuyDialog"));
  EXPECT_EQ(store().GetInt("currency"), 6500);
  EXPECT_EQ(store().GetString("p2"), "true");
  EXPECT_EQ(world.Find("Hangar/Page/UpgradePage/CoinBox/Amount")->GetComponent<Text>()->text, "6500");
  ASSERT_TRUE(Shown("Hangar/Page/UpgradePage/Details/3/Owned"));

  TapAndWait("Hangar/Page/UpgradePage/Details/3/Owned/Use");
  EXPECT_EQ(store().GetInt("Selected_FlightC"), 3);
  ASSERT_TRUE(Shown("Phases/Pages/Countries"));
  EXPECT_TRUE(Shown("Phases/Pages/Countries/Grid/3/3/Lock")) << "Italy is locked";
  TapAndWait("Phases/Pages/Countries/Grid/3/3");
  ASSERT_TRUE(Shown("Phases/Pages/BuyDialog"));
  TapAndWait("Phases/Pages/BuyDialog/Panel/Yes");
  EXPECT_EQ(store().GetInt("currency"), 1500);
  EXPECT_EQ(store().GetInt("Italy"), 1);
  ASSERT_TRUE(Shown("Phases/Pages/Levels"));
  EXPECT_FALSE(Shown("Phases/Pages/Countries"));

  TapAndWait("Phases/Pages/Levels/Viewport/Row/1", 0.1);
  Seconds(1.5);
  EXPECT_EQ(world.Scenes().Active().name, "GameplayEurope");
  EXPECT_EQ(store().GetInt("Selected_LevelB"), 1);
  EXPECT_EQ(store().GetInt("Selected_ThemeA"), 1);
  EXPECT_EQ(store().GetInt("Selected_FlightC"), 3);
  EXPECT_EQ(game::SelectCountryManager::CountryIndex, 3);
  EXPECT_EQ(game::StartCountryManger::StoredIndex, 3);
}

}  // namespace
