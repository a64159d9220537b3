// The level's end: LevelManager's landing checks, completion and failure (see level_manager.h).
#include <string>

#include "cameras/auto_cam.h"
#include "cameras/orbit_cam.h"
#include "flight/arcade/aeroplane_audio.h"
#include "flight/arcade/aeroplane_controller.h"
#include "flight/arcade/aeroplane_user_control_4axis.h"
#include "menus/exit_pop_up.h"
#include "menus/phase_tween.h"
#include "menus/play_area_tween.h"
#include "menus/sounds_manager.h"
#include "missions/game_manager.h"
#include "missions/help_manager.h"
#include "missions/level_full_data.h"
#include "missions/follow_camera_bus.h"
#include "missions/level_manager.h"
#include "missions/mid_station_handler.h"
#include "missions/random_opner.h"
#include "missions/rewards_tween.h"
#include "missions/timer_script.h"
#include "missions/training.h"
#include "missions/wheel_ground_check.h"
#include "platform/settings/settings.h"
#include "platform/tween/tween.h"
#include "progress/my_game_prefs.h"
#include "progress/start_country_manger.h"

namespace game {
namespace {

/// The ground that wins a level of theme 2 or 3 by stopping on it.
struct LandingRow {
  int theme, level;
  const char* ground;
};
constexpr LandingRow kLandingTable[] = {
    {2, 2, "Ship2"}, {2, 7, "Ship2"}, {2, 10, "Ship2"}, {2, 6, "Ship1"},    {2, 8, "Ship1"},
    {3, 2, "Runway2"}, {3, 7, "Runway2"}, {3, 9, "Ship1"}, {3, 10, "Runway1"},
};

// Seconds of the completion timeline, from an accepted LevelComplete_Call.
constexpr float kCompleteDelay = 3;   // to MakeDelayComplete
constexpr float kFreezeDelay = 5;     // to the aeroplane frozen (also after a failed landing)
constexpr float kSweepSeconds = 1;    // the orbit view's sweep, then the victory page
constexpr float kMidStationDelay = 1; // from a mid station to the stop and its panel
// The outro camera's place beside the aeroplane, in the aeroplane's frame (m).
constexpr Vec3 kOutroOffset{-283, 12, 16};
// The orbit view's sideways offset at the end of the sweep (m).
constexpr float kSweepTo = 25;
// Where the radar goes when the HUD is hidden: far out of sight (canvas units).
constexpr Vec3 kOutOfSight{1500, 1500, 1500};
constexpr int kRadarEntry = 7;  // PlayArea_Tween's entry of the radar

constexpr const char* kGameplayScene = "GameplayEurope";
constexpr int kCountryOpensAt = 9;  // a level counter this high opens the next country
constexpr int kEngineFailureLevel = 7;  // theme 2's level with the debug lines of its landing

void SetActiveIfChanged(const Ref<GameObject>& object, bool active) {
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// The level is being flown: its game state is AtInGame (a run without a HUD has no state saying
// otherwise).
bool Flying() {
  const GameManager* game = GameManager::myScript.Get();
  return !game || game->MyGameState == GameManager::GameState::AtInGame;
}

void SetGameState(GameManager::GameState state) {
  if (GameManager* game = GameManager::myScript.Get()) game->MyGameState = state;
}

void StopClock() {
  if (TimerScript* clock = TimerScript::myScript.Get()) clock->SetEnabled(false);
}

void TutorialOff() {
  if (HelpManager* help = HelpManager::myScript.Get()) help->off_TotalHelp();
}

void EngineSoundOff() {
  if (AeroplaneAudio* audio = AeroplaneAudio::myScript.Get()) audio->SetOff();
}

}  // namespace

const char* LevelManager::LandingTarget(int theme, int level) {
  for (const LandingRow& row : kLandingTable)
    if (row.theme == theme && row.level == level) return row.ground;
  return nullptr;
}

void LevelManager::LevelCompleteCheck() {
  const HelpManager* help = HelpManager::myScript.Get();
  const WheelGroundCheck* ground = WheelGroundCheck::myScript.Get();
  if (help && ground) SetActiveIfChanged(help->Btn_Brake, ground->Is_OnGround);
}

void LevelManager::LevelCompleteCheck2() { CheckLanding(2); }

void LevelManager::LevelCompleteCheck3() { CheckLanding(3); }

void LevelManager::CheckLanding(int theme) {
  const char* target = LandingTarget(theme, Selected_Level);
  const AeroplaneController* plane = AeroplaneController::myScript.Get();
  const WheelGroundCheck* ground = WheelGroundCheck::myScript.Get();
  if (!target || !plane || !ground) return;
  const bool stopped = int(plane->ForwardSpeed()) <= 0 && ground->Is_OnGround;
  const bool debugLines = theme == 2 && Selected_Level == kEngineFailureLevel;
  const std::string level = std::to_string(Selected_Level);
  if (debugLines && stopped != stoppedLogged_) {  // once per stop, not every frame of it
    stoppedLogged_ = stopped;
    if (stopped) Log("This Is LC 1st Done : " + level);
  }
  if (!stopped || ground->GroundName != target) return;
  if (debugLines) Log("This Is LC 2ndst Done : " + level);
  if (!Flying()) return;
  if (debugLines) Log("This Is LC 3rdst Done : " + level);
  LevelComplete_Call();
}

void LevelManager::MidDestination_check() {
  const int* tableRings = TableEntry(TotalRingsInLevel, "TotalRingsInLevel", Selected_Level);
  if ((tableRings && *tableRings == 0) || float(TotalRings) * 0.5f <= float(CollectedRings)) {
    ApplyBrakes = true;
    Invoke("StopPlane", kMidStationDelay);
    if (MidStationHandler* station = MidStationHandler::mee.Get()) station->Invoke("OpenMidComplete", kMidStationDelay);
    return;
  }
  FailNotCollected();
}

void LevelManager::FailNotCollected() {
  ApplyBrakes = true;
  Invoke("StopPlane", kFreezeDelay);
  Defeat_In("notcollected");
  SetGameState(GameManager::GameState::AtLevelF);
  StopClock();
}

void LevelManager::LevelComplete_Call() {
  if (Lfailed) return;  // a continue offer is open
  // A level ends once: a destination reached after a landing check won it (or lost it) is ignored.
  if (!Flying()) return;
  if (CollectedRings < TotalRings) {
    FailNotCollected();
    return;
  }
  TutorialOff();
  SoundsManager::Play(&SoundsManager::Sound_LC);
  EngineSoundOff();
  ApplyBrakes = true;

  if (MainCamm)
    if (Transform* rig = MainCamm->GetTransform().Parent()) rig->GetGameObject().SetActive(false);
  GameObject* plane = MyPlayer.Get();
  if (plane) {
    PlaceOutroCamera(*plane);
    if (auto* flight = plane->GetComponent<AeroplaneController>()) flight->SetEnabled(false);
    if (auto* pilot = plane->GetComponent<AeroplaneUserControl4Axis>()) pilot->SetEnabled(false);
  }
  Invoke("StopPlane", kFreezeDelay);
  if (AutoCam* chase = AutoCam::myScript.Get()) chase->SetEnabled(false);
  SetGameState(GameManager::GameState::AtLevelC);
  Invoke("MakeDelayComplete", kCompleteDelay);
}

void LevelManager::PlaceOutroCamera(GameObject& plane) {
  // The intro's camera serves as the outro's: the main camera off, the intro camera on at the
  // offset in the aeroplane's frame and left standing there in the world; it turns to its look-at
  // point each frame, which is now the aeroplane.
  RandomOpner* intro = RandomOpner::mee.Get();
  if (!intro) return;
  if (intro->MainCam) intro->MainCam->SetActive(false);
  FollowCameraBus* camera = intro->FObj.Get();
  if (!camera) return;
  camera->GetGameObject().SetActive(true);
  Transform& view = camera->GetTransform();
  view.SetParent(&plane.GetTransform(), false);
  view.SetLocalPosition({0, 0, 0});
  view.SetLocalPosition(kOutroOffset);
  view.SetParent(nullptr, /*worldPositionStays=*/true);
  camera->LookObj = &plane;
  view.LookAt(plane.GetTransform().Position());
}

void LevelManager::MakeDelayComplete() {
  if (PlayArea_Tween* hud = PlayArea_Tween::myScript.Get()) {
    hud->PlayArea_Out();
    if (hud->PlayAreaObjs.size() > size_t(kRadarEntry) && hud->PlayAreaObjs[kRadarEntry])
      if (Transform* radar = hud->PlayAreaObjs[kRadarEntry]->GetTransform().Parent()) radar->SetPosition(kOutOfSight);
  }
  Log("Level Completed");
  Is_LevelCompleted = true;
  OrbitCamX();
  Invoke("SetOrbitCamFalse", kSweepSeconds);
  CheckLevelComplete_Stuff();
  StopClock();
}

void LevelManager::OrbitCamX() {
  OrbitCam* orbit = OrbitCam::myScript.Get();
  if (!orbit) return;
  // The arcade aeroplane has no Aircraft to switch its view on: the sweep does.
  orbit->SetCameraActive(true);
  Tween::ValueTo(GetGameObject(), {{"from", orbit->CameraYOffset},
                                   {"to", kSweepTo},
                                   {"time", kSweepSeconds},
                                   {"delay", 0},
                                   {"easetype", "linear"},
                                   {"onupdate", "SetOrbitCamX"}});
}

void LevelManager::SetOrbitCamX(float value) {
  if (OrbitCam* orbit = OrbitCam::myScript.Get()) orbit->CameraXOffset = value;
}

void LevelManager::LevelCompleteEffect() { OrbitCamX(); }

void LevelManager::SetOrbitCamFalse() {
  if (OrbitCam* orbit = OrbitCam::myScript.Get()) orbit->SetCameraActive(false);
  if (Victory_Page) Victory_Page->SetActive(true);
  if (Rewards_Tween* rewards = Rewards_Tween::myScript.Get()) rewards->Victory_In();
}

void LevelManager::CheckLevelComplete_Stuff() {
  World& world = GetWorld();
  Settings* settings = world.Get<Settings>();
  if (!settings) return;
  if (settings->GetInt(kTrainingKey) < kTrainingDone) {
    settings->SetInt(kTrainingKey, kTrainingDone);  // the training level is done; nothing else
    return;
  }
  if (world.Scenes().Active().name != kGameplayScene) return;
  Phase_Tween::ComingFromPlayArea = true;  // the menu opens this country's level page
  // The counter the level page reads for the country's progress slot; the last slot has no next
  // country to open.
  const int slot = StartCountryManger::StoredIndex;
  const std::string counter = MyGamePrefs::LevelCounterKey(slot);
  if (counter.empty()) return;
  int open = settings->GetInt(counter);
  if (settings->GetInt(MyGamePrefs::Selected_Level) >= open) settings->SetInt(counter, ++open);  // a replay opens nothing
  if (const std::string next = MyGamePrefs::CountryKey(slot + 1); open >= kCountryOpensAt && !next.empty())
    settings->SetInt(next, 1);
}

void LevelManager::Defeat_In(std::string _reson) {
  StopClock();
  if (DefeatMeassageTxt) {
    if (_reson == "Crashed") DefeatMeassageTxt->SetText("YOUR FLIGHT WAS CRASHED");
    else if (_reson == "notcollected") DefeatMeassageTxt->SetText("YOU HAVE MISSED STARS");
    else if (_reson == "TimeOut") DefeatMeassageTxt->SetText("TIME IS OVER");
  }
  TutorialOff();
  SoundsManager::Play(&SoundsManager::Sound_LF);
  EngineSoundOff();
  if (Defeat_Page) Defeat_Page->SetActive(true);
  // The defeat page's back key goes home, as its home button does (not to the pause page).
  if (GameManager* game = GameManager::myScript.Get())
    ExitPopUp::on_back = Conf::OnFinish::Of(*game, &GameManager::Call_Home);
}

}  // namespace game
