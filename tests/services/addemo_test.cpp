// The orchestrator (addemo): interstitial pacing by game time, the rotation over network slots,
// the page actions' switches and delays, the menu advertisement once per process and the
// watch-and-earn video that pays only when watched to the end. The orchestrator is switched off
// before its first frame, so its launch flow stays out of the way; the ad adapter, its dialogs and
// the pages come from their templates.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/text.h"
#include "progress/coin_manager.h"
#include "services/ad_controller.h"
#include "services/addemo.h"
#include "services/play_services_controller.h"
#include "services_fixture.h"

using namespace platform;
using namespace services_testing;
using game::addemo;

namespace {

class Orchestrator : public ServicesTest {
 protected:
  void SetUp() override {
    ads = &world.CreateObject("AdManager").AddComponent<addemo>();
    ads->SetEnabled(false);
  }
  GameObject& Template(const char* path) {
    const auto tmpl = world.GetResources().Load(path);
    EXPECT_TRUE(tmpl) << path;
    GameObject* copy = world.Instantiate(*tmpl);
    copy->SetName(copy->Name().substr(0, copy->Name().find("(Clone)")));
    return *copy;
  }
  /// The interstitial indices one selection after another, from the start.
  std::vector<int> Selections(std::vector<int> list, int count) {
    ads->RotationAdsList = std::move(list);
    ads->SetInitialAdIndex();
    std::vector<int> indices = {ads->AdIndexAtRAdsList};
    for (int i = 1; i < count; ++i) {
      ads->RotationAdCheckCount = 0;
      ads->setNextInterstitialAdIndex();
      indices.push_back(ads->AdIndexAtRAdsList);
    }
    return indices;
  }
  bool InterstitialAsked() { return game::AdController::_me && game::AdController::_me->_interstitialTimer > 0; }

  addemo* ads = nullptr;
};

TEST_F(Orchestrator, TheRotationSkipsEmptySlotsLookingAtThreeAtMost) {
  EXPECT_EQ(Selections({1, 2, 3}, 5), (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_EQ(Selections({1, 0, 3}, 4), (std::vector<int>{0, 2, 0, 2}));
  EXPECT_EQ(Selections({0, 0, 0}, 3), (std::vector<int>{2, 2, 2})) << "three steps, then it stops on an empty slot";
  EXPECT_EQ(ads->RotationAdCheckCount, 3);
  EXPECT_EQ(Selections({}, 2), (std::vector<int>{-1, -1})) << "an empty list selects nothing";
  ads->ShowAd();
  EXPECT_EQ(ads->AdIndexAtRAdsList, -1);
}

TEST_F(Orchestrator, InterstitialsAreNinetySecondsOfGameTimeApartAndTheFirstGoesAtOnce) {
  Template("Services/AdController");
  ads->SetInitialAdIndex();
  StepSeconds(2);  // the adapter's interstitial has loaded
  ads->ShowAd();
  EXPECT_EQ(ads->AdIndexAtRAdsList, 1) << "the first of the process goes through";
  EXPECT_TRUE(InterstitialAsked());
  Network().CloseOverlay();
  StepSeconds(6);  // the advert has run its time
  const float shownAt = ads->LastAdShownTime;

  StepSeconds(83);  // 89 s of game time after it
  world.GetTime().SetTimeScale(0);  // a paused game: real time runs, game time does not
  StepSeconds(30);
  world.GetTime().SetTimeScale(1);
  ads->ShowAd();
  EXPECT_EQ(ads->AdIndexAtRAdsList, 1) << "89 s of game time after it: nothing changes";
  EXPECT_EQ(ads->LastAdShownTime, shownAt);
  EXPECT_FALSE(InterstitialAsked());
  StepSeconds(1.05);
  ads->ShowAd();
  EXPECT_EQ(ads->AdIndexAtRAdsList, 2) << "90 s after it";
  EXPECT_TRUE(InterstitialAsked());
}

TEST_F(Orchestrator, PageActionsFollowTheirSlotsAndDelays) {
  ads->LsAdDelay = 1;
  ads->LcAdDelay = 2;
  ads->LfAdDelay = 3;
  ads->PreLfAdDelay = 4;
  struct Case {
    addemo::PageType page;
    std::array<int, 6> slots;
    float delay;  // seconds until its interstitial step; < 0: none
  };
  const Case cases[] = {
      {addemo::PageType::LvlSelection, {1, 2, 0, 0, 0, 0}, 1},
      {addemo::PageType::LvlSelection, {1, 0, 0, 4, 5, 6}, -1},
      {addemo::PageType::Upgrade, {1, 0, 3, 0, 0, 0}, 1},  // the level selection's delay
      {addemo::PageType::LC, {1, 0, 0, 4, 0, 6}, 2},
      {addemo::PageType::PreLF, {1, 0, 0, 0, 5, 0}, 4},
      {addemo::PageType::PreLF, {1, 0, 0, 4, 0, 6}, -1},  // slot 4 is PreLF's
      {addemo::PageType::LF, {1, 0, 0, 0, 0, 6}, 3},
      {addemo::PageType::LF, {1, 0, 0, 0, 5, 0}, -1},     // slot 5 is LF's
      {addemo::PageType::InGame, {1, 2, 3, 4, 5, 6}, -1},
      {addemo::PageType::Menu, {1, 2, 3, 4, 5, 6}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.page));
    ads->AdInPages = c.slots;
    ads->RunActions(c.page, 3, 0);
    if (c.delay < 0) {
      EXPECT_FALSE(ads->IsInvoking("ShowAd"));
      continue;
    }
    StepSeconds(c.delay - 0.1);
    EXPECT_TRUE(ads->IsInvoking("ShowAd"));
    StepSeconds(0.2);
    EXPECT_FALSE(ads->IsInvoking("ShowAd")) << "its step ran after " << c.delay << " s";
  }
}

TEST_F(Orchestrator, TheMenuPageActionSignsInOnceAndTheMenuAdvertisementOpensOncePerProcess) {
  auto& games = world.CreateObject("Games").AddComponent<game::PlayServicesController>();
  Step(1);
  ads->RunActions(addemo::PageType::Menu, 1, 0);
  EXPECT_TRUE(games.IsCheckedSignIn);

  ads->menuAdImg = "house_ad";
  GameObject& page = Template("UI/MenuAd");
  ads->OnSceneLoaded({3, "GameplayEurope"});
  StepSeconds(1.5);
  EXPECT_FALSE(page.ActiveSelf()) << "only the menu scene opens it";
  ads->OnSceneLoaded({1, "Menu"});
  StepSeconds(1.1);
  ASSERT_TRUE(page.ActiveSelf());
  StepSeconds(3);
  Tap("MenuAdPage/CloseBtn");
  ads->OnSceneLoaded({1, "Menu"});  // back to the menu later in the process
  StepSeconds(2);
  EXPECT_FALSE(page.ActiveSelf());
}

TEST_F(Orchestrator, WatchAndEarnPaysAThousandCoinsOnlyForAVideoWatchedToTheEnd) {
  Template("Services/AdController");
  Template("UI/Confirmation");
  Template("UI/CoinsAdded");
  ads->SetInitialAdIndex();
  StepSeconds(2);  // the adapter's first video has loaded
  const auto videoOnScreen = [this] {
    const auto shown = Network().Overlay();
    return shown && shown->kind == AdKind::RewardedVideo;
  };

  addemo::WatchAndEarn();
  Step(1);
  ASSERT_TRUE(videoOnScreen());
  EXPECT_EQ(ads->VideoRewardCoins, 1000);
  EXPECT_EQ(ads->AdIndexAtVideoRAdsList, 1) << "a request moves the video rotation";
  StepSeconds(2.1);
  ASSERT_TRUE(Network().CloseOverlay());  // closed early
  StepSeconds(1);
  EXPECT_EQ(game::CoinManager::coins(world), 0);
  Tap("Confirmation/VideoClosed/PopUp/OkBtn");

  StepSeconds(2);  // the next video has loaded
  addemo::WatchAndEarn();
  Step(1);
  ASSERT_TRUE(videoOnScreen());
  for (int i = 0; i < 16 * 60 && videoOnScreen(); ++i) Step(1);
  Step(4);
  EXPECT_EQ(game::CoinManager::coins(world), 1000);
  EXPECT_TRUE(Shown("CoinsAddedPopUp"));
  EXPECT_EQ(At("CoinsAddedPopUp/PopUp/RewardDesc").GetComponent<Text>()->text, "Your reward 1000 Coins");
  EXPECT_EQ(At("CoinsAddedPopUp/PopUp/Desc").GetComponent<Text>()->text, "Thank you for Watching!");
}

}  // namespace
