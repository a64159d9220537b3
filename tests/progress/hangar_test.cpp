// The plane page as a player uses it: the arrows through the fifteen aeroplanes, the stored
// aeroplane, buying at the price, the free aeroplane, and the training states.
#include <gtest/gtest.h>

#include "platform/sound/audio_service.h"
#include "platform/sound/null_audio_backend.h"
#include "platform/ui/image.h"
#include "progress/upgrade_control.h"
#include "progress/upgrade_tween.h"
#include "support/menu_scene.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

// Prefix for the paths of the arrows and the detail panels; the dialogs hang beside it under
// Hangar/Page, so their paths are written out in the tests.
const std::string kPage = "Hangar/Page/UpgradePage";

// Drives the page by finger taps and reads the result back from the live scripts, the scene
// objects and the store, so a test sees what the player would see.
class Hangar : public MenuSceneTest {
 protected:
  // A failed ASSERT_TRUE only leaves this helper: the test body still runs on with the failure
  // recorded. Not for a player in training, for whom the page stays hidden.
  void OpenHangar() {
    OpenMenu();
    TapAndWait("MainMenu/FlyButton");
    ASSERT_TRUE(Shown(kPage));
  }
  // Reads through the script's static pointer, so the menu has to be open before the first call.
  int PlaneCount() const { return Upgrade_Tween::myScript->PlaneCount; }
  float ArrowAlpha(const char* arrow) { return world.Find(kPage + "/" + arrow + "/Arrow")->GetComponent<Image>()->color.a; }
  // Waits just 0.1 s after each tap, which is enough for the plane number to change; tests that
  // compare the camera's position wait 0.6 s more for it to arrive.
  void Next(int presses) {
    for (int i = 0; i < presses; ++i) TapAndWait(kPage + "/NextArrow/Arrow", 0.1);
  }
  std::string Details(int plane) const { return kPage + "/Details/" + std::to_string(plane); }
  // The cast is unchecked and relies on the test world running on the null backend. The count is a
  // running total, so compare two readings.
  size_t Plays() { return static_cast<NullAudioBackend&>(world.Get<AudioService>()->Backend()).PlayCount(); }
  Vec3 CameraAt() { return world.Find("Hangar/CameraUpgrade")->GetTransform().Position(); }
  Vec3 MarkOf(int plane) { return world.Find("Hangar/Spots/" + std::to_string(plane) + "/Mark")->GetTransform().Position(); }
};

TEST_F(Hangar, TheArrowsStepThroughTheFifteenAeroplanesAndDimAtTheEnds) {
  ReturningPlayer(0);
  OpenHangar();
  EXPECT_EQ(PlaneCount(), 1);
  EXPECT_FLOAT_EQ(ArrowAlpha("PrevArrow"), 0.2f);
  EXPECT_FLOAT_EQ(ArrowAlpha("NextArrow"), 1);
  // Nine steps from aeroplane 1 lead to 10; the five below then reach 15, the last.
  Next(9);
  Seconds(0.6);
  EXPECT_EQ(PlaneCount(), 10);
  EXPECT_TRUE(Shown(Details(10)));
  EXPECT_FALSE(Shown(Details(9)));
  EXPECT_NEAR(glm::distance(CameraAt(), MarkOf(10)), 0, 0.01f);
  EXPECT_FLOAT_EQ(ArrowAlpha("PrevArrow"), 1);
  Next(5);
  EXPECT_EQ(PlaneCount(), 15);
  EXPECT_FLOAT_EQ(ArrowAlpha("NextArrow"), 0.2f);
  Next(3);
  EXPECT_EQ(PlaneCount(), 15) << "no further";
  Seconds(0.6);
  EXPECT_NEAR(glm::distance(CameraAt(), MarkOf(15)), 0, 0.01f);
  for (int plane = 1; plane < 15; ++plane) EXPECT_FALSE(Shown(Details(plane))) << plane;

  // Fourteen presses lead from 15 back to 1; the two extra ones check that the lower end holds as
  // well.
  for (int i = 0; i < 16; ++i) TapAndWait(kPage + "/PrevArrow/Arrow", 0.1);
  EXPECT_EQ(PlaneCount(), 1);
  EXPECT_TRUE(Shown(Details(1)));
  EXPECT_FLOAT_EQ(ArrowAlpha("PrevArrow"), 0.2f);
}

TEST_F(Hangar, ThePageOpensOnTheStoredAeroplaneSteppingThroughTheOnesBefore) {
  ReturningPlayer(0);
  store().SetInt("Selected_FlightC", 7);
  OpenMenu();
  // A bare tap, without the wait of TapAndWait, because the frames from here on are counted.
  ASSERT_TRUE(finger.Tap("MainMenu/FlyButton"));
  EXPECT_EQ(PlaneCount(), 1);
  // Read after the tap, so a sound made by the tap itself stays out of the difference.
  const size_t before = Plays();
  Frames(5);  // 0.083 s after the page was shown
  EXPECT_EQ(PlaneCount(), 1);
  // All six steps fall within these two frames, the sixth and seventh after the page was shown;
  // the camera takes longer and is checked at the end.
  Frames(2);
  EXPECT_EQ(PlaneCount(), 7);
  EXPECT_EQ(Plays() - before, 6u) << "one button sound for each step, 2 … 7";
  EXPECT_TRUE(Shown(Details(7)));
  for (int plane = 1; plane < 7; ++plane) EXPECT_FALSE(Shown(Details(plane))) << plane;
  Seconds(0.6);
  EXPECT_NEAR(glm::distance(CameraAt(), MarkOf(7)), 0, 0.01f);
}

// Aeroplane 3 costs 3500, so the two purses lie on either side of the comparison. Its key is p2:
// the stored keys run one behind the aeroplane numbers.
TEST_F(Hangar, AnAeroplaneIsOfferedWithCoinsEqualToItsPriceAndNotWithOneLess) {
  for (const int coins : {3500, 3499}) {
    SCOPED_TRACE(coins);
    ReturningPlayer(coins);
    OpenHangar();
    Next(2);
    TapAndWait(Details(3) + "/Buy/BuyButton");
    EXPECT_EQ(Shown("Hangar/Page/BuyDialog"), coins == 3500);
    EXPECT_EQ(Shown("Hangar/Page/ShortDialog"), coins == 3499);
    finger.Back();  // the back key closes the dialog and nothing is bought
    EXPECT_FALSE(Shown("Hangar/Page/BuyDialog"));
    EXPECT_FALSE(Shown("Hangar/Page/ShortDialog"));
    EXPECT_TRUE(Shown(kPage)) << "only the dialog closed";
    EXPECT_EQ(store().GetString("p2"), "false");
    EXPECT_EQ(store().GetInt("currency"), coins);
  }
}

// Aeroplane n is stored under p(n-1), so 15 belongs to p14. The purse equals the price and must
// end at exactly 0.
TEST_F(Hangar, TheLastAeroplaneIsBoughtUnderP14AndNoKeyP15IsEverMade) {
  ReturningPlayer(60000);
  OpenHangar();
  Next(14);
  TapAndWait(Details(15) + "/Buy/BuyButton");
  TapAndWait("Hangar/Page/BuyDialog/Panel/Yes");
  EXPECT_EQ(store().GetString("p14"), "true");
  EXPECT_FALSE(store().HasKey("p15"));
  EXPECT_EQ(store().GetInt("currency"), 0);
  EXPECT_TRUE(Shown(Details(15) + "/Owned"));
  for (int k = 1; k < 14; ++k) EXPECT_EQ(store().GetString("p" + std::to_string(k)), "false") << k;
}

TEST_F(Hangar, TheFreeUnlockOpensAeroplaneTwoOnlyASecondLater) {
  ReturningPlayer(0);
  OpenHangar();
  Next(1);
  // The waits bracket the delay: at 0.5 s the key must still be false, at 1.1 s it must be true.
  TapAndWait(Details(2) + "/Buy/FreeButton", 0.5);
  EXPECT_EQ(store().GetString("p1"), "false") << "not yet";
  Seconds(0.6);
  EXPECT_EQ(store().GetString("p1"), "true");
  for (int k = 2; k <= 14; ++k) EXPECT_EQ(store().GetString("p" + std::to_string(k)), "false") << k;
  EXPECT_TRUE(Shown(Details(2) + "/Owned"));
  EXPECT_FALSE(Shown(Details(2) + "/Buy"));
  UpgradeControl::myScript->unlockNow();  // again: still only aeroplane 2
  for (int k = 2; k <= 14; ++k) EXPECT_EQ(store().GetString("p" + std::to_string(k)), "false") << k;
  EXPECT_EQ(store().GetInt("currency"), 0);
}

TEST_F(Hangar, InTrainingThePlanePageIsNeverShownOpeningItFliesTheTrainingCourse) {
  std::vector<std::string> arrived;
  world.Scenes().Subscribe([&](const SceneInfo& scene) { arrived.push_back(scene.name); });
  // The fresh install has to come first: opening the menu writes the Training key into the store,
  // so a later pass could no longer find it missing.
  for (const int training : {-1, 1, 2}) {  // -1: a fresh install, no key yet
    SCOPED_TRACE(training);
    if (training >= 0) {
      ReturningPlayer(0);
      store().SetInt("Training", training);
    }
    OpenMenu();
    EXPECT_GE(store().GetInt("Training"), 1) << "the main menu starts the course";
    // Drops the scenes that opening the menu brought, leaving just those the tap causes; the
    // comparison below then also fixes their order and rules out a third.
    arrived.clear();
    ASSERT_TRUE(finger.Tap("MainMenu/FlyButton"));
    EXPECT_FALSE(Shown(kPage));
    Seconds(0.5);
    EXPECT_EQ(arrived, (std::vector<std::string>{"Loading", "GameplayEurope"}));
  }
}

TEST_F(Hangar, ABadPriceLabelIsReportedAndOffersNothing) {
  // More than enough coins, so a refusal can only come from the label.
  ReturningPlayer(100000);
  OpenHangar();
  Transform* price = world.Find("Hangar")->GetTransform().Find("Page/UpgradePage/Details/4/Buy/BuyButton/Price");
  ASSERT_TRUE(price);  // on a hidden panel
  price->GetGameObject().GetComponent<Text>()->SetText("5,000");
  // The argument counts from 0, so 3 means the panel Details/4, whose label has just been given a
  // comma.
  UpgradeControl::myScript->CheckForPurchase(3);
  EXPECT_FALSE(Shown("Hangar/Page/BuyDialog"));
  EXPECT_TRUE(world.GetLog().Contains(
      "UpgradeControl: the price label of Hangar/Page/UpgradePage/Details/4 (child 2, its child 0, its child 0) must "
      "hold the price as a plain whole number"));
  // With 0 standing for the first aeroplane, 14 is the last valid argument and 15 lies just past
  // the end.
  UpgradeControl::myScript->CheckForPurchase(15);
  EXPECT_TRUE(world.GetLog().Contains("UpgradeControl.CheckForPurchase(15): no aeroplane to buy there"));
}

}  // namespace
