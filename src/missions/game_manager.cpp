/*
 * Refreshes the flying HUD and runs the two continue offers from opening to their outcome.
 * OpenOffer freezes the aeroplane, starts a countdown with its ring and points the back key at
 * declining. From there a granted continue goes through CloseOffer, which releases the aeroplane,
 * while a button, the back key or Update's countdown ends in Decline, which hands over to
 * GroundCheck for the defeat. A countdown above zero means it is running, so each way out sets it
 * to zero. Both offers share the ring image, the tween name and the saved velocities.
 */
#include "missions/game_manager.h"

#include <string>

#include "flight/arcade/aeroplane_audio.h"
#include "flight/arcade/aeroplane_controller.h"
#include "menus/exit_pop_up.h"
#include "menus/loading_manager.h"
#include "menus/menu_manager.h"
#include "menus/play_area_tween.h"
#include "menus/sounds_manager.h"
#include "missions/ground_check.h"
#include "missions/help_manager.h"
#include "missions/level_manager.h"
#include "missions/pause_manager.h"
#include "missions/timer_script.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "services/ad_controller.h"

namespace game {
namespace {

// Null when there is no player object or it has no Rigidbody; callers then skip freezing or
// releasing it.
Rigidbody* PlayerBody() {
  GameObject* plane = LevelManager::MyPlayer.Get();
  return plane ? plane->GetComponent<Rigidbody>() : nullptr;
}

constexpr const char* kRingTween = "OfferRing";  // the offer ring's value tween

/// The countdown ring of an offer panel: its radially filled image.
Image* RingOf(const GameObject& panel) {
  // Inactive children are searched too, and the first match wins, so a second radial image in the
  // panel would stay still.
  for (Image* image : panel.GetComponentsInChildren<Image>(/*includeInactive=*/true))
    if (image->imageType == ImageType::Filled && image->fillMethod == FillMethod::Radial360) return image;
  return nullptr;
}

// Gives the back key its pause action again after an offer had taken it for declining. Without a
// PauseManager the handler is cleared, so the old decline cannot stay behind.
void FlyingBackAction() {
  PauseManager* pause = PauseManager::myScript.Get();
  ExitPopUp::on_back = pause ? Conf::OnFinish::Of(*pause, &PauseManager::Pause_In) : nullptr;
}

}  // namespace

void GameManager::Start() {
  SoundsManager::Stop(&SoundsManager::Sound_Menu);
  SoundsManager::Play(&SoundsManager::Sound_Idle);
  if (Clouds) Clouds->SetActive(true);
}

void GameManager::Update() {
  const float dt = GetWorld().GetTime().DeltaTime();
  // Only a running countdown is reduced, so the decline fires once, on the frame that crosses
  // zero: 0.01 left and a step of 0.02 gives -0.01, and Decline then sets it to 0.
  if (timer > 0) {
    timer -= dt;
    if (timer <= 0) Cancel_CrashVideoAd();
  }
  if (timer2 > 0) {
    timer2 -= dt;
    if (timer2 <= 0) Cancel_VideoAd();
  }
}

void GameManager::LateUpdate() {
  const LevelManager* run = LevelManager::myScript.Get();
  const AeroplaneController* plane = AeroplaneController::myScript.Get();
  if (!run || !run->Is_LevelStarted || !plane) return;
  // Labels change only when the whole number does.
  const int speed = int(plane->ForwardSpeed());
  // The cast drops the fraction, so 99.2 and 99.8 both show 99 and the text is not rebuilt between
  // them. The initial -1 makes a first reading of 0 count as a change.
  if (speed != myspeed && Text_Speed) Text_Speed->SetText(std::to_string(speed));
  // Stored even without a label, because the trail check below reads it.
  myspeed = speed;
  const int altitude = int(plane->Altitude());
  if (altitude != shownAltitude_ && Text_Altitude) Text_Altitude->SetText(std::to_string(altitude) + " ft");
  shownAltitude_ = altitude;

  // The scene-wide search runs once, on the first pass after the level has started; later passes
  // reuse the list.
  if (!trailsFound_) {
    trailsFound_ = true;
    for (TrailRenderer* trail : GetWorld().FindObjectsOfType<TrailRenderer>()) tr.emplace_back(trail);
    trailsOn_ = !(myspeed >= kTrailSpeed);  // so the first pass sets them
  }
  // Trails are touched only when the threshold is crossed: 249 to 250 switches them on, 250 to 251
  // does nothing.
  if (const bool on = myspeed >= kTrailSpeed; on != trailsOn_) {
    trailsOn_ = on;
    for (const auto& trail : tr)
      if (trail) trail->SetEnabled(on);
  }
  // Calls OFF_Tilt on every frame above the limit, so that method has to cope with repeated calls.
  if (altitude > kTiltHintAltitude)
    if (HelpManager* help = HelpManager::myScript.Get()) help->OFF_Tilt();
}

// Reads the count from LevelManager instead of keeping its own, so a caller has to update
// CollectedRings first.
void GameManager::UpdateCollectText() {
  const LevelManager* run = LevelManager::myScript.Get();
  if (!Text_Collectable || !run) return;
  Text_Collectable->SetText(std::to_string(run->CollectedRings) + "/" + std::to_string(LevelManager::TotalRings));
}

// Takes the countdown by reference and the decline as a member pointer, so the same steps serve
// both offers. Lfailed and the stopped clock stay set until a continue is granted; Decline leaves
// them alone.
void GameManager::OpenOffer(GameObject* panel, float& countdown, void (GameManager::*decline)()) {
  LevelManager::Lfailed = true;
  if (TimerScript* clock = TimerScript::myScript.Get()) clock->Is_Stop = true;
  if (panel) {
    panel->SetActive(true);
    // Looked up at each opening because the two panels have their own rings but share this field,
    // which rundFun fills.
    if (Image* ring = RingOf(*panel)) myFUnImage = ring;
  }
  // The velocities are read before the body becomes kinematic, so that they are those of the
  // flight; After_VideoSuccess puts them back.
  if (Rigidbody* body = PlayerBody()) {
    frozenVelocity_ = body->Velocity();
    frozenSpin_ = body->AngularVelocity();
    body->SetKinematic(true);
  }
  countdown = kOfferSeconds;
  // A ring tween left from an earlier offer must end first, or two tweens would write the same
  // fill amount.
  Tween::Stop(GetGameObject(), kRingTween);
  // Uses the same duration as the countdown, so ring and offer run out together: halfway, at 2.5
  // s, the ring shows 0.5.
  Tween::ValueTo(GetGameObject(), {{"name", kRingTween},
                                   {"from", 1},
                                   {"to", 0},
                                   {"time", kOfferSeconds},
                                   {"delay", 0},
                                   {"easetype", "linear"},
                                   {"onupdate", "rundFun"}});
  ExitPopUp::on_back = Conf::OnFinish::Of(*this, decline);
}

void GameManager::Call_CrashLife() { OpenOffer(mg_HealthObj.Get(), timer, &GameManager::Cancel_CrashVideoAd); }

void GameManager::Call_AddLife() { OpenOffer(mg_HealthObj2.Get(), timer2, &GameManager::Cancel_VideoAd); }

void GameManager::rundFun(float value) {
  if (myFUnImage) myFUnImage->SetFillAmount(value);
}

void GameManager::WatchToContinue() { AskForVideo(&GameManager::After_CrashVideoSuccess); }

void GameManager::WatchToContinueTime() { AskForVideo(&GameManager::After_VideoSuccess); }

// Clears both timers, so it need not know which offer is open. The panel stays up and the
// aeroplane frozen until the reward arrives or the player declines; without an adapter, declining
// by button or back key still works.
void GameManager::AskForVideo(void (GameManager::*granted)()) {
  timer = timer2 = 0;  // the offer no longer closes by itself
  AdController* ads = AdController::_me.Get();
  if (!ads) {
    Log("GameManager on \"" + GetTransform().Path() +
        "\": no ad adapter (AdController) in the scene; add Services/AdController to it for the continue videos");
    return;
  }
  ads->ShowRewardVideo(AdController::OnLoad::Of(*this, granted));
}

// "Close" and "Continue" belong to the time-out offer, the other two to the crash offer. The
// continue names grant at once, without passing through AskForVideo. An unknown name does nothing.
void GameManager::On_BtnClick(std::string button) {
  if (button == "Close") Cancel_VideoAd();
  else if (button == "Closecarshlife") Cancel_CrashVideoAd();
  else if (button == "Continue") After_VideoSuccess();
  else if (button == "ContinueCrash") After_CrashVideoSuccess();
}

// Undoes what both offers have in common. The clock, the back key and the sound are left to the
// callers, which must call this before they set velocities, since the body is still kinematic
// until then.
void GameManager::CloseOffer(GameObject* panel, float& countdown) {
  countdown = 0;
  LevelManager::Lfailed = false;
  if (Rigidbody* body = PlayerBody()) body->SetKinematic(false);
  GetWorld().GetTime().SetTimeScale(1);
  if (panel) panel->SetActive(false);
  Tween::Stop(GetGameObject(), kRingTween);
}

// The frozen velocities are not restored here, because ContinuePlay moves the aeroplane to the
// respawn pose instead of letting it fly on.
void GameManager::After_CrashVideoSuccess() {
  CloseOffer(mg_HealthObj.Get(), timer);
  if (TimerScript* clock = TimerScript::myScript.Get()) clock->Is_Stop = false;  // on from where it stopped
  if (GroundCheck* wreck = GroundCheck::myScript.Get()) wreck->ContinuePlay();
  FlyingBackAction();
  if (AeroplaneAudio* audio = AeroplaneAudio::myScript.Get()) audio->SetOn();
}

void GameManager::After_VideoSuccess() {
  CloseOffer(mg_HealthObj2.Get(), timer2);
  // The aeroplane goes on from where it is, as fast as it was when the offer froze it.
  if (Rigidbody* body = PlayerBody()) {
    body->SetVelocity(frozenVelocity_);
    body->SetAngularVelocity(frozenSpin_);
  }
  if (TimerScript* clock = TimerScript::myScript.Get()) {
    // Replaces the remaining time instead of adding to it, and is set before the clock is
    // released.
    clock->TimerTimeInSec = kTimeOutContinueSeconds;
    clock->Is_Stop = false;
  }
  FlyingBackAction();
  if (AeroplaneAudio* audio = AeroplaneAudio::myScript.Get()) audio->SetOn();
}

// Clearing the countdown keeps Update from declining a second time when a button or the back key
// came first. The defeat page is not opened here: OrbitCamY leads to it once its rise is over.
void GameManager::Decline(GameObject* panel, float& countdown) {
  countdown = 0;
  GetWorld().GetTime().SetTimeScale(1);
  if (panel) panel->SetActive(false);
  MyGameState = GameState::AtLevelF;
  if (PlayArea_Tween* hud = PlayArea_Tween::myScript.Get()) hud->PlayArea_Out();
  if (GroundCheck* wreck = GroundCheck::myScript.Get()) wreck->OrbitCamY();
  // From now on the back key goes home, so pressing it again cannot repeat the decline.
  ExitPopUp::on_back = Conf::OnFinish::Of(*this, &GameManager::Call_Home);
}

void GameManager::Cancel_CrashVideoAd() { Decline(mg_HealthObj.Get(), timer); }

void GameManager::Cancel_VideoAd() { Decline(mg_HealthObj2.Get(), timer2); }

// The destination is stored before the load, because the loading scene is the one that goes on to
// it.
void GameManager::LeaveTo(World& world, const char* scene) {
  MenuManager::ComingForUpgrade = true;
  LoadingManager::SceneName = scene;
  world.Scenes().Load("Loading");
}

void GameManager::Call_Home() {
  SoundsManager::PlayButtonSound();
  LeaveTo(GetWorld(), "Menu");
}

// Unlike Call_Home, clears the back handler first, so a back press during the scene change does
// not run the old action.
void GameManager::Call_HomeFromLC() {
  SoundsManager::PlayButtonSound();
  ExitPopUp::on_back = nullptr;
  LeaveTo(GetWorld(), "Menu");
}

// Goes to the menu just as Call_Home does; no level is selected here.
void GameManager::Call_Next() {
  SoundsManager::PlayButtonSound();
  LeaveTo(GetWorld(), "Menu");
}

void GameManager::Call_Retry() {
  SoundsManager::PlayButtonSound();
  LeaveTo(GetWorld(), "GameplayEurope");
}

// OpenOffer's tween refers to rundFun by its name, so the string registered here and the one there
// must stay the same.
void GameManager::describe(TypeInfo<GameManager>& t) {
  t.Field("Text_Speed", &GameManager::Text_Speed)
      .Field("Text_Altitude", &GameManager::Text_Altitude)
      .Field("Text_Collectable", &GameManager::Text_Collectable)
      .Field("mg_HealthObj", &GameManager::mg_HealthObj)
      .Field("mg_HealthObj2", &GameManager::mg_HealthObj2)
      .Field("MyGameState", &GameManager::MyGameState)
      .Field("myFUnImage", &GameManager::myFUnImage)
      .Field("Clouds", &GameManager::Clouds)
      .Method("UpdateCollectText", &GameManager::UpdateCollectText)
      .Method("Call_CrashLife", &GameManager::Call_CrashLife)
      .Method("Call_AddLife", &GameManager::Call_AddLife)
      .Method("rundFun", &GameManager::rundFun)
      .Method("WatchToContinue", &GameManager::WatchToContinue)
      .Method("WatchToContinueTime", &GameManager::WatchToContinueTime)
      .Method("On_BtnClick", &GameManager::On_BtnClick)
      .Method("After_CrashVideoSuccess", &GameManager::After_CrashVideoSuccess)
      .Method("After_VideoSuccess", &GameManager::After_VideoSuccess)
      .Method("Cancel_CrashVideoAd", &GameManager::Cancel_CrashVideoAd)
      .Method("Cancel_VideoAd", &GameManager::Cancel_VideoAd)
      .Method("Call_Home", &GameManager::Call_Home)
      .Method("Call_HomeFromLC", &GameManager::Call_HomeFromLC)
      .Method("Call_Next", &GameManager::Call_Next)
      .Method("Call_Retry", &GameManager::Call_Retry);
}

// A state added to GameState needs its entry here as well.
void GameManager::RegisterEnums() {
  RegisterEnum<GameState>({{"AtInGame", GameState::AtInGame},
                           {"AtPause", GameState::AtPause},
                           {"AtLevelC", GameState::AtLevelC},
                           {"AtLevelF", GameState::AtLevelF}});
}

}  // namespace game
