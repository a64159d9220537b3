/*
 * Turns page arrivals and reward buttons into calls on the ad adapter, and drives the launch from
 * the welcome gift to the menu. RunActions checks the page's switch and schedules ShowAd, which
 * applies the time gap, moves the rotation on and asks the adapter for an interstitial. Both
 * rewarded-video entries store their request in members and share ShowVideoThroughAdapter, whose
 * action later reads those members back. Awake must have claimed `instance` before OnEnable and
 * Start run, since both do nothing on a copy that is not the instance.
 */
#include "services/addemo.h"

#include "platform/core/action.h"
#include "progress/coin_manager.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"
#include "services/ad_controller.h"
#include "services/coins_added_pop_up.h"
#include "services/confirmation.h"
#include "services/menu_ad_page.h"
#include "services/play_services_controller.h"
#include "services/share_page.h"
#include "services/welcome_gift_page.h"

namespace game {
namespace {
constexpr int kRotationLookAhead = 3;  // slots one selection looks at, at most
}

// The first object to get here claims `instance`; a later copy returns before touching any state,
// so the pacing clock and rotation of the running one are kept.
void addemo::Awake() {
  if (instance && instance != this) {
    Log("addemo on \"" + GetGameObject().Name() + "\": the orchestrator of this process is already running; this copy removes itself");
    GetWorld().Destroy(GetGameObject());
    return;
  }
  instance = this;
  // With AdDelay 90 this is -90, so at clock 0 the test in ShowAd is 0 < -90 + 90, which is false,
  // and the advert goes ahead.
  LastAdShownTime = -float(AdDelay);  // the first interstitial of the process may go at once
  GetWorld().DontDestroyOnLoad(GetGameObject());
}

void addemo::OnEnable() {
  // A non-zero sceneListener_ means already subscribed; a second subscription would overwrite the
  // id that OnDisable needs to remove the first.
  if (instance != this || sceneListener_ != 0) return;
  // The listener looks the Ref up at each notification and skips the call when it yields null,
  // which a captured raw `this` could not do.
  const Ref<addemo> self(this);
  sceneListener_ = GetWorld().Scenes().Subscribe([self](const SceneInfo& scene) {
    if (addemo* orchestrator = self.Get()) orchestrator->OnSceneLoaded(scene);
  });
}

void addemo::OnDisable() {
  if (sceneListener_ == 0) return;
  GetWorld().Scenes().Unsubscribe(sceneListener_);
  // Back to 0 so that the next OnEnable subscribes again.
  sceneListener_ = 0;
}

void addemo::Start() {
  if (instance != this) return;
  if (Loading) Loading->SetActive(true);
  LoadFirstScene();
  Prefs prefs(GetWorld());
  // Read before the increment is written: with 4 stored, this launch sees 4 and leaves 5 for the
  // next one.
  SessionCount = prefs.Int(MyGamePrefs::SessionCount);
  prefs.SetInt(MyGamePrefs::SessionCount, SessionCount + 1);
  GetGameObject().SetName("AdManager");
  SetInitialAdIndex();
  if (!RemoteConfigUrl.empty())
    Log("addemo: the remote advertising configuration (" + RemoteConfigUrl +
        ") is not fetched; the values of the scene are used");
}

// Runs in two passes on a first launch: the first stores the gift mark and opens the gift page,
// the next finds the mark and goes on to the menu. The overlay is hidden at the top so that it
// does not cover the gift page, and is shown again just before the menu load.
void addemo::LoadFirstScene() {
  if (Loading) Loading->SetActive(false);
  Prefs prefs(GetWorld());
  if (prefs.Has(MyGamePrefs::IsGotWelcomeGift)) {
    // Returns with the overlay still hidden: the load was already issued, and OnSceneLoaded might
    // not run again to hide it.
    if (IsMenuLoaded) return;
    if (Loading) Loading->SetActive(true);
    OpenMenuScene(0, false);
    return;
  }
  prefs.SetString(MyGamePrefs::IsGotWelcomeGift, "true");  // before the page: a quit now does not offer it again
  if (WelcomeGiftPage* gift = WelcomeGiftPage::instance.Get()) {
    gift->Open();
    return;
  }
  Log("addemo: the first scene has no WelcomeGiftPage (template UI/WelcomeGift); going on to the menu");
  // This recursion is one level deep, because the mark written above sends the second pass into
  // the menu branch.
  LoadFirstScene();
}

void addemo::OpenMenuScene(float waitTime, bool /*IsFromXml*/) { StartRoutine(MenuSceneAfter(waitTime)); }

Routine addemo::MenuSceneAfter(float waitTime) {
  co_await WaitSeconds{waitTime};
  // Tested after the wait, not before it, so that when two of these routines are pending the
  // second finds the flag set and does not load the menu twice.
  if (IsMenuLoaded) co_return;
  // In the background: the first scene keeps drawing its loading overlay while the menu compiles.
  GetWorld().Scenes().LoadAsync(kMenuBuildIndex);
  IsMenuLoaded = true;
}

void addemo::OnSceneLoaded(const SceneInfo& scene) {
  if (scene.buildIndex != kMenuBuildIndex) return;
  if (Loading) Loading->SetActive(false);
  // Slot 0 is on when it holds 1. IsMenuAdOpened is set only once a page was found, so a menu
  // without a MenuAdPage leaves the advertisement due at the next arrival.
  if (AdInPages[0] != 1 || menuAdImg.empty() || IsMenuAdOpened) return;
  if (MenuAdPage* page = MenuAdPage::instance.Get()) {
    page->Open();
    IsMenuAdOpened = true;
  }
}

// The slots of AdInPages do not follow the PageType values: InGame has no slot, LC uses slot 3,
// PreLF slot 4 and LF slot 5. With the defaults {1, 0, 0, 4, 0, 6}, LC and LF schedule an
// interstitial while LvlSelection, Upgrade and PreLF do not.
void addemo::RunActions(PageType CurrentPage, int /*LvlNo*/, int /*score*/) {
  switch (CurrentPage) {
    case PageType::Menu:
      if (PlayServicesController* games = PlayServicesController::instance.Get()) {
        games->CheckAutoSignIn();
        games->ReportProgress();
      }
      RequestRewardVideo();
      break;
    case PageType::LvlSelection:
      if (AdInPages[1] == 2) ScheduleAd(LsAdDelay);
      break;
    case PageType::Upgrade:
      if (AdInPages[2] == 3) ScheduleAd(LsAdDelay);  // the hangar shares the level selection's delay
      break;
    case PageType::InGame: break;
    case PageType::LC:
      if (AdInPages[3] == 4) ScheduleAd(LcAdDelay);
      break;
    case PageType::LF:
      if (AdInPages[5] == 6) ScheduleAd(LfAdDelay);
      break;
    case PageType::PreLF:
      if (AdInPages[4] == 5) ScheduleAd(PreLfAdDelay);
      break;
  }
}

// The gap is tested when the call fires, not here, so of two calls pending from different pages
// the later one is dropped if it fires within AdDelay of the first.
void addemo::ScheduleAd(float delay) { Invoke("ShowAd", delay); }

void addemo::ShowAd() {
  if (AdIndexAtRAdsList < 0 || RotationAdsList.empty()) return;
  const float now = float(GetWorld().GetTime().Seconds());
  // With AdDelay 90 and the last advert at 100 s, a call at 150 s returns here and one at 190 s
  // passes.
  if (now < LastAdShownTime + float(AdDelay)) return;  // within the gap: nothing changes
  // Time and rotation move before the slot is examined, so an empty slot uses up its turn and the
  // next attempt waits the full gap.
  LastAdShownTime = now;
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
  if (RotationAdsList[size_t(AdIndexAtRAdsList)] == 0) return;  // an empty slot serves nothing
  if (AdController* ads = AdController::_me.Get()) ads->ShowInterstitial();
}

// The amount is kept in a member and read at payout, so a newer request made before the reward
// arrives replaces it.
void addemo::ShowRewardVideo(int coins, RewardType type) {
  VideoRewardCoins = coins;
  VideoRewardType = type;
  ShowVideoThroughAdapter(Action::Of(*this, &addemo::PayVideoReward));
}

// The callback hears `true` for an earned reward; a failed, cancelled or early-closed video does
// not call it.
void addemo::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
  RewardSuccessEvent = std::move(SuccessCallback);
  ShowVideoThroughAdapter(Action(*this, [this] {
    const RewardVideoCallback callback = RewardSuccessEvent;  // the callback may record the next request
    callback(true);
  }));
}

// Advances the rotation first, then judges the slot it landed on. If that slot is empty or there
// is no adapter, `onEarned` is dropped without running and the failure dialog is requested
// instead.
void addemo::ShowVideoThroughAdapter(Action onEarned) {
  if (AdIndexAtVideoRAdsList >= 0 && !RotationVideoAdsList.empty()) {
    RotationVideoAdCheckCount = 0;
    setNextVideoAdIndex();
  }
  AdController* ads = AdController::_me.Get();
  // The index is still -1 when the list was empty at the initial selection, so it is tested before
  // it is used as a subscript.
  const bool slotServed = AdIndexAtVideoRAdsList >= 0 && RotationVideoAdsList[size_t(AdIndexAtVideoRAdsList)] != 0;
  if (ads && slotServed) {
    ads->ShowRewardVideo(std::move(onEarned));
    return;
  }
  Log(ads ? "addemo: the rewarded-video slot is empty (RotationVideoAdsList); no video can be shown"
          : "addemo: there is no ad adapter (AdController); no video can be shown");
  if (Confirmation* dialogs = Confirmation::me.Get()) dialogs->videofailed();  // the player hears why
}

void addemo::PayVideoReward() {
  World& world = GetWorld();
  // The coins are added before the pop-up is looked up, so a missing pop-up does not cost the
  // player the reward: a balance of 250 plus 1000 becomes 1250 either way.
  CoinManager::coins(world, CoinManager::coins(world) + VideoRewardCoins);
  if (CoinsAddedPopUp* popUp = CoinsAddedPopUp::instance.Get()) popUp->Open(VideoRewardCoins, RewardDescType::WatchVideo);
}

// Steps at least once, wrapping at the end, and goes on past empty slots until `checkCount`
// reaches the limit; callers reset it to 0 first, or empty slots would not be skipped. From index
// 0, {1, 0, 0} tries 1 and 2 and returns to 0, while {1, 0, 0, 0} stops on the empty slot 3, so
// callers must still test the result for 0.
void addemo::SelectNext(const std::vector<int>& list, int& index, int& checkCount) {
  if (list.empty()) return;
  const int size = int(list.size());
  do {
    ++checkCount;
    if (++index >= size) index = 0;
  } while (list[size_t(index)] == 0 && checkCount < kRotationLookAhead);
}

void addemo::setNextInterstitialAdIndex() { SelectNext(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount); }

void addemo::setNextVideoAdIndex() { SelectNext(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount); }

// The selection made here is not itself shown: with {1, 2, 3} it lands on index 0, and the first
// request steps on to index 1 before using a slot.
void addemo::SetInitialAdIndex() {
  AdIndexAtRAdsList = AdIndexAtVideoRAdsList = -1;
  RotationAdCheckCount = RotationVideoAdCheckCount = 0;
  setNextInterstitialAdIndex();
  setNextVideoAdIndex();
}

void addemo::ShowSharePopUp() {
  if (SharePage* page = SharePage::instance.Get()) page->Open();
}

void addemo::GoToPush() { GetWorld().Scenes().Load("PushController"); }

bool addemo::CheckAndDisplayPopUp(int /*LvlNo*/) const { return false; }

// GameCategory is the one enum among the fields listed in `describe`; a new enumerator needs its
// name added here too.
void addemo::RegisterEnums() {
  RegisterEnum<GameCategory>({{"Driving", GameCategory::Driving},
                              {"Simulation", GameCategory::Simulation},
                              {"Action", GameCategory::Action},
                              {"Racing", GameCategory::Racing},
                              {"Casual", GameCategory::Casual},
                              {"Tapping", GameCategory::Tapping},
                              {"Match3", GameCategory::Match3},
                              {"Other", GameCategory::Other}});
}

// The method name "ShowAd" is also the text ScheduleAd passes to Invoke, so the two must be
// renamed together.
void addemo::describe(TypeInfo<addemo>& t) {
  t.Field("Loading", &addemo::Loading)
      .Field("menuAdDelay", &addemo::menuAdDelay)
      .Field("AdInPages", &addemo::AdInPages)
      .Field("RotationAdsList", &addemo::RotationAdsList)
      .Field("RotationVideoAdsList", &addemo::RotationVideoAdsList)
      .Field("AdDelay", &addemo::AdDelay)
      .Field("LsAdDelay", &addemo::LsAdDelay)
      .Field("LcAdDelay", &addemo::LcAdDelay)
      .Field("LfAdDelay", &addemo::LfAdDelay)
      .Field("PreLfAdDelay", &addemo::PreLfAdDelay)
      .Field("menuAdImg", &addemo::menuAdImg)
      .Field("MenuAdLinkTo", &addemo::MenuAdLinkTo)
      .Field("ShareDesc", &addemo::ShareDesc)
      .Field("gameCategory", &addemo::gameCategory)
      .Field("RemoteConfigUrl", &addemo::RemoteConfigUrl)
      .Method("ShowAd", &addemo::ShowAd)
      .Method("RequestRewardVideo", &addemo::RequestRewardVideo)
      .Method("setNextInterstitialAdIndex", &addemo::setNextInterstitialAdIndex)
      .Method("setNextVideoAdIndex", &addemo::setNextVideoAdIndex)
      .Method("SetInitialAdIndex", &addemo::SetInitialAdIndex)
      .Method("LoadFirstScene", &addemo::LoadFirstScene)
      .Method("ShowSharePopUp", &addemo::ShowSharePopUp)
      .Method("GoToPush", &addemo::GoToPush);
}

}  // namespace game
