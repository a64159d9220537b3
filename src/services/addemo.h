#pragma once
// addemo: the page-action orchestrator, one per process. It is made in the first scene (build
// index 0) and keeps its object across every scene load. It runs the launch flow (the welcome
// gift on the very first launch, then the menu scene), counts launches ("SessionCount"), decides
// per page whether an interstitial is due and paces them (at least `AdDelay` seconds of game time
// apart, each one on the next network slot of a rotation list), opens the menu advertisement
// once per process, and shows rewarded videos through the ad adapter (AdController), paying the
// recorded coins or telling the recorded callback when one was watched to the end.
//
// Network slots: an entry of a rotation list names the network that serves an advert, 0 an empty
// slot. The game has one network behind the adapter, so every non-zero slot is served by it; an
// empty slot serves nothing.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/action.h"
#include "platform/core/engine.h"
#include "services/reward_desc_type.h"

namespace game {

using namespace platform;

class addemo : public Component {
 public:
  /// The pages whose arrival runs a page action.
  enum class PageType { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6 };
  /// What a rewarded video pays for.
  enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4, ResumeTime = 5 };
  /// The kind of reward the coin pop-up thanks the player for.
  using RewardDescType = game::RewardDescType;
  /// The kind of game, for the advertising networks.
  enum class GameCategory { Driving, Simulation, Action, Racing, Casual, Tapping, Match3, Other };

  /// A rewarded video's result (`rewarded`: the viewer earned the reward). When made with an
  /// owner it does nothing once that owner is destroyed.
  class RewardVideoCallback {
   public:
    RewardVideoCallback() = default;
    RewardVideoCallback(const Component& owner, std::function<void(bool rewarded)> callback)
        : owner_(const_cast<Component*>(&owner)), callback_(std::move(callback)) {}
    explicit operator bool() const { return callback_ && owner_; }
    void operator()(bool rewarded) const {
      if (*this) callback_(rewarded);
    }

   private:
    Ref<Component> owner_;
    std::function<void(bool)> callback_;
  };

  /// Build index of the menu scene.
  static constexpr int kMenuBuildIndex = 1;
  /// What the watch-and-earn buttons' rewarded video pays.
  static constexpr int kWatchAndEarnCoins = 1000;
  static inline Ref<addemo> instance;

  // ---- tuned in the scene ----
  Ref<GameObject> Loading;  // the first scene's loading overlay, kept until the menu has loaded
  float menuAdDelay = 1;    // seconds from the menu's arrival to the menu advertisement
  /// Per-page switches: slot i is on when it holds i + 1 (Menu, LvlSelection, Upgrade, LC, PreLF, LF).
  std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
  std::vector<int> RotationAdsList{1, 2, 3};       // interstitial network slots; 0: empty
  std::vector<int> RotationVideoAdsList{1, 2, 3};  // rewarded-video network slots; 0: empty
  int AdDelay = 90;                                // seconds of game time between two interstitials
  float LsAdDelay = 0;     // seconds before the interstitial of the level selection and hangar
  float LcAdDelay = 0;     // … of the level-complete page
  float LfAdDelay = 0;     // … of the level-failed page
  float PreLfAdDelay = 0;  // … of the offer before the level-failed page
  std::string menuAdImg;     // picture of the menu advertisement; empty: no menu advertisement
  std::string MenuAdLinkTo;  // address the menu advertisement opens
  std::string ShareDesc;     // text of the share page; empty: the page keeps its own
  GameCategory gameCategory = GameCategory::Simulation;
  /// Address of a remote advertising configuration. The game never fetches it: the values
  /// above are the configuration, and nothing downloaded may change what the game runs.
  std::string RemoteConfigUrl;

  // ---- state ----
  bool IsMenuLoaded = false;    // the menu scene load has been issued (never cleared)
  bool IsMenuAdOpened = false;  // the menu advertisement has been opened in this process
  int SessionCount = 0;         // launches before this one
  float LastAdShownTime = 0;    // game clock (s) of the last interstitial that went through
  int AdIndexAtRAdsList = -1;
  int AdIndexAtVideoRAdsList = -1;
  int RotationAdCheckCount = 0;
  int RotationVideoAdCheckCount = 0;
  int VideoRewardCoins = 0;  // of the last recorded rewarded-video request
  RewardType VideoRewardType = RewardType::WelcomeGift;
  RewardVideoCallback RewardSuccessEvent;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  /// The page action of `CurrentPage`: an interstitial after the page's delay where its switch
  /// is on; the main menu runs the games service's sign-in check instead.
  void RunActions(PageType CurrentPage, int LvlNo, int score);
  /// The interstitial step (also the delayed call "ShowAd"): at most one per `AdDelay` seconds
  /// of game time, each on the next slot of the rotation.
  void ShowAd();
  /// A rewarded video that pays `coins` of `type` when watched to the end.
  void ShowRewardVideo(int coins, RewardType type);
  /// The watch-and-earn buttons (main menu, level selection, store): a rewarded video worth
  /// 1000 coins, when there is an orchestrator.
  static void WatchAndEarn() {
    if (addemo* orchestrator = instance.Get()) orchestrator->ShowRewardVideo(kWatchAndEarnCoins, RewardType::Coins);
  }
  /// A rewarded video whose result goes to `SuccessCallback`.
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
  /// Preload hook of the menu's page action: the adapter preloads its videos itself.
  void RequestRewardVideo() {}
  /// One rotation selection: the next non-empty slot, looking at three slots at most.
  void setNextInterstitialAdIndex();
  void setNextVideoAdIndex();
  /// Both rotations from the start: indices −1, counts 0, then one selection in each.
  void SetInitialAdIndex();
  /// The launch flow: the welcome gift on the very first launch, otherwise (and once the gift's
  /// page has closed) the menu scene.
  void LoadFirstScene();
  /// Waits `waitTime` seconds of game time (at least a frame), then loads the menu scene once.
  void OpenMenuScene(float waitTime, bool IsFromXml);
  /// The engine's scene-loaded notification.
  void OnSceneLoaded(const SceneInfo& scene);
  /// Opens the share page.
  void ShowSharePopUp();
  /// Replaces the current scene with "PushController".
  void GoToPush();
  /// Whether a rating or sharing pop-up is due at a level: never.
  bool CheckAndDisplayPopUp(int LvlNo) const;

  static void describe(TypeInfo<addemo>& t);
  static void RegisterEnums();

 private:
  Routine MenuSceneAfter(float waitTime);
  void ScheduleAd(float delay);
  /// Shows a recorded rewarded video through the adapter on the current video slot.
  void ShowVideoThroughAdapter(Action onEarned);
  void PayVideoReward();
  static void SelectNext(const std::vector<int>& list, int& index, int& checkCount);

  int sceneListener_ = 0;
};

}  // namespace game
