// The reward and offer pages from their templates (content/resources/UI/…), as the player meets
// them: the orchestrator (addemo, held still so that its own launch flow does not run) opens them
// and gives them its tunables, and fingers tap the buttons.
#include <gtest/gtest.h>

#include <string>

#include "menus/loading_manager.h"
#include "missions/game_manager.h"
#include "platform/os/os.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/coin_manager.h"
#include "services/addemo.h"
#include "services/coins_added_pop_up.h"
#include "services/menu_ad_page.h"
#include "services/on_enble_reward.h"
#include "services/share_page.h"
#include "services/welcome_gift_page.h"
#include "services_fixture.h"

using namespace platform;
using namespace services_testing;
using namespace game;

namespace {

// Fixture for the page tests. `Page` brings a template into the world and `Orchestrator` supplies
// the settings the pages read; the small readers then look at the result by path. The check in the
// base class's `TearDown` still ends each test, so a page that writes a key of another owner fails
// here too.
class Pages : public ServicesTest {
 protected:
  /// A copy of a page template in the world, named as in the template (as a scene names it).
  GameObject& Page(const char* path) {
    const auto tmpl = world.GetResources().Load(path);
    // A failed expectation does not leave the function, as it must still return a reference; the
    // object named "missing" lets the test run on to its own failures.
    EXPECT_TRUE(tmpl) << path;
    GameObject* page = tmpl ? world.Instantiate(*tmpl) : nullptr;
    if (!page) return world.CreateObject("missing");
    // "WelcomeGiftPage(Clone)" becomes "WelcomeGiftPage", the root name that the paths in the
    // tests begin with. Without the suffix `find` gives `npos`, and the whole name stays.
    page->SetName(page->Name().substr(0, page->Name().find("(Clone)")));
    // One frame passes here, so what the page does in its first frame is over before a test opens
    // it.
    Step(1);
    return *page;
  }
  /// The orchestrator with the pages' tunables, switched off before its first frame: the tests
  /// run its steps themselves.
  addemo& Orchestrator() {
    // Made at the first call and kept for the rest of the test. Tests that use the `orchestrator`
    // member directly must call this first, since it is null until then.
    if (!orchestrator) {
      orchestrator = &world.CreateObject("AdManager").AddComponent<addemo>();
      orchestrator->SetEnabled(false);
      orchestrator->menuAdImg = "panel";
      orchestrator->MenuAdLinkTo = "https://games.skyhop.example/next";
    }
    return *orchestrator;
  }
  std::string TextAt(const std::string& path) {
    const Text* text = At(path).GetComponent<Text>();
    return text ? text->text : "(no text)";
  }
  // A wrong path cannot pass as a position of 0: `At` records a failure before it hands back a
  // substitute object.
  float LocalX(const std::string& path) { return At(path).GetTransform().LocalPosition().x; }
  float LocalY(const std::string& path) { return At(path).GetTransform().LocalPosition().y; }
  float ScaleX(const std::string& path) { return At(path).GetTransform().LocalScale().x; }
  const std::vector<std::string>& Opened() {
    return static_cast<HeadlessLauncher&>(world.Get<Os>()->Launcher()).Opened();
  }

  addemo* orchestrator = nullptr;
};

TEST_F(Pages, TheWelcomeGiftPaysItsThousandCoinsOnceAndHandsBackToTheLaunch) {
  // `Seed` also records the value, so the check at the end accepts "IsGotWelcomeGift", which is
  // not among the keys it otherwise allows.
  Seed("currency", 250);
  Seed("IsGotWelcomeGift", "true");  // the orchestrator stores it before it opens the page
  GameObject& label = world.CreateObject("CoinLabel");
  label.AddComponent<Text>();
  label.AddComponent<CoinManager>();
  Orchestrator();
  GameObject& page = Page("UI/WelcomeGift");
  EXPECT_FALSE(page.ActiveSelf()) << "hidden until opened";
  ASSERT_TRUE(WelcomeGiftPage::instance);

  WelcomeGiftPage::instance->Open();
  Step(1);
  EXPECT_LT(LocalX("WelcomeGiftPage/PopUp"), -500) << "the panel comes in from the left";
  StepSeconds(0.5);
  EXPECT_NEAR(LocalX("WelcomeGiftPage/PopUp"), 0, 1e-3);
  Tap("WelcomeGiftPage/PopUp/ClaimBtn");
  // 250 seeded + 1000 from the gift = 1250, looked for in three places: the running balance, the
  // stored setting and the label on screen.
  EXPECT_EQ(CoinManager::coins(world), 1250);
  EXPECT_EQ(Prefs().GetInt("currency"), 1250);
  EXPECT_EQ(label.GetComponent<Text>()->text, "1250");
  EXPECT_FALSE(page.ActiveSelf());
  EXPECT_FALSE(At("WelcomeGiftPage/PopUp/ClaimBtn").GetComponent<Button>()->interactable)
      << "spent: should the page ever show again, it cannot pay twice";
  Step(1);
  EXPECT_TRUE(orchestrator->IsMenuLoaded) << "closing the page lets the launch go on to the menu";
}

TEST_F(Pages, TheMenuAdvertisementShowsAfterTheDelayItsCloseButtonLaterAndItsPictureOpensTheAddress) {
  Orchestrator();
  GameObject& page = Page("UI/MenuAd");
  MenuAdPage::instance->Open();
  // The two steps close in on the delay: 57 frames (0.95 s) leave the page hidden, and 6 more
  // (1.05 s in all) find it shown. The fade has then barely begun, hence an alpha below 0.2.
  StepSeconds(0.95);
  EXPECT_FALSE(page.ActiveSelf());
  StepSeconds(0.1);
  ASSERT_TRUE(page.ActiveSelf()) << "shown menuAdDelay = 1 s after it was opened";
  const Image& picture = *At("MenuAdPage/Picture").GetComponent<Image>();
  EXPECT_EQ(picture.sprite, "panel") << "the orchestrator's picture";
  EXPECT_LT(picture.color.a, 0.2f);
  EXPECT_EQ(ScaleX("MenuAdPage/CloseBtn"), 0.0f);
  StepSeconds(1.05);
  EXPECT_NEAR(picture.color.a, 1.0f, 1e-3) << "faded in over 1 s";
  StepSeconds(1.4);  // 2.45 s after showing
  EXPECT_EQ(ScaleX("MenuAdPage/CloseBtn"), 0.0f);
  StepSeconds(0.55);
  EXPECT_NEAR(ScaleX("MenuAdPage/CloseBtn"), 1.0f, 1e-3) << "grown in over 0.4 s after 2.5 s";

  Tap("MenuAdPage/Picture");
  EXPECT_FALSE(page.ActiveSelf());
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0], "https://games.skyhop.example/next");

  // An address that is not a plain web address is refused; the page still closes.
  orchestrator->MenuAdLinkTo = "file:///etc/passwd";
  // Called directly, this skips the 1 s delay, so the picture can be tapped 0.2 s later. The
  // address was changed after the first opening, so this also shows that the page does not hold on
  // to the earlier one.
  MenuAdPage::instance->showMenuAd();
  StepSeconds(0.2);
  Tap("MenuAdPage/Picture");
  EXPECT_FALSE(page.ActiveSelf());
  EXPECT_EQ(Opened().size(), 1u);

  MenuAdPage::instance->showMenuAd();
  // 3.2 s is past the 2.5 s wait and the 0.4 s growth (2.9 s), so the close button has its full
  // size when the finger lands.
  StepSeconds(3.2);
  Tap("MenuAdPage/CloseBtn");
  EXPECT_FALSE(page.ActiveSelf());
  EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(Pages, TheSharePageKeepsItsTextUnlessTheOrchestratorHasOneAndSharesTheStorePage) {
  Orchestrator();
  GameObject& page = Page("UI/SharePage");
  // Read before `Open`, while the text is still the template's own, to compare with afterwards.
  const std::string sceneText = TextAt("SharePage/PopUp/Desc");
  SharePage::instance->Open();
  Step(1);
  EXPECT_EQ(TextAt("SharePage/PopUp/Desc"), sceneText) << "an empty ShareDesc keeps the scene's text";
  EXPECT_GT(LocalY("SharePage/PopUp"), 500) << "the panel comes in from above";
  EXPECT_EQ(ScaleX("SharePage/PopUp/CloseBtn"), 0.0f);
  StepSeconds(0.5);
  EXPECT_NEAR(LocalY("SharePage/PopUp"), 0, 1e-3);
  Tap("SharePage/PopUp/ShareBtn");
  EXPECT_FALSE(page.ActiveSelf());
  // A reference to the live history, not a copy: the last check of this test reads it again to see
  // that the close button shared nothing more.
  const auto& shared = static_cast<LoggedShare&>(world.Get<Os>()->Share()).History();
  ASSERT_EQ(shared.size(), 1u);
  const AppInfo& app = world.Get<Os>()->Info();
  EXPECT_EQ(shared[0].subject, app.productName);
  EXPECT_EQ(shared[0].text, app.shareText + app.StorePageUrl());

  // Opened again before its close button had grown in: the button still grows in.
  orchestrator->ShareDesc = "Fly with me over the Alps!";
  SharePage::instance->Open();
  // Read without a frame in between: the text must be in place when `Open` returns.
  EXPECT_EQ(TextAt("SharePage/PopUp/Desc"), "Fly with me over the Alps!");
  StepSeconds(3.1);
  EXPECT_NEAR(ScaleX("SharePage/PopUp/CloseBtn"), 1.0f, 1e-3) << "the close button grows in after 2.5 s";
  Tap("SharePage/PopUp/CloseBtn");
  EXPECT_FALSE(page.ActiveSelf());
  EXPECT_EQ(shared.size(), 1u);
}

TEST_F(Pages, TheCoinPopUpThanksByKindShowsTheAmountAndPaysNothing) {
  GameObject& page = Page("UI/CoinsAdded");
  struct Case {
    RewardDescType kind;
    int coins;
    const char* thanks;  // after this opening (the welcome gift keeps the line before it)
  };
  // The order of the rows matters, because the page is never closed between them. The welcome gift
  // must follow a rating to show that it keeps the line before it, and the kinds with an empty
  // line follow one that has text, so that clearing it can be seen.
  const Case cases[] = {
      {RewardDescType::Rating, 250, "Thank you for Rating!"},
      {RewardDescType::WelcomeGift, 1000, "Thank you for Rating!"},
      {RewardDescType::WatchVideo, 1000, "Thank you for Watching!"},
      {RewardDescType::Sharing, 40, "Thank you for Sharing!"},
      {RewardDescType::Notification, 5, ""},
      {RewardDescType::Rating, 0, "Thank you for Rating!"},
      {RewardDescType::Other, 12345, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    CoinsAddedPopUp::instance->Open(c.coins, c.kind);
    EXPECT_EQ(TextAt("CoinsAddedPopUp/PopUp/Desc"), c.thanks);
    EXPECT_EQ(TextAt("CoinsAddedPopUp/PopUp/RewardDesc"), "Your reward " + std::to_string(c.coins) + " Coins");
    Step(1);
    EXPECT_LT(LocalX("CoinsAddedPopUp/PopUp"), -500);
    EXPECT_EQ(ScaleX("CoinsAddedPopUp/PopUp/CloseBtn"), 0.0f) << "its growth starts again at each opening";
    // One second is less than the close button's wait, so the next `Open` meets a page still
    // showing, and the panel must start from the left again.
    StepSeconds(1);
  }
  // With the 61 frames run after the last opening, these 126 make 187, about 3.1 s.
  StepSeconds(2.1);
  EXPECT_NEAR(ScaleX("CoinsAddedPopUp/PopUp/CloseBtn"), 1.0f, 1e-3);
  Tap("CoinsAddedPopUp/PopUp/CloseBtn");
  EXPECT_FALSE(page.ActiveSelf());
  // This needs its own check: the one at the end of each test accepts "currency" as long as it is
  // an integer.
  EXPECT_FALSE(Prefs().HasKey("currency")) << "the pop-up only announces";
}

TEST_F(Pages, TheRewardPageSendsTheBackKeyHomeOnlyWhenALevelIsThere) {
  Page("UI/ExitPrompt");
  GameObject& rewardPage = world.CreateObject("Rewards_Page");
  // Hidden before the component is added, so that the component is first enabled by the
  // `SetActive(true)` below.
  rewardPage.SetActive(false);
  rewardPage.AddComponent<OnEnbleReward>();

  rewardPage.SetActive(true);  // no level: the back key keeps its meaning
  PressBackKey();
  EXPECT_TRUE(Shown("ExitPopUp/ExitPrompt"));
  PressBackKey();
  // Hidden so that showing it again enables the component a second time, now with a level in the
  // world.
  rewardPage.SetActive(false);

  auto& level = world.CreateObject("Hud").AddComponent<GameManager>();
  // The action does nothing, so reaching the loading scene below shows that the page put its own
  // in its place.
  ExitPopUp::on_back = Conf::OnFinish(level, [] {});  // a page before it installed its own action
  rewardPage.SetActive(true);
  PressBackKey();  // home from the level: through the loading scene to the menu
  EXPECT_FALSE(Shown("ExitPopUp/ExitPrompt"));
  EXPECT_EQ(world.Scenes().Active().name, "Loading");
  EXPECT_EQ(LoadingManager::SceneName, "Menu");
  EXPECT_FALSE(ExitPopUp::on_back) << "the way home clears the back action";
}

// `Orchestrator` is not called here, so the world holds no `addemo` while the three pages are
// opened.
TEST_F(Pages, WithoutTheOrchestratorThePagesItDrivesStopCleanly) {
  GameObject& gift = Page("UI/WelcomeGift");
  WelcomeGiftPage::instance->Open();
  StepSeconds(0.5);
  Tap("WelcomeGiftPage/PopUp/ClaimBtn");
  // Nothing was seeded, so the balance is the gift alone: 0 + 1000.
  EXPECT_EQ(CoinManager::coins(world), 1000) << "the gift is the page's own";
  EXPECT_FALSE(gift.ActiveSelf());

  GameObject& ad = Page("UI/MenuAd");
  MenuAdPage::instance->Open();
  // Twice the 1 s delay that the orchestrator would have given, so an advertisement that was
  // merely late would show.
  StepSeconds(2);
  EXPECT_FALSE(ad.ActiveSelf()) << "the delay is the orchestrator's: no orchestrator, no advertisement";

  Page("UI/SharePage");
  SharePage::instance->Open();
  Step(1);
  EXPECT_TRUE(Shown("SharePage/PopUp/Desc"));
}

}  // namespace
