#pragma once
// GameManager: the in-level game state, the flying HUD's labels, the continue offers and the
// buttons that leave the level.
//
// HUD, after every frame's updates while the level runs: speed (m/s) and altitude labels, the
// ring counter ("3/8"), the wing-tip trails from 250 m/s up and the end of the tilt hint above
// 200 m.
//
// Continue offers. A crash (0.3 s after the impact, Call_CrashLife) or the clock at zero
// (Call_AddLife) freezes the aeroplane and opens an offer panel whose ring empties in 5 s. Its
// video button asks the ad adapter for a rewarded video (the offer no longer closes by itself);
// an earned reward continues the level — after a crash from the respawn pose with the clock where
// it stopped, after a time-out where the aeroplane is with 60 s on the clock. The close button,
// the back key or the 5 s running out decline: the orbit view rises and the defeat page opens.
// Offers are unlimited: every crash or time-out opens a new one.
//
// Leaving (home, next, retry) goes through the loading scene: "Menu" for home and next,
// "GameplayEurope" for a retry.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/presentation/trail_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class GameManager : public Component {
 public:
  enum class GameState { AtInGame = 0, AtPause = 1, AtLevelC = 2, AtLevelF = 3 };

  static inline Ref<GameManager> myScript;
  /// Trails show from this speed (m/s) up.
  static constexpr int kTrailSpeed = 250;
  /// Above this altitude (m) the tilt hint is over.
  static constexpr int kTiltHintAltitude = 200;
  /// Seconds an offer stays open unless a video is asked for.
  static constexpr float kOfferSeconds = 5;
  /// Seconds on the clock after a time-out continue.
  static constexpr float kTimeOutContinueSeconds = 60;

  Ref<Text> Text_Speed;
  Ref<Text> Text_Altitude;
  Ref<Text> Text_Collectable;  // the ring counter
  Ref<GameObject> mg_HealthObj;   // the continue offer after a crash
  Ref<GameObject> mg_HealthObj2;  // the continue offer after a time-out
  GameState MyGameState = GameState::AtInGame;
  Ref<Image> myFUnImage;   // the countdown ring of the open offer (its radially filled image)
  Ref<GameObject> Clouds;  // the cloud layer, switched on on the first frame
  float timer = 0;   // seconds left on the crash offer; 0: no countdown running
  float timer2 = 0;  // seconds left on the time-out offer
  std::vector<Ref<TrailRenderer>> tr;  // every trail of the scene, looked up on the first pass

  void Awake() override { myScript = this; }
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  /// The ring counter: rings flown through "/" rings the level requires.
  void UpdateCollectText();

  /// The crash offer (0.3 s after the impact).
  void Call_CrashLife();
  /// The time-out offer (the clock at zero).
  void Call_AddLife();
  /// The open offer's ring shows `value` (1 full … 0 empty).
  void rundFun(float value);
  /// The video buttons of the crash and the time-out offer.
  void WatchToContinue();
  void WatchToContinueTime();
  /// The offers' buttons by name: "Close", "Closecarshlife", "Continue", "ContinueCrash".
  void On_BtnClick(std::string button);
  /// A continue earned by a rewarded video.
  void After_CrashVideoSuccess();
  void After_VideoSuccess();
  /// A declined offer (close button, back key, or its 5 s over).
  void Cancel_CrashVideoAd();
  void Cancel_VideoAd();

  /// Leaving the level through the loading scene: the menu opens on the plane page on return.
  static void LeaveTo(World& world, const char* scene);
  void Call_Home();
  void Call_HomeFromLC();
  void Call_Next();
  void Call_Retry();

  static void describe(TypeInfo<GameManager>& t);
  static void RegisterEnums();

 private:
  /// Opens an offer: the level run waits (Lfailed, clock stopped), the aeroplane freezes, the
  /// ring empties over 5 s, the back key declines.
  void OpenOffer(GameObject* panel, float& countdown, void (GameManager::*decline)());
  /// Asks the ad adapter for a rewarded video whose reward runs `granted`.
  void AskForVideo(void (GameManager::*granted)());
  /// Releases the aeroplane after a granted continue.
  void CloseOffer(GameObject* panel, float& countdown);
  /// A declined offer: the level is lost; the orbit view rises before the defeat page.
  void Decline(GameObject* panel, float& countdown);

  int myspeed = -1;          // speed last shown
  int shownAltitude_ = -1;   // altitude last shown
  bool trailsFound_ = false;
  bool trailsOn_ = false;
  Vec3 frozenVelocity_{0, 0, 0};  // the aeroplane's velocities when an offer froze it (m/s, rad/s)
  Vec3 frozenSpin_{0, 0, 0};
};

}  // namespace game
