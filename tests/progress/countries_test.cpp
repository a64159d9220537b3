// Countries and levels: the country page's locks and purchase, the level buttons' locks by the
// country's level counter, the level reward, and the start-country chooser.
#include <gtest/gtest.h>

#include "menus/menu_manager.h"
#include "menus/phase_tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "progress/coin_manager.h"
#include "progress/level_details.h"
#include "progress/select_country_manager.h"
#include "progress/show_level_price.h"
#include "progress/start_country_manger.h"
#include "progress/upgrade_tween.h"
#include "support/menu_scene.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

// Object paths as world.Find takes them, from a root object down through its children.
const std::string kCountries = "Phases/Pages/Countries";
const std::string kLevels = "Phases/Pages/Levels";

class Countries : public MenuSceneTest {
 protected:
  // Call it after the saved state is set up. The ASSERT ends just this helper, so a test carries
  // on even if the page did not open.
  void OpenCountries() {
    OpenMenu();
    TapAndWait("MainMenu/FlyButton");
    TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use");
    ASSERT_TRUE(Shown(kCountries));
  }
  // Slots count from 0 and the number appears twice because the flag sits in a grid cell of the
  // same name: slot 4 is Grid/4/4.
  static std::string Flag(int slot) { return kCountries + "/Grid/" + std::to_string(slot) + "/" + std::to_string(slot); }
  std::string Level(int n) const { return kLevels + "/Viewport/Row/" + std::to_string(n); }
  // Open means three things at once: the button reacts, no lock is shown and the label bears the
  // number. A single missing sign makes this false, so EXPECT_FALSE does not prove that all three
  // have changed. The level must exist, 1 to 9, since the found object is used unchecked.
  bool LevelOpen(int n) {
    const GameObject* button = world.Find(Level(n));
    return button->GetComponent<Button>()->interactable && !Shown(Level(n) + "/Lock") &&
           LabelText(Level(n) + "/Label") == std::to_string(n);
  }
};

// The price and one coin less, to catch a comparison that is off by one. Neither round may change
// the balance, because the offer is declined and the other dialog merely confirmed.
TEST_F(Countries, ACountryIsOfferedForExactly5000CoinsAndNotFor4999) {
  for (const int coins : {5000, 4999}) {
    SCOPED_TRACE(coins);
    ReturningPlayer(coins);
    OpenCountries();
    TapAndWait(Flag(4));  // Spain, locked
    EXPECT_EQ(Shown("Phases/Pages/BuyDialog"), coins == 5000);
    EXPECT_EQ(Shown("Phases/Pages/ShortDialog"), coins == 4999);
    if (coins == 5000) {
      EXPECT_EQ(LabelText("Phases/Pages/BuyDialog/Panel/Price/Amount"), "5000");
      TapAndWait("Phases/Pages/BuyDialog/Panel/No");
      EXPECT_EQ(store().GetInt("Spain"), 0) << "declined";
    } else {
      TapAndWait("Phases/Pages/ShortDialog/Panel/Ok");
    }
    EXPECT_FALSE(Shown("Phases/Pages/BuyDialog"));
    EXPECT_FALSE(Shown("Phases/Pages/ShortDialog"));
    EXPECT_EQ(CoinManager::coins(world), coins);
    EXPECT_TRUE(Shown(kCountries));
  }
}

TEST_F(Countries, TheFirstCountryIsNeverLockedAndOpenFlagsShowNoLock) {
  ReturningPlayer(0);
  OpenMenu();
  // Both flags are written after the menu has opened, so the country page has to pick them up
  // later than that. Germany is slot 0 and Poland slot 7, the two slots expected without a lock.
  store().SetInt("Germany", 0);  // whatever its flag says
  store().SetInt("Poland", 1);
  TapAndWait("MainMenu/FlyButton");
  TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use");
  for (int slot = 0; slot < 10; ++slot)
    EXPECT_EQ(Shown(Flag(slot) + "/Lock"), slot != 0 && slot != 7) << slot;
  TapAndWait(Flag(0));
  EXPECT_TRUE(Shown(kLevels)) << "the first country opens";
  EXPECT_EQ(store().GetInt("Training"), 5);
  EXPECT_EQ(SelectCountryManager::CountryIndex, 0);
  EXPECT_EQ(SelectCountryManager::LevelsIncountry, "9 levels");
}

// Buying a country of a slot the first run left without a level counter (Greece is slot 6) must
// still give the player something to fly: its first level opens when it is entered.
TEST_F(Countries, ABoughtCountryOfALaterSlotOpensItsFirstLevel) {
  // Exactly the price, so the balance must end at 0.
  ReturningPlayer(5000);
  OpenCountries();
  // Without this the counter of 1 found below could have been there before the purchase.
  EXPECT_FALSE(store().HasKey("w7"));
  TapAndWait(Flag(6));
  TapAndWait("Phases/Pages/BuyDialog/Panel/Yes", 1.0);
  EXPECT_EQ(store().GetInt("Greece"), 1);
  EXPECT_EQ(CoinManager::coins(world), 0);
  EXPECT_EQ(StartCountryManger::StoredIndex, 6);
  EXPECT_EQ(SelectCountryManager::CountryIndex, 6);
  // The key counts from 1 while slots count from 0, so slot 6 keeps its counter in w7. A counter
  // of 1 opens level 1 and leaves level 2 locked.
  EXPECT_EQ(store().GetInt("w7"), 1);
  EXPECT_TRUE(LevelOpen(1));
  EXPECT_FALSE(LevelOpen(2));
  EXPECT_FALSE(Shown(Flag(6) + "/Lock"));
}

// Slot 9 plus one gives a key with two digits, w10, which must not be mixed up with the first
// country's w1.
TEST_F(Countries, TheTenthCountryKeepsItsLevelsUnderW10) {
  ReturningPlayer(0);
  store().SetInt("Sweden", 1);
  store().SetInt("w10", 3);
  OpenCountries();
  TapAndWait(Flag(9), 1.0);
  EXPECT_EQ(StartCountryManger::StoredIndex, 9);
  EXPECT_TRUE(LevelOpen(3));
  EXPECT_FALSE(LevelOpen(4));
}

// A level is open exactly when the country's counter has reached its number; a counter of 0 (a
// slot never opened) locks every level, the first included.
TEST_F(Countries, LevelButtonsLockAboveTheCountrysCounter) {
  ReturningPlayer(0);
  OpenMenu();
  // 0 has to come first: it is tested by leaving w8 unwritten, and later rounds leave their value
  // in the store. 10 lies past the nine buttons and must simply open them all.
  for (const int counter : {0, 1, 5, 9, 10}) {
    SCOPED_TRACE(counter);
    // Slot 7 belongs to counter w8. Setting the index chooses the country without tapping a flag.
    StartCountryManger::StoredIndex = 7;
    if (counter > 0) store().SetInt("w8", counter);
    Phase_Tween::myScript->OpenLevels();  // the way a won level of that country comes back
    Seconds(0.6);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(LevelOpen(n), n <= counter) << "level " << n;
    // Leaves the page so that the next round opens it anew with its own counter.
    Phase_Tween::myScript->Phase_Out();
  }
}

TEST_F(Countries, ALevelButtonStartsItsLevelThroughTheLoadingScene) {
  ReturningPlayer(0);
  // The counter must reach 4, or the button tapped below would be locked.
  store().SetInt("w1", 4);
  OpenCountries();
  TapAndWait(Flag(0), 1.0);
  TapAndWait(Level(4), 1.0);
  EXPECT_EQ(world.Scenes().Active().name, "GameplayEurope");
  EXPECT_EQ(store().GetInt("Selected_LevelB"), 4);
  // Levels started from a country's page are kind 1; the next test stores kinds 2 and 3 under the
  // same key.
  EXPECT_EQ(store().GetInt("Selected_ThemeA"), 1);
}

// Unlike a country's level button, these calls stay in the menu scene and show the plane page.
// Both rounds use level 6, so the kind is what must change in the store from one to the other.
TEST_F(Countries, TheOtherKindsOfLevelAreStoredAndFlownFromThePlanePage) {
  ReturningPlayer(0);
  OpenCountries();
  for (const int kind : {2, 3}) {
    if (kind == 2) MenuManager::myScript->Load_Theme2Lvl(6);
    else MenuManager::myScript->Load_Theme3Lvl(6);
    Seconds(0.2);
    EXPECT_EQ(store().GetInt("Selected_LevelB"), 6);
    EXPECT_EQ(store().GetInt("Selected_ThemeA"), kind);
    EXPECT_TRUE(Shown("Hangar/Page/UpgradePage"));
    EXPECT_EQ(world.Scenes().Active().name, "Menu");
  }
}

TEST_F(Countries, ThePagesCornerButtonsAreBackOnEveryVisit) {
  ReturningPlayer(0);
  OpenCountries();
  // The resting place is measured on the first visit, as the reference for the second. It has to
  // be read before going back, since leaving moves the button.
  const float home = world.Find(kCountries + "/Back")->GetTransform().LocalPosition().x;
  finger.Back();  // to the plane page: the pages slide their corners away
  Seconds(0.7);
  TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use");
  EXPECT_NEAR(world.Find(kCountries + "/Back")->GetTransform().LocalPosition().x, home, 0.01f);
  EXPECT_NEAR(world.Find("Phases/Pages/CoinBox")->GetTransform().LocalPosition().x, -24, 0.01f);
  TapAndWait(kCountries + "/Back");
  EXPECT_TRUE(Shown("Hangar/Page/UpgradePage")) << "and they work";
}

TEST_F(Countries, ContinueTrainOtherThanOneOnlyEndsTheTraining) {
  ReturningPlayer(0);
  // Both start values differ from what a wrong result would show: Training must move from 3 to 5,
  // while the stored country must stay 4.
  store().SetInt("Training", 3);
  StartCountryManger::StoredIndex = 4;
  OpenMenu();
  Phase_Tween::myScript->ContinueTrain(2);
  EXPECT_EQ(store().GetInt("Training"), 5);
  EXPECT_EQ(StartCountryManger::StoredIndex, 4);
}

class LevelReward : public GameWorldTest {};

// With a counter of 5, level 3 is a replay and shows 500, while levels 5 and 6 show 1000. The last
// case shows its 500 but pays nothing because add is false.
TEST_F(LevelReward, AReplayPays500TheNewestLevel1000AndOnlyWhenAdding) {
  struct Case {
    int counter, level;
    bool add;
    int shown, paid;
  };
  const Case cases[] = {{5, 3, true, 500, 500}, {5, 5, true, 1000, 1000}, {5, 6, true, 1000, 1000}, {5, 3, false, 500, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.counter) + " " + std::to_string(c.level));
    world.Get<Settings>()->SetInt("w3", c.counter);
    world.Get<Settings>()->SetInt("Selected_LevelB", c.level);
    SelectCountryManager::CountryIndex = 2;
    // Coins pile up from case to case, so the payment is measured as a difference.
    const int before = CoinManager::coins(world);
    GameObject& level = world.CreateObject("Level");
    // This component has to run its first frame while the counter still has its old value. For
    // counter 5 and level 5 the counter is 6 by the time the reward is shown; judged by that, 5
    // would be below 6 and pay 500 as a replay instead of 1000.
    level.AddComponent<SetDefault>();
    Frames(1);
    world.Get<Settings>()->SetInt("w3", c.counter + 1);  // the completion raises the counter
    GameObject& page = world.CreateObject("Reward");
    page.AddComponent<Text>();
    // The flag is set before the frame in which the reward is shown and paid.
    page.AddComponent<ShowLevelPrice>().add = c.add;
    Frames(1);
    EXPECT_EQ(page.GetComponent<Text>()->text, std::to_string(c.shown));
    EXPECT_EQ(CoinManager::coins(world) - before, c.paid);
  }
}

class StartCountry : public GameWorldTest {};

TEST_F(StartCountry, ChoosingACountryGreensItAndWakesTheContinueButton) {
  GameObject& root = world.CreateObject("Chooser");
  auto& chooser = root.AddComponent<StartCountryManger>();
  // Builds a card with an image, a name and a button that has its own label. The chooser is handed
  // just the button, so the card to be tinted is the button's parent.
  auto make = [&](const std::string& slot, const std::string& name) {
    GameObject& card = world.CreateObject(slot, &root.GetTransform());
    card.AddComponent<Image>();
    GameObject& label = world.CreateObject("Name", &card.GetTransform());
    label.AddComponent<Text>().text = name;
    GameObject& button = world.CreateObject("Button", &card.GetTransform());
    button.AddComponent<Button>();
    world.CreateObject("Label", &button.GetTransform()).AddComponent<Text>();
    chooser.SelectButtons.emplace_back(&button);
    return &button;
  };
  GameObject* germany = make("0", "Germany");
  GameObject* france = make("1", "France");
  GameObject& go = world.CreateObject("Continue", &root.GetTransform());
  go.AddComponent<Button>();
  world.CreateObject("Label", &go.GetTransform()).AddComponent<Text>();
  chooser.ContinuE_btn = &go;
  // References and cards must be complete before this first frame, in which the chooser disables
  // the continue button and greys its label.
  Frames(1);
  EXPECT_FALSE(go.GetComponent<Button>()->interactable);
  EXPECT_EQ(go.GetTransform().Child(0)->GetGameObject().GetComponent<Text>()->color, (Color{0.5f, 0.5f, 0.5f, 0.8f}));

  chooser.SelectCountry(france);
  EXPECT_TRUE(go.GetComponent<Button>()->interactable);
  // The chosen card's own button goes dead while the other stays live, so the player can still
  // change the choice.
  EXPECT_FALSE(france->GetComponent<Button>()->interactable);
  EXPECT_TRUE(germany->GetComponent<Button>()->interactable);
  EXPECT_EQ(france->GetTransform().Parent()->GetGameObject().GetComponent<Image>()->color, (Color{0, 1, 0, 0.8f}));
  EXPECT_EQ(germany->GetTransform().Parent()->GetGameObject().GetComponent<Image>()->color, (Color{1, 1, 1, 0.8f}));
  // France was added second, so its index is 1. Its name can come only from the card's Name label,
  // as no other object here carries it.
  EXPECT_EQ(StartCountryManger::StoredIndex, 1);
  EXPECT_EQ(StartCountryManger::DefaultCountry, "France");
}

}  // namespace
