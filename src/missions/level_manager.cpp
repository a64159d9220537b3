/*
 * Takes a level from scene start to flight: it reads the stored choices, creates the aeroplane on
 * its start pose, plays the bus intro and then loads the level layout and hands over control.
 * Start has to run before StartBusScene, because the later steps use the aeroplane and the pose it
 * creates. Is_LevelStarted, set by AssignLevelTask, opens the landing checks that Update makes
 * each frame. ApplyBrakes is shared with the code that ends a level: while it is set Update holds
 * the aeroplane back, and StartPlane releases it.
 */
#include "missions/level_manager.h"

#include "cameras/auto_cam.h"
#include "flight/arcade/aeroplane_controller.h"
#include "flight/arcade/aeroplane_user_control_4axis.h"
#include "flight/arcade/break_logic.h"
#include "flight/arcade/input_axis_scrollbar.h"
#include "flight/arcade/smoke_ctrl.h"
#include "flight/arcade/virtual_input.h"
#include "flight/arcade/wheel_break_new.h"
#include "menus/exit_pop_up.h"
#include "menus/sounds_manager.h"
#include "missions/follow_camera_bus.h"
#include "missions/game_manager.h"
#include "missions/help_manager.h"
#include "missions/level_full_data.h"
#include "missions/pause_manager.h"
#include "missions/random_opner.h"
#include "missions/timer_script.h"
#include "missions/training.h"
#include "missions/wheel_ground_check.h"
#include "platform/presentation/minimap.h"
#include "platform/settings/settings.h"
#include "platform/ui/scrollbar.h"
#include "progress/my_game_prefs.h"
#include "progress/select_country_manager.h"

namespace game {
namespace {

constexpr const char* kPlayingLevelKey = "playingLevel";

// The folder must bring its own trailing slash: "Levels/", set 2 and level 5 give "Levels/2/5".
std::string LevelPath(const char* folder, int set, int level) {
  return std::string(folder) + std::to_string(set) + "/" + std::to_string(level);
}

}  // namespace

// Wraps a country index into 1..kLevelSets. Adding kLevelSets before the second remainder handles
// negative indexes, whose remainder in C++ is negative. If there were 3 sets, index 4 would give 2
// and index -1 would give 3.
int LevelManager::LevelSetOf(int countryIndex) { return (countryIndex % kLevelSets + kLevelSets) % kLevelSets + 1; }

bool LevelManager::Training() const { return InTraining(GetWorld()); }

void LevelManager::ReportOutside(const char* tableName, int number, size_t size) const {
  Log("LevelManager on \"" + GetTransform().Path() + "\": level " + std::to_string(number) + " has no entry in " +
      tableName + " (" + std::to_string(size) + " levels); give every level of the game an entry in the scene");
}

void LevelManager::Awake() {
  myScript = this;
  ISDestinTemp = false;
  if (Skip_btn) Skip_btn->SetActive(false);
  const Settings* settings = GetWorld().Get<Settings>();
  // A test run, or a world without Settings, keeps the theme, level and aeroplane set on the
  // component.
  if (Is_Test || !settings) return;
  Selected_Theme = settings->GetInt(MyGamePrefs::Selected_Theme);
  Selected_Level = settings->GetInt(MyGamePrefs::Selected_Level);
  Selected_Flight = settings->GetInt(MyGamePrefs::Selected_Flight);
}

void LevelManager::Start() {
  SoundsManager::Stop(&SoundsManager::Sound_InFlight);
  Lfailed = false;

  // The menus store only levels and aeroplanes the scene knows; anything else stops here.
  const TemplateRef* flight = TableEntry(Flights, "Flights", Selected_Flight);
  const int* rings = TableEntry(TotalRingsInLevel, "TotalRingsInLevel", Selected_Level);
  if (!flight || !rings) return;
  if (!*flight) {
    Log("LevelManager: aeroplane " + std::to_string(Selected_Flight) + " (\"" + flight->path +
        "\") has no template; the level cannot start");
    return;
  }
  World& world = GetWorld();
  GameObject* plane = world.Instantiate(*flight->Get());
  if (!plane) return;
  MyPlayer = plane;
  if (auto* body = plane->GetComponent<Rigidbody>()) body->SetKinematic(false);
  // Pilot input goes off before the object is activated and stays off through the intro;
  // AssignLevelTask turns it on once the level is set up.
  if (auto* pilot = plane->GetComponent<AeroplaneUserControl4Axis>()) pilot->SetEnabled(false);
  plane->SetActive(true);

  country_name = LevelSetOf(SelectCountryManager::CountryIndex);
  child_name = Selected_Level;
  const auto pose = world.GetResources().Load(LevelPath("Pos/", country_name, child_name));
  if (!pose) return;  // Resources names the missing template
  // The pose object is kept, not just read: AssignLevelTask returns the aeroplane to it, and
  // StartBusScene hangs the lights on it.
  pos = world.Instantiate(*pose);
  PutOnStartPose();

  // This count from the scene's table holds only until AssignLevelTask replaces it with the
  // layout's own Level_Rings.
  TotalRings = *rings;
  checkPointScore = 0;
}

// Runs once when the aeroplane is created and again when flying begins. Local values are copied,
// so the two objects coincide in the world only while their parents' frames agree. Without an
// aeroplane or a pose it does nothing.
void LevelManager::PutOnStartPose() {
  GameObject* plane = MyPlayer.Get();
  if (!plane || !pos) return;
  const Transform& pose = pos->GetTransform();
  plane->GetTransform().SetLocalPositionAndRotation(pose.LocalPosition(), pose.LocalRotation());
}

void LevelManager::Update() {
  GameObject* plane = MyPlayer.Get();
  // Repeats every frame until StartPlane clears ApplyBrakes, so a single release of the brakes
  // elsewhere does not last while the flag is set.
  if (ApplyBrakes && plane) {
    if (WheelBreakNew* brakes = WheelBreakNew::myScript.Get()) brakes->Apply_Break();
    // Forces the grounded flag before the landing checks below read it in the same frame.
    if (WheelGroundCheck* ground = WheelGroundCheck::myScript.Get()) ground->Is_OnGround = true;
    if (auto* body = plane->GetComponent<Rigidbody>()) {
      // Takes a share of the remaining speed each frame, so the stop is gradual: if the product is
      // 0.02, a speed of 50 becomes 49, then 48.02. This only approaches zero; StopPlane is what
      // finally freezes the body.
      body->SetVelocity(Lerp(body->Velocity(), Vec3{0, 0, 0}, GetWorld().GetTime().DeltaTime() * kBrakeBlend));
      // StartPlane lifts these constraints again when the aeroplane is released.
      if (RefRigidBody) body->SetConstraints(RefRigidBody->Constraints());
    }
  }
  // Checks run from the end of AssignLevelTask until MakeDelayComplete sets Is_LevelCompleted. In
  // the seconds between a win and that moment they still run, and the game state keeps them from
  // ending the level twice.
  if (!Is_LevelStarted || Is_LevelCompleted) return;
  switch (Selected_Theme) {
    case 1: LevelCompleteCheck(); break;
    case 2: LevelCompleteCheck2(); break;
    case 3: LevelCompleteCheck3(); break;
    default: break;  // no landing check can win other themes; destinations still can
  }
}

// Training goes straight to flying, with no intro, skip button or back action for skipping.
void LevelManager::StartBusScene() {
  if (Training()) {
    AssignLevelTask();
    return;
  }
  if (Skip_btn) Skip_btn->SetActive(true);
  ExitPopUp::on_back = Conf::OnFinish::Of(*this, &LevelManager::SkipIntro);
  if (LightsObject && pos) {
    Transform& lights = LightsObject->GetTransform();
    lights.SetParent(&pos->GetTransform(), false);
    lights.SetLocalPositionAndRotation({0, 0, 0}, kIdentity);
  }
  // The passenger bus intro; a scene without one goes on as if it had ended at once. (The Flights
  // entries are templates, so the intro takes the start pose for the entry's place.)
  if (RandomOpner* intro = RandomOpner::mee.Get()) intro->StartBus();
  else IntroEnded();
}

// Stops the intro before starting the level. It goes to AssignLevelTask whatever ISDestinTemp
// says, so it suits only the intro before the flight.
void LevelManager::SkipIntro() {
  if (RandomOpner* intro = RandomOpner::mee.Get()) intro->StopIt();
  AssignLevelTask();
}

// ISDestinTemp, cleared in Awake, tells the two intros apart: when set, the level is already
// loaded and the aeroplane only needs releasing; otherwise the level still has to be set up.
void LevelManager::IntroEnded() {
  if (ISDestinTemp) StartPlane();
  else AssignLevelTask();
}

void LevelManager::StartNextBusScene() {
  // The intro again; after a mid station it ends by releasing the aeroplane.
  if (RandomOpner* intro = RandomOpner::mee.Get()) {
    if (intro->FObj) intro->FObj->GetGameObject().SetActive(true);
    if (intro->MainCam) intro->MainCam->SetActive(false);
    intro->StartBus();
  } else {
    IntroEnded();
  }
  // The back key must pause here. SkipIntro would run AssignLevelTask again, creating a second
  // layout and putting the aeroplane back at the start.
  SetFlyingBackAction();
}

// Sets up the flight in a fixed order: intro off, aeroplane on its pose, layout loaded, HUD and
// throttle prepared, and pilot input last. A missing layout or LevelFullData returns before
// Is_LevelStarted is set, so no landing checks run and input stays off.
void LevelManager::AssignLevelTask() {
  World& world = GetWorld();
  if (Skip_btn) Skip_btn->SetActive(false);
  AutoCam::CanFollow = true;
  if (RandomOpner* intro = RandomOpner::mee.Get()) {
    if (intro->FObj) intro->FObj->GetGameObject().SetActive(false);
    if (intro->MainCam) intro->MainCam->SetActive(true);
  }
  if (Btn_Start) Btn_Start->SetActive(false);
  TimerScript* timer = TimerScript::myScript.Get();
  if (timer) timer->Is_Stop = false;

  // The body has been non-kinematic since Start, so it may have moved during the intro. The pose
  // has to be restored before the save point copies it below.
  PutOnStartPose();

  const bool training = Training();
  // Training level 1 loads "Levels/Help/1", whatever the country; a normal level 5 of set 2 loads
  // "Levels/2/5".
  const std::string path = training ? "Levels/Help/" + std::to_string(Selected_Level)
                                    : LevelPath("Levels/", country_name, child_name);
  const auto layoutTemplate = world.GetResources().Load(path);
  if (!layoutTemplate) return;  // Resources names the missing layout; the run stays where it is
  GameObject* layout = world.Instantiate(*layoutTemplate);
  _LFULLDATA = layout ? layout->GetComponent<LevelFullData>() : nullptr;
  if (!_LFULLDATA) {
    Log("LevelManager: the level layout \"" + path + "\" has no LevelFullData on its root; the level cannot start");
    return;
  }
  // In training the layout's time is not used and the clock keeps the value it had.
  if (!training && timer) timer->TimerTimeInSec = float(_LFULLDATA->LeveL_Time);

  GameObject* plane = MyPlayer.Get();
  if (plane)
    if (Minimap* map = world.FindObjectOfType<Minimap>(/*includeInactive=*/true))  // the radar may show later
      map->SetPlayer(&plane->GetTransform());
  if (plane && SavePointPos)
    SavePointPos->SetPositionAndRotation(plane->GetTransform().Position(), plane->GetTransform().Rotation());
  if (Settings* settings = world.Get<Settings>()) settings->SetInt(kPlayingLevelKey, Selected_Level);

  HelpManager* help = HelpManager::myScript.Get();
  if (Selected_Theme == 1) {
    if (help) help->CheckHelp();
  } else if (help) {
    help->ShowFullHud();  // the tutorial reveals the HUD in theme 1 only
  }
  // The starting throttle is written while pilot input is still disabled.
  if (Selected_Theme == 2) AssignFlightValues2();
  Is_LevelStarted = true;

  TotalRings = _LFULLDATA->Level_Rings;
  GameManager* hud = GameManager::myScript.Get();
  // With no rings to collect, the label's parent is hidden, which takes the whole counter off the
  // HUD and not just its text.
  if (TotalRings <= 0 && hud && hud->Text_Collectable)
    if (Transform* counter = hud->Text_Collectable->GetTransform().Parent()) counter->GetGameObject().SetActive(false);
  if (hud) hud->UpdateCollectText();

  if (plane)
    if (auto* pilot = plane->GetComponent<AeroplaneUserControl4Axis>()) pilot->SetEnabled(true);
  SetFlyingBackAction();
}

void LevelManager::SetFlyingBackAction() {
  PauseManager* pause = PauseManager::myScript.Get();
  // Without a PauseManager the action is cleared, so a SkipIntro left from the intro cannot set
  // the level up a second time.
  ExitPopUp::on_back = pause ? Conf::OnFinish::Of(*pause, &PauseManager::Pause_In) : nullptr;
}

// Gives levels 10 and 7 their starting throttle; other levels keep the axis as it is. A missing
// lever does not matter to the axis, which is set either way.
void LevelManager::AssignFlightValues2() {
  Scrollbar* lever = ThrottelObj ? ThrottelObj->GetComponent<Scrollbar>() : nullptr;
  const char* throttle = AeroplaneUserControl4Axis::kThrottleAxis;
  if (Selected_Level == 10) {
    VirtualInput::SetAxis(throttle, 2);
    if (lever) lever->SetValueWithoutNotify(1);  // the lever shows full; the axis keeps 2
  } else if (Selected_Level == 7) {
    VirtualInput::SetAxis(throttle, 0.1f);
    // Moves the lever to match the axis without raising its change event.
    if (lever) lever->SetValueWithoutNotify(0.1f);
    // The smoke goes on the player's aeroplane: the Flights entries are templates, not objects.
    if (GameObject* plane = MyPlayer.Get())
      if (auto* smoke = plane->GetComponent<SmokeCtrl>()) smoke->OnSmoke();
    if (auto* axis = ThrottelObj ? ThrottelObj->GetComponent<InputAxisScrollbar>() : nullptr)
      axis->IsEngineDamaged = true;
  }
}

void LevelManager::StartPlane() {
  // The brake switch on the HUD goes off, and with it the wheel brakes the stop held on: a
  // released aeroplane that stayed braked would need the switch pressed twice to roll.
  if (BreakLogic* brakes = BreakLogic::myScript.Get()) {
    if (brakes->Is_Breaks) brakes->Call_Break();
    brakes->Is_Breaks = false;
  }
  if (WheelBreakNew* wheels = WheelBreakNew::myScript.Get()) wheels->Remove_Break();
  // Has to be cleared with the brakes, or the next Update would apply them again and copy the
  // constraints back.
  ApplyBrakes = false;
  AeroplaneController* plane = AeroplaneController::myScript.Get();
  if (auto* body = plane ? plane->GetGameObject().GetComponent<Rigidbody>() : nullptr) {
    body->SetConstraints(RigidbodyConstraints::kNone);
    body->SetKinematic(false);
  }
}

// A kinematic body no longer answers to forces, so the aeroplane stays where it is until
// StartPlane undoes this.
void LevelManager::StopPlane() {
  AeroplaneController* plane = AeroplaneController::myScript.Get();
  if (auto* body = plane ? plane->GetGameObject().GetComponent<Rigidbody>() : nullptr) body->SetKinematic(true);
}

// Delayed calls and tweens reach methods by these strings, such as "StopPlane" and "SetOrbitCamX",
// so a renamed method needs its string changed here and at each call that uses it.
void LevelManager::describe(TypeInfo<LevelManager>& t) {
  t.Field("Is_Test", &LevelManager::Is_Test)
      .Field("Selected_Level", &LevelManager::Selected_Level)
      .Field("Selected_Flight", &LevelManager::Selected_Flight)
      .Field("Selected_Theme", &LevelManager::Selected_Theme)
      .Field("Btn_Start", &LevelManager::Btn_Start)
      .Field("ThrottelObj", &LevelManager::ThrottelObj)
      .Field("LightsObject", &LevelManager::LightsObject)
      .Field("LevelTime", &LevelManager::LevelTime)
      .Field("Flights", &LevelManager::Flights)
      .Field("HelpTask", &LevelManager::HelpTask)
      .Field("LevelTask", &LevelManager::LevelTask)
      .Field("StarValues", &LevelManager::StarValues)
      .Field("TotalStarsInLevel", &LevelManager::TotalStarsInLevel)
      .Field("TotalRingsInLevel", &LevelManager::TotalRingsInLevel)
      .Field("Victory_Page", &LevelManager::Victory_Page)
      .Field("Defeat_Page", &LevelManager::Defeat_Page)
      .Field("DefeatMeassageTxt", &LevelManager::DefeatMeassageTxt)
      .Field("RefRigidBody", &LevelManager::RefRigidBody)
      .Field("Skip_btn", &LevelManager::Skip_btn)
      .Field("SavePointPos", &LevelManager::SavePointPos)
      .Field("MainCamm", &LevelManager::MainCamm)
      .Method("StartBusScene", &LevelManager::StartBusScene)
      .Method("SkipIntro", &LevelManager::SkipIntro)
      .Method("AssignLevelTask", &LevelManager::AssignLevelTask)
      .Method("AssignFlightValues2", &LevelManager::AssignFlightValues2)
      .Method("StartPlane", &LevelManager::StartPlane)
      .Method("StopPlane", &LevelManager::StopPlane)
      .Method("StartNextBusScene", &LevelManager::StartNextBusScene)
      .Method("LevelCompleteCheck", &LevelManager::LevelCompleteCheck)
      .Method("LevelCompleteCheck2", &LevelManager::LevelCompleteCheck2)
      .Method("LevelCompleteCheck3", &LevelManager::LevelCompleteCheck3)
      .Method("MidDestination_check", &LevelManager::MidDestination_check)
      .Method("LevelComplete_Call", &LevelManager::LevelComplete_Call)
      .Method("MakeDelayComplete", &LevelManager::MakeDelayComplete)
      .Method("OrbitCamX", &LevelManager::OrbitCamX)
      .Method("SetOrbitCamX", &LevelManager::SetOrbitCamX)
      .Method("LevelCompleteEffect", &LevelManager::LevelCompleteEffect)
      .Method("SetOrbitCamFalse", &LevelManager::SetOrbitCamFalse)
      .Method("CheckLevelComplete_Stuff", &LevelManager::CheckLevelComplete_Stuff)
      .Method("Defeat_In", &LevelManager::Defeat_In);
}

}  // namespace game
