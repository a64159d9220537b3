/*
 * Makes the component types of the missions code known to the platform by name and returns their
 * class-wide state to its starting values. RegisterMissionsTypes hands over ResetMissionsState as
 * a callback under the key "missions", then registers the types. The reset is needed because
 * static members outlive the objects that filled them. A new component with static state therefore
 * needs both a registration and its own lines in the reset.
 */
#include "missions/register.h"

#include "missions/add_ons.h"
#include "missions/bus_passengers.h"
#include "missions/bus_script.h"
#include "missions/check_player_pos.h"
#include "missions/collision_checker.h"
#include "missions/control_point.h"
#include "missions/country_look.h"
#include "missions/cover_colliders.h"
#include "missions/destination_draw.h"
#include "missions/destination_point_check.h"
#include "missions/draw_line.h"
#include "missions/follow_camera_bus.h"
#include "missions/game_manager.h"
#include "missions/ground_check.h"
#include "missions/help_manager.h"
#include "missions/help_obj.h"
#include "missions/hints.h"
#include "missions/level_full_data.h"
#include "missions/level_manager.h"
#include "missions/level_no.h"
#include "missions/lod_manger.h"
#include "missions/mid_station_handler.h"
#include "missions/navigator_cs.h"
#include "missions/pause_button.h"
#include "missions/pause_manager.h"
#include "missions/posmaker.h"
#include "missions/random_opner.h"
#include "missions/reload.h"
#include "missions/rewards_tween.h"
#include "missions/ring_count.h"
#include "missions/star_anim.h"
#include "missions/star_count.h"
#include "missions/task_pop_up.h"
#include "missions/timer_script.h"
#include "missions/water_splash.h"
#include "missions/wheel_ground_check.h"
#include "missions/wheel_trigger.h"
#include "platform/core/class_wide_state.h"

namespace game {

void RegisterMissionsTypes() {
  AddClassWideReset("missions", &ResetMissionsState);
  GameManager::RegisterEnums();
  // The name is a plain string that the compiler does not tie to the class, so renaming a class
  // leaves its registered name unchanged until the string is edited too.
  RegisterType<LevelManager>("LevelManager");
  RegisterType<LevelFullData>("LevelFullData");
  RegisterType<AddOns>("AddOns");
  RegisterType<POSMAKER>("POSMAKER");
  RegisterType<RingCount>("RingCount");
  RegisterType<StarCount>("StarCount");
  RegisterType<ControlPoint>("ControlPoint");
  RegisterType<DestinationPointCheck>("DestinationPointCheck");
  RegisterType<WheelGroundCheck>("WheelGroundCheck");
  RegisterType<WheelTrigger>("WheelTrigger");
  RegisterType<MidStationHandler>("MidStationHandler");
  // This type shares a header with MidStationHandler but needs its own entry, since registration
  // goes by type.
  RegisterType<OnEnableMidStation>("OnEnableMidStation");
  RegisterType<TimerScript>("TimerScript");
  RegisterType<CheckPlayerPos>("CheckPlayerPos");
  RegisterType<GameManager>("GameManager");
  RegisterType<HelpManager>("HelpManager");
  RegisterType<HelpObj>("HelpObj");
  RegisterType<Hints>("Hints");
  RegisterType<TaskPopUp>("TaskPopUp");
  RegisterType<RandomOpner>("RandomOpner");
  RegisterType<BusScript>("BusScript");
  RegisterType<BusPassengers>("BusPassengers");
  RegisterType<FollowCameraBus>("FollowCameraBus");
  RegisterType<DestinationDraw>("DestinationDraw");
  RegisterType<DrawLine>("DrawLine");
  RegisterType<LevelNo>("LevelNo");
  RegisterType<Reload>("Reload");
  RegisterType<LodManger>("LodManger");
  RegisterType<NavigatorCS>("NavigatorCS");
  RegisterType<CoverColliders>("CoverColliders");
  RegisterType<WaterSplash>("WaterSplash");
  RegisterType<CountryLook>("CountryLook");
  RegisterType<GroundCheck>("GroundCheck");
  RegisterType<CollisionChecker>("CollisionChecker");
  RegisterType<PauseManager>("PauseManager");
  RegisterType<PauseButton>("PauseButton");
  RegisterType<Rewards_Tween>("Rewards_Tween");
  RegisterType<StarAnim>("StarAnim");
}

// Covers static members only; instance fields begin anew with each object. No line reads what
// another has set, so their order is free.
void ResetMissionsState() {
  ControlPoint::EnableControls = false;
  HelpManager::myScript.Reset();
  // An emptied reference makes callers that test Get(), such as
  // MidStationHandler::ContinueJourney, skip their call until a new instance fills it.
  LevelManager::myScript.Reset();
  LevelManager::MyPlayer.Reset();
  LevelManager::TotalRings = 0;
  LevelManager::checkPointScore = 0;
  LevelManager::Lfailed = false;
  // Left true, this would make the next bus intro end in StartPlane instead of AssignLevelTask.
  LevelManager::ISDestinTemp = false;
  WheelGroundCheck::myScript.Reset();
  MidStationHandler::mee.Reset();
  MidStationHandler::NextStation.clear();
  TimerScript::myScript.Reset();
  GameManager::myScript.Reset();
  // RandomOpner fills this in Start, not in Awake, so it stays empty a little longer than
  // references set at Awake.
  RandomOpner::mee.Reset();
  NavigatorCS::myScript.Reset();
  GroundCheck::myScript.Reset();
  GroundCheck::crashLife = false;
  // Only the reference is handled here; PauseManager::OnDestroy puts back the time scale and the
  // listener volume.
  PauseManager::myScript.Reset();
  Rewards_Tween::myScript.Reset();
}

}  // namespace game
