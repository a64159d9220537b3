// The menu scene's start-up and its pages: quality, first-run settings, the first main menu's
// delay, the store and its pop-up, the packs page's way back, the options.
#include <gtest/gtest.h>

#include "menus/exit_pop_up.h"
#include "menus/menu_manager.h"
#include "menus/menu_tween.h"
#include "menus/motion_effects.h"
#include "menus/opt_tween.h"
#include "menus/packs_tween.h"
#include "menus/phase_tween.h"
#include "menus/store_pop_up_tween.h"
#include "menus/store_tween.h"
#include "platform/os/os.h"
#include "progress/upgrade_tween.h"
#include "support/menu_scene.h"
#include "support/temp_content.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

using State = MenuManager::MenuState;

class MenuPages : public MenuSceneTest {
 protected:
  // These helpers use the result of Find without checking it, so the path must name an object that
  // exists at that moment.
  float X(const std::string& path) { return world.Find(path)->GetTransform().LocalPosition().x; }
  Vec3 Scale(const std::string& path) { return world.Find(path)->GetTransform().LocalScale(); }
  State Page() { return MenuManager::myScript->GameState; }
};

TEST_F(MenuPages, TheQualityLevelFollowsTheDevicesMemory) {
  // The cases sit on both sides of each limit: up to 1900 MB gives level 0, 1901 to 2500 MB gives
  // level 1, and anything from 2501 MB gives level 2.
  const std::pair<int, int> cases[] = {{1024, 0}, {1900, 0}, {1901, 1}, {2500, 1}, {2501, 2}, {8000, 2}};
  for (const auto& [megabytes, quality] : cases) {
    TempContent files;
    // The file follows the layout of Linux's meminfo, which counts in kB, hence the factor of
    // 1024: 1901 MB is written as 1946624 kB.
    files.Write("meminfo", "MemTotal:       " + std::to_string(megabytes * 1024) + " kB\nMemFree: 1 kB\n");
    OsOptions os;
    os.memInfoFile = files.Root() / "meminfo";
    world.AddService<Os>(world, std::move(os));  // this device
    // The application state is cleared in each round, so a quality level or sleep setting left by
    // the previous case cannot satisfy this one.
    world.App() = AppState{};
    world.CreateObject("Menu").AddComponent<MenuManager>();
    Frames(1);
    EXPECT_EQ(world.App().qualityLevel, quality) << megabytes << " MB";
    EXPECT_TRUE(world.App().screenNeverSleeps);
  }
}

TEST_F(MenuPages, AFreshInstallGetsItsFirstRunSettingsOnceAndKeepsLaterChoices) {
  OpenMenu();
  for (const char* counter : {"w1", "w2", "w3", "w4", "w5", "w6"}) EXPECT_EQ(store().GetInt(counter), 1) << counter;
  // Only the first six counters are written on a first run; the last three must stay absent, not
  // merely be zero.
  for (const char* counter : {"w7", "w8", "w9"}) EXPECT_FALSE(store().HasKey(counter)) << counter;
  EXPECT_EQ(store().GetInt("Germany"), 1);
  // HasKey is asked as well as the value, because reading 0 does not by itself show that a 0 was
  // stored.
  EXPECT_TRUE(store().HasKey("France") && store().HasKey("Uk"));
  EXPECT_EQ(store().GetInt("France"), 0);
  EXPECT_EQ(store().GetInt("Uk"), 0);
  for (const char* country : {"Italy", "Spain", "Switzerland", "Greece", "Poland", "Netherlands", "Sweden"})
    EXPECT_FALSE(store().HasKey(country)) << country;
  EXPECT_EQ(store().GetInt("Training"), 1);
  EXPECT_EQ(store().GetString("Sounds"), "true");
  for (const char* key : {"Selected_ControlsA", "Selected_LevelB", "Selected_ThemeA", "Selected_FlightC", "Total_Starts"})
    EXPECT_EQ(store().GetInt(key), 1) << key;
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(store().GetString("p" + std::to_string(k)), "false") << k;
  EXPECT_FALSE(store().HasKey("p15"));

  // Three stored values are changed before the menu opens again. The first two stand for a
  // player's progress and must survive; Germany's 0 must be overwritten with 1, since that key is
  // written on each opening and not just when absent.
  store().SetInt("Selected_FlightC", 7);
  store().SetInt("w2", 5);
  store().SetInt("Germany", 0);
  OpenMenu();
  EXPECT_EQ(store().GetInt("Selected_FlightC"), 7) << "set only while absent";
  EXPECT_EQ(store().GetInt("w2"), 5);
  EXPECT_EQ(store().GetInt("Germany"), 1) << "the first country opens on every main menu";
}

TEST_F(MenuPages, TheFirstMainMenuWaitsATenthOfASecondLaterOnesSlideInAtOnce) {
  ReturningPlayer(0);
  // Opened with no settling time, so the 0.09 s that follows still falls inside the tenth of a
  // second of waiting. After another 0.75 s, 0.84 s in all, both the wait and the slide must be
  // over.
  OpenMenu(0);
  Seconds(0.09);
  EXPECT_EQ(X("MainMenu/Title"), -1500) << "still waiting";
  Seconds(0.75);
  EXPECT_NEAR(X("MainMenu/Title"), -576, 0.01);
  EXPECT_NEAR(X("MainMenu/FlyButton"), -138, 0.01);
  EXPECT_NEAR(world.Find("MainMenu/Bottom")->GetTransform().LocalPosition().y, 0, 0.01);
  EXPECT_NEAR(X("MainMenu/CoinBox"), -56, 0.01);
  EXPECT_NEAR(world.Find("MainMenu/Subtitle")->GetComponent<Text>()->color.a, 1, 0.01);

  TapAndWait("MainMenu/FlyButton");
  // These are the parked places off the page, compared exactly because the slide out has ended.
  // The next step relies on -1500 as the title's starting point.
  EXPECT_EQ(X("MainMenu/Title"), -1500);
  EXPECT_EQ(X("MainMenu/FlyButton"), 300);
  EXPECT_EQ(Page(), State::Flights);
  finger.Back();  // home: the main menu comes in again
  // Two frames are enough to see the title leave -1500; its arrival is not awaited here.
  Frames(2);
  EXPECT_GT(X("MainMenu/Title"), -1500) << "no wait the second time";
  EXPECT_EQ(Page(), State::Menu);
}

TEST_F(MenuPages, TheStoreCoversItsPageWithOnePanelPulsingAndGivesItBack) {
  ReturningPlayer(0);
  OpenMenu();
  TapAndWait("MainMenu/Bottom/Store");
  EXPECT_FALSE(Shown("MainMenu")) << "the page under the store is hidden";
  EXPECT_TRUE(Shown("Store/Content"));
  EXPECT_EQ(Page(), State::Store);
  const Store_Tween& store = *Store_Tween::myScript;
  // The range is asserted before the number is used, as it indexes the five panels below. Exactly
  // the panel with that index may be enabled.
  ASSERT_GE(store.RandomANum, 0);
  ASSERT_LT(store.RandomANum, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(store.Panels[size_t(i)]->Enabled(), i == store.RandomANum) << i;

  // Tap is used without a wait so that the moment right after it can be seen: the pulsing panel
  // stops at once while the content stays for 0.2 s. The 0.25 s wait then passes that limit.
  ASSERT_TRUE(finger.Tap("Store/Content/Back"));
  EXPECT_TRUE(Shown("Store/Content")) << "for 0.2 s";
  EXPECT_FALSE(store.Panels[size_t(store.RandomANum)]->Enabled());
  Seconds(0.25);
  EXPECT_FALSE(Shown("Store/Content"));
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_EQ(Page(), State::Menu) << "the main menu is the page on screen again";
}

TEST_F(MenuPages, TheStorePopUpScalesItsFirstPartTo07AndTheOthersTo1) {
  ReturningPlayer(0);
  OpenMenu();
  TapAndWait("MainMenu/FlyButton");
  TapAndWait("Hangar/Page/UpgradePage/MoreCoins");
  // Only x and y are scaled. The z scale stays 1 both open and closed, so the closed state is (0,
  // 0, 1) and not zero throughout.
  EXPECT_EQ(Scale("Hangar/Page/StorePopUp/Panel"), Vec3(0.7f, 0.7f, 1));
  EXPECT_EQ(Scale("Hangar/Page/StorePopUp/Shade"), Vec3(1, 1, 1));
  EXPECT_EQ(Scale("Hangar/Page/StorePopUp/Close"), Vec3(1, 1, 1));
  EXPECT_EQ(Page(), State::StorePopUp);
  TapAndWait("Hangar/Page/StorePopUp/Panel/Ok", 0.3);
  EXPECT_EQ(Scale("Hangar/Page/StorePopUp/Panel"), Vec3(0, 0, 1));
  EXPECT_EQ(Scale("Hangar/Page/StorePopUp/Shade"), Vec3(0, 0, 1));
  // Closing the pop-up also puts the page state back to the hangar's, from which it was opened.
  EXPECT_EQ(Page(), State::Flights);
  EXPECT_TRUE(Shown("Hangar/Page/UpgradePage")) << "PopUp_Out(false) stays on the plane page";

  // The second round calls the tween directly, since the argument true is what is being tried. It
  // starts from the plane page left open above, and afterwards the menu's background camera is the
  // active one again.
  StorePopUP_Tween::myScript->PopUp_In();
  Seconds(0.6);
  StorePopUP_Tween::myScript->PopUp_Out(true);
  Seconds(0.3);
  EXPECT_FALSE(Shown("Hangar/Page/UpgradePage")) << "PopUp_Out(true) leaves it";
  EXPECT_TRUE(Shown("Hangar/CameraUpgrade"));
  EXPECT_TRUE(Shown("Background/CameraStand/CameraRig/Cam3D"));
}

// The packs page records where it was opened from and returns there; from the daily bonus or the
// exit state it records nothing and returns to the page recorded before (the main menu when none).
TEST_F(MenuPages, ThePacksPageReturnsToThePageItCameFrom) {
  ReturningPlayer(0);
  OpenMenu();
  // One row of the round trip: the page state to start from, the number Packs_In must leave in
  // OutCount, and the page that Packs_Out must bring back for that number.
  struct Case {
    State from;
    int outCount;
    const char* returnsTo;  // what is on screen again after the packs page
  };
  // The order of the rows matters, because one Packs_Tween serves them all and keeps OutCount
  // between rounds. DailyBonus and Exit record nothing, so their 7 is the one StorePopUp left
  // behind; placed first, they would find 0 and lead to the main menu.
  const Case cases[] = {
      {State::Menu, 1, "main menu"},    {State::Store, 2, "store"},       {State::Options, 3, "options"},
      {State::Phase1, 4, "countries"},  {State::Phase2, 5, "countries"},  {State::Phase3, 6, "countries"},
      {State::Flights, 7, "hangar"},    {State::StorePopUp, 7, "hangar"}, {State::DailyBonus, 7, "hangar"},
      {State::Exit, 7, "hangar"},
  };
  Packs_Tween& packs = *Packs_Tween::myScript;
  EXPECT_EQ(packs.OutCount, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.from));
    // Only the state is set; the page itself is not opened. Packs_In decides from this value
    // alone, so whatever shows after Packs_Out was brought up by the return and was not already
    // there.
    MenuManager::myScript->GameState = c.from;
    packs.Packs_In();
    EXPECT_EQ(packs.OutCount, c.outCount);
    EXPECT_EQ(Page(), State::Packs);
    Seconds(0.7);
    EXPECT_NEAR(X("Packs/Panel2"), 0, 0.01);
    EXPECT_NEAR(X("Packs/Panel4"), -400, 0.01);
    EXPECT_NEAR(X("Packs/Back"), -393.9f, 0.01);
    if (c.from == State::Menu) {
      EXPECT_NEAR(X("MainMenu/FlyButton"), 300, 0.01) << "the main menu was sent away";
    }
    // The count is taken just before the call, so the checks below show that Packs_Out adds
    // exactly one line, and which one.
    const size_t said = world.GetLog().Lines().size();
    packs.Packs_Out();
    EXPECT_EQ(world.GetLog().Lines().size(), said + 1);
    EXPECT_EQ(world.GetLog().Lines().back(), "this is");
    Seconds(0.7);
    EXPECT_NEAR(X("Packs/Panel2"), 1500, 0.01);
    const std::string back = c.returnsTo;
    // Each comparison works both ways: the expected page must show and the other three must not.
    // For "main menu" all four must be hidden, and the fly button's position tells that the menu
    // came back.
    EXPECT_EQ(Shown("Store/Content"), back == "store");
    EXPECT_EQ(Shown("Options/Page"), back == "options");
    EXPECT_EQ(Shown("Phases/Pages/Countries"), back == "countries");
    EXPECT_EQ(Shown("Hangar/Page/UpgradePage"), back == "hangar");
    if (back == "main menu") {
      EXPECT_NEAR(X("MainMenu/FlyButton"), -138, 0.01);
    }
    // Put the page away again for the next case.
    if (back == "store") Store_Tween::myScript->Store_Out();
    if (back == "options") Opt_Tween::myScript->Opt_Out();
    if (back == "countries") Phase_Tween::myScript->Phase_Out();
    if (back == "hangar") Upgrade_Tween::myScript->Upgrade_Out();
    // Leaves time for the page to finish closing, since the next round fails if an earlier page
    // still shows. The store's content, for one, lingers for 0.2 s after its Back button.
    Seconds(0.5);
  }
}

TEST_F(MenuPages, ThePacksPageOpenedFromNothingRecordedGoesHomeAndPastSevenGoesNowhere) {
  ReturningPlayer(0);
  OpenMenu();
  Packs_Tween& packs = *Packs_Tween::myScript;
  // The main menu is sent away first. Otherwise the fly button would already stand at -138 and its
  // return could not be seen.
  Menu_Tween::myScript->Menu_Out();
  MenuManager::myScript->GameState = State::DailyBonus;
  packs.Packs_In();
  EXPECT_EQ(packs.OutCount, 0) << "nothing recorded";
  packs.Packs_Out();
  Seconds(0.8);
  EXPECT_NEAR(X("MainMenu/FlyButton"), -138, 0.01) << "the main menu when nothing was recorded";

  // Packs_In gives numbers from 1 to 7, and 0 means nothing recorded, so 8 has to be set by hand.
  // Packs_Out must then do nothing visible in the log, while for the recorded pages it writes one
  // line.
  packs.OutCount = 8;
  const size_t said = world.GetLog().Lines().size();
  packs.Packs_Out();
  EXPECT_EQ(world.GetLog().Lines().size(), said) << "above 7: nothing more, not even the log line";
}

TEST_F(MenuPages, TheOptionsOpenOverTheMainMenuAndCloseBackToIt) {
  ReturningPlayer(0);
  OpenMenu();
  TapAndWait("MainMenu/Bottom/Options");
  EXPECT_TRUE(Shown("Options/Page"));
  EXPECT_TRUE(Shown("Options/Page/Panel/Help"));
  EXPECT_EQ(Page(), State::Options);
  // The tilt options, stored for every flight.
  const std::string tilt = "Options/Page/Panel/Tilt/";
  EXPECT_EQ(LabelText(tilt + "Sensitivity"), "100 %");
  EXPECT_EQ(LabelText(tilt + "Invert/Label"), "OFF");
  // Two taps lead from 100 to 150, which is 25 a step. Both the stored number and the label are
  // checked, as they are separate results of the same tap.
  TapAndWait(tilt + "More", 0.1);
  TapAndWait(tilt + "More", 0.1);
  EXPECT_EQ(store().GetInt("TiltSensitivity"), 150);
  EXPECT_EQ(LabelText(tilt + "Sensitivity"), "150 %");
  // From 150, four taps reach 50 (125, 100, 75, 50). The remaining two push against the lower
  // limit, and without it the value would end at 0.
  for (int i = 0; i < 6; ++i) TapAndWait(tilt + "Less", 0.1);
  EXPECT_EQ(store().GetInt("TiltSensitivity"), 50) << "no lower than 50 %";
  TapAndWait(tilt + "Invert", 0.1);
  EXPECT_EQ(store().GetInt("TiltInvertPitch"), 1);
  EXPECT_EQ(LabelText(tilt + "Invert/Label"), "ON");
  // With no tilt reading there is nothing to take as level, so the tap must only change the status
  // text and store no centre.
  TapAndWait(tilt + "Recentre", 0.1);
  EXPECT_EQ(LabelText(tilt + "Status"), "This device reports no tilt");
  EXPECT_FALSE(store().HasKey("TiltCentreRoll"));
  // A made-up reading whose length is about 1, as gravity gives for a device held still. The same
  // button now stores a centre and says so.
  input->SetAcceleration({0.3f, -0.5f, -0.81f});
  TapAndWait(tilt + "Recentre", 0.1);
  EXPECT_EQ(LabelText(tilt + "Status"), "Level is how you hold it now");
  EXPECT_TRUE(store().HasKey("TiltCentreRoll"));

  TapAndWait("Options/Page/Panel/Close");
  EXPECT_FALSE(Shown("Options/Page"));
  EXPECT_EQ(Page(), State::Menu);
  EXPECT_FALSE(ExitPopUp::on_back);
}

}  // namespace
