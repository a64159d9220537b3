// The home screen's services in the menu scene, as the player meets them: the rate prompt's
// pacing over the home screens of a process, the interstitial at every home screen but the first,
// sharing, and the two sound switches. Each home screen is a start of the menu scene.
#include <gtest/gtest.h>

#include <vector>

#include "platform/os/os.h"
#include "platform/sound/audio_service.h"
#include "services/ad_controller.h"
#include "support/menu_scene.h"

using namespace platform;
using namespace testing_support;

namespace {

constexpr const char* kRatePrompt = "HomeScreen/RateUs";

class HomeScreenServices : public MenuSceneTest {
 protected:
  /// Starts the menu scene again (a return from a level) and says whether the rate prompt showed.
  bool HomeScreenPrompts() {
    OpenMenu(0.6);
    return Shown(kRatePrompt);
  }
  std::vector<std::string> Opened() { return static_cast<HeadlessLauncher&>(world.Get<Os>()->Launcher()).Opened(); }
  AudioService& Audio() { return *world.Get<AudioService>(); }
};

TEST_F(HomeScreenServices, TheRatePromptComesOnThe4th7th10thHomeScreenFiveTimesAtMost) {
  ReturningPlayer(0);
  store().SetInt("w1", 2);  // level 2 of the first country is open
  std::vector<int> prompted;
  for (int screen = 1; screen <= 19; ++screen)
    if (HomeScreenPrompts()) {
      prompted.push_back(screen);
      TapAndWait("HomeScreen/RateUs/Panel/No", 0.2);
      EXPECT_FALSE(Shown(kRatePrompt));
    }
  EXPECT_EQ(prompted, (std::vector<int>{4, 7, 10, 13, 16}));
  EXPECT_EQ(store().GetInt("rate_count"), 5);
  EXPECT_TRUE(Opened().empty());
}

TEST_F(HomeScreenServices, AcceptingOpensTheStorePageAndEndsThePromptsAndANewPlayerIsNotAsked) {
  ReturningPlayer(0);  // "w1" is 1: nothing to rate yet
  for (int screen = 1; screen <= 5; ++screen) EXPECT_FALSE(HomeScreenPrompts()) << screen;
  store().SetInt("w1", 2);
  for (int screen = 1; screen <= 3; ++screen) EXPECT_FALSE(HomeScreenPrompts()) << "qualifying screen " << screen;
  ASSERT_TRUE(HomeScreenPrompts());
  TapAndWait("HomeScreen/RateUs/Panel/Yes", 0.2);
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0], world.Get<Os>()->Info().StorePageUrl());
  EXPECT_EQ(store().GetInt("rate_count"), 5);
  for (int screen = 1; screen <= 6; ++screen) EXPECT_FALSE(HomeScreenPrompts());
}

TEST_F(HomeScreenServices, TheFirstHomeScreenShowsNoInterstitialEveryLaterOneDoes) {
  ReturningPlayer(0);
  const auto asked = [] { return game::AdController::_me && game::AdController::_me->_interstitialTimer > 0; };
  OpenMenu(0.1);
  EXPECT_FALSE(asked());
  for (int screen = 2; screen <= 3; ++screen) {
    OpenMenu(0.1);
    EXPECT_TRUE(asked()) << screen;
    Seconds(3.1);  // the advert shows, or the wait of 3 s ends
  }
}

TEST_F(HomeScreenServices, ShareSendsTheShareTextAndTheStorePage) {
  ReturningPlayer(0);
  OpenMenu();
  TapAndWait("MainMenu/Bottom/Services/Share", 0.2);
  const auto& shared = static_cast<LoggedShare&>(world.Get<Os>()->Share()).History();
  ASSERT_EQ(shared.size(), 1u);
  const AppInfo& app = world.Get<Os>()->Info();
  EXPECT_EQ(shared[0].subject, "Skyhop");
  EXPECT_EQ(shared[0].text, "Want to explore the sky?Download this game here...  " + app.StorePageUrl());
}

TEST_F(HomeScreenServices, TheSoundSwitchesStoreTheirChoiceAndAStrangeStoredValueIsLeftAlone) {
  ReturningPlayer(0);
  store().SetString("Sounds", "maybe");
  OpenMenu();
  EXPECT_EQ(Audio().ListenerVolume(), 1.0f) << "neither \"true\" nor \"false\" shows on";
  TapAndWait("MainMenu/Bottom/Options", 0.3);
  EXPECT_EQ(LabelText("Options/Page/Panel/Sound/Label"), "Sound: On");
  TapAndWait("Options/Page/Panel/Sound", 0.1);
  EXPECT_EQ(store().GetString("Sounds"), "maybe") << "and presses change nothing";
  EXPECT_EQ(Audio().ListenerVolume(), 1.0f);

  store().SetString("Sounds", "false");
  OpenMenu();
  EXPECT_EQ(Audio().ListenerVolume(), 0.0f) << "the stored choice holds from the menu's start";
  TapAndWait("MainMenu/Bottom/Options", 0.3);
  EXPECT_EQ(LabelText("Options/Page/Panel/Sound/Label"), "Sound: Off");
  TapAndWait("Options/Page/Panel/Sound", 0.1);
  EXPECT_EQ(store().GetString("Sounds"), "true");
  EXPECT_EQ(Audio().ListenerVolume(), 1.0f);
  EXPECT_EQ(LabelText("Options/Page/Panel/Sound/Label"), "Sound: On");
  TapAndWait("Options/Page/Panel/Close", 0.3);

  // The home screen's icon switch pauses all audio and stores it; twice is as it was.
  TapAndWait("MainMenu/Bottom/Services/Sound", 0.1);
  EXPECT_TRUE(Audio().Paused());
  EXPECT_EQ(store().GetInt("AudioPaused"), 1);
  EXPECT_TRUE(Shown("MainMenu/Bottom/Services/Sound/Off"));
  OpenMenu();
  EXPECT_TRUE(Audio().Paused()) << "kept for the next home screen";
  EXPECT_TRUE(Shown("MainMenu/Bottom/Services/Sound/Off"));
  TapAndWait("MainMenu/Bottom/Services/Sound", 0.1);
  EXPECT_FALSE(Audio().Paused());
  EXPECT_EQ(store().GetInt("AudioPaused"), 0);
  EXPECT_TRUE(Shown("MainMenu/Bottom/Services/Sound/On"));
  EXPECT_FALSE(Shown("MainMenu/Bottom/Services/Sound/Off"));
}

}  // namespace
