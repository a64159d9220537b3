/*
 * Shows the flying HUD piece by piece, with hints, according to the stored training number.
 * CheckHelp picks the start: a chain of hints from altitude through time and radar to throttle, a
 * single hint with the game halted, or the full HUD. Each step of the chain hides the hint before
 * it and shows its own, while the HUD part it introduces stays on. Apart from that, short hints
 * switch themselves off through Invoke, and the tilt hints run on the first level only.
 */
#include "missions/help_manager.h"

#include "menus/sounds_manager.h"
#include "missions/training.h"
#include "platform/settings/settings.h"
#include "platform/tween/tween.h"
#include "progress/my_game_prefs.h"

namespace game {
namespace {

// Objects the scene leaves unset are skipped, so a missing hint does not stop the steps around it.
void Show(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void HelpManager::Awake() {
  myScript = this;
  // The stored level does not change during a level run; OFF_Tilt asks each frame.
  const Settings* settings = GetWorld().Get<Settings>();
  // Without Settings this is false, and the tilt hints stay off.
  firstLevel_ = settings && settings->GetInt(MyGamePrefs::Selected_Level) == 1;
}

// Asks for the stored value at each call, unlike the level, which is cached in Awake.
int HelpManager::Training() const { return StoredTraining(GetWorld()); }

bool HelpManager::OnFirstLevel() const { return firstLevel_; }

// The map is brought in by moving it along local x, not by activating it; with a time of 0 it is
// meant to arrive at once.
void HelpManager::ShowMap() {
  Tween::MoveTo(MapObj, {{"x", kMapShownX}, {"time", 0}, {"delay", 0}, {"islocal", true}, {"easetype", "easeOutSine"}});
}

void HelpManager::CheckHelp() {
  const int training = Training();
  // 0 counts as 1 here. Only the altitude panel appears; the time panel, the map and the throttle
  // follow as the player goes through the chain.
  if (training <= 1) {
    Show(Panel_Altitude, true);
    Show(Btn_OkAltitude, true);
    Show(HelpObj_Altitude, true);
  } else if (training == 2) {
    Show(Panel_Altitude, true);
    Show(Collectables_Obj, true);
    Show(Panel_Time, true);
    // Hidden during this hint; StartPlaying shows it again.
    Show(ThrottleObj, false);
    Show(Btn_OkStars, true);
    Show(HelpObj_Stars, true);
    GetWorld().GetTime().SetTimeScale(0);  // the game stands still until StartPlaying
  } else {
    ShowFullHud();
  }
}

// The HUD without any hint, for players whose training number is 3 or more.
void HelpManager::ShowFullHud() {
  Show(Panel_Altitude, true);
  Show(Panel_Time, true);
  Show(ThrottleObj, true);
  Show(Collectables_Obj, true);
  ShowMap();
}

// Follows the speed hint, which it closes. CheckHelp does not need it, as it opens the altitude
// hint directly.
void HelpManager::Show_AltitudeHelp() {
  SoundsManager::PlayButtonSound();
  Show(Btn_OkSpeed, false);
  Show(HelpObj_Speed, false);
  Show(Panel_Altitude, true);
  Show(Btn_OkAltitude, true);
  Show(HelpObj_Altitude, true);
}

// Panel_Time remains after its hint closes, so the HUD grows with each step.
void HelpManager::Show_TimeHelp() {
  SoundsManager::PlayButtonSound();
  Show(Btn_OkAltitude, false);
  Show(HelpObj_Altitude, false);
  Show(Panel_Time, true);
  Show(Btn_OkTime, true);
  Show(HelpObj_Time, true);
}

void HelpManager::Show_RadarHelp() {
  SoundsManager::PlayButtonSound();
  ShowMap();
  Show(Btn_OkTime, false);
  Show(HelpObj_Time, false);
  Show(Btn_OkRadar, true);
  Show(HelpObj_Radar, true);
}

// ThrottleObj and Throttle_Obj are different objects: the first stays on for the flight, the
// second belongs to the hint and goes off in Off_HelpThrottle.
void HelpManager::Show_Throttle() {
  SoundsManager::PlayButtonSound();
  Show(Btn_OkRadar, false);
  Show(HelpObj_Radar, false);
  Show(ThrottleObj, true);
  Show(Throttle_Obj, true);
  Show(HelpMObj, true);
  // Only the first text is used; with an empty list the label keeps what it had.
  if (MainText && !Text_ToShow.empty()) MainText->SetText(Text_ToShow[0]);
}

void HelpManager::Off_HelpThrottle() {
  Show(Throttle_Obj, false);
  Show(HelpMObj, false);
}

// Ends the halt that CheckHelp began at training number 2. Until this runs the time scale stays 0.
void HelpManager::StartPlaying() {
  SoundsManager::PlayButtonSound();
  GetWorld().GetTime().SetTimeScale(1);
  Show(ThrottleObj, true);
  Show(Btn_OkStars, false);
  Show(HelpObj_Stars, false);
}

// Shows the hint and books its own end. The method is given by name, so the string must match the
// one registered in describe; the collect, checkpoint and stars hints work the same way.
void HelpManager::OnWait_Help() {
  Show(WaitHelp, true);
  Invoke("OffWait_Help", kWaitHintSeconds);
}
void HelpManager::OffWait_Help() { Show(WaitHelp, false); }

void HelpManager::OnCollect_Help() {
  Show(CollectHelp, true);
  Invoke("OffCollect_Help", kCollectHintSeconds);
}
void HelpManager::OffCollect_Help() { Show(CollectHelp, false); }

void HelpManager::OnCheckPoint_help() {
  Show(CheckPOintHelp_obj, true);
  Invoke("OffCheckPoint_help", kCheckpointHintSeconds);
}
void HelpManager::OffCheckPoint_help() { Show(CheckPOintHelp_obj, false); }

// Shows two hints with different ends: the stars hint goes off by itself after kStarsHintSeconds,
// the landing hint stays until OFFLanding_Help is called.
void HelpManager::OnLanding_Help() {
  Show(LandingHelp_Obj, true);
  Show(StarsCollectHelp_Obj, true);
  Invoke("OffstarHelp", kStarsHintSeconds);
}
void HelpManager::OffstarHelp() { Show(StarsCollectHelp_Obj, false); }
void HelpManager::OFFLanding_Help() { Show(LandingHelp_Obj, false); }

void HelpManager::On_Tilt() {
  if (OnFirstLevel()) Show(TiltHelp_Obj, true);
}

// GameManager calls this on every frame above its altitude limit. Hiding again changes nothing,
// but RunOnceA has to let only the first call through, or each frame would book another side-tilt
// hint. The sequence is On_Tilt, OFF_Tilt, a delay, On_SideTilt, and OFF_SideTilt after
// kSideTiltHintSeconds.
void HelpManager::OFF_Tilt() {
  if (!OnFirstLevel()) return;
  Show(TiltHelp_Obj, false);
  if (!RunOnceA) return;
  RunOnceA = false;
  Invoke("On_SideTilt", kSideTiltDelaySeconds);
}

// Checks the level itself, because it is registered by name and can be called without OFF_Tilt.
void HelpManager::On_SideTilt() {
  if (!OnFirstLevel()) return;
  Show(TiltSideHelp_Obj, true);
  Invoke("OFF_SideTilt", kSideTiltHintSeconds);
}
void HelpManager::OFF_SideTilt() { Show(TiltSideHelp_Obj, false); }

void HelpManager::off_TotalHelp() { Show(HelpCanvas, false); }

// Besides the scene's fields, this lists the methods that Invoke calls by name, such as
// OffWait_Help and On_SideTilt; renaming one means changing both strings.
void HelpManager::describe(TypeInfo<HelpManager>& t) {
  t.Field("HelpCanvas", &HelpManager::HelpCanvas)
      .Field("Btn_Brake", &HelpManager::Btn_Brake)
      .Field("HelpMObj", &HelpManager::HelpMObj)
      .Field("Throttle_Obj", &HelpManager::Throttle_Obj)
      .Field("MainText", &HelpManager::MainText)
      .Field("Text_ToShow", &HelpManager::Text_ToShow)
      .Field("Panel_Speed", &HelpManager::Panel_Speed)
      .Field("Panel_Altitude", &HelpManager::Panel_Altitude)
      .Field("Panel_Time", &HelpManager::Panel_Time)
      .Field("Btn_OkSpeed", &HelpManager::Btn_OkSpeed)
      .Field("HelpObj_Speed", &HelpManager::HelpObj_Speed)
      .Field("Btn_OkAltitude", &HelpManager::Btn_OkAltitude)
      .Field("HelpObj_Altitude", &HelpManager::HelpObj_Altitude)
      .Field("Btn_OkTime", &HelpManager::Btn_OkTime)
      .Field("HelpObj_Time", &HelpManager::HelpObj_Time)
      .Field("Btn_OkRadar", &HelpManager::Btn_OkRadar)
      .Field("HelpObj_Radar", &HelpManager::HelpObj_Radar)
      .Field("Btn_OkStars", &HelpManager::Btn_OkStars)
      .Field("HelpObj_Stars", &HelpManager::HelpObj_Stars)
      .Field("WaitHelp", &HelpManager::WaitHelp)
      .Field("CollectHelp", &HelpManager::CollectHelp)
      .Field("LandingHelp_Obj", &HelpManager::LandingHelp_Obj)
      .Field("StarsCollectHelp_Obj", &HelpManager::StarsCollectHelp_Obj)
      .Field("CheckPOintHelp_obj", &HelpManager::CheckPOintHelp_obj)
      .Field("TiltHelp_Obj", &HelpManager::TiltHelp_Obj)
      .Field("TiltSideHelp_Obj", &HelpManager::TiltSideHelp_Obj)
      .Field("MapObj", &HelpManager::MapObj)
      .Field("ThrottleObj", &HelpManager::ThrottleObj)
      .Field("Collectables_Obj", &HelpManager::Collectables_Obj)
      .Method("CheckHelp", &HelpManager::CheckHelp)
      .Method("Show_AltitudeHelp", &HelpManager::Show_AltitudeHelp)
      .Method("Show_TimeHelp", &HelpManager::Show_TimeHelp)
      .Method("Show_RadarHelp", &HelpManager::Show_RadarHelp)
      .Method("Show_Throttle", &HelpManager::Show_Throttle)
      .Method("Off_HelpThrottle", &HelpManager::Off_HelpThrottle)
      .Method("StartPlaying", &HelpManager::StartPlaying)
      .Method("OnWait_Help", &HelpManager::OnWait_Help)
      .Method("OffWait_Help", &HelpManager::OffWait_Help)
      .Method("OnCollect_Help", &HelpManager::OnCollect_Help)
      .Method("OffCollect_Help", &HelpManager::OffCollect_Help)
      .Method("OnCheckPoint_help", &HelpManager::OnCheckPoint_help)
      .Method("OffCheckPoint_help", &HelpManager::OffCheckPoint_help)
      .Method("OnLanding_Help", &HelpManager::OnLanding_Help)
      .Method("OffstarHelp", &HelpManager::OffstarHelp)
      .Method("OFFLanding_Help", &HelpManager::OFFLanding_Help)
      .Method("On_Tilt", &HelpManager::On_Tilt)
      .Method("OFF_Tilt", &HelpManager::OFF_Tilt)
      .Method("On_SideTilt", &HelpManager::On_SideTilt)
      .Method("OFF_SideTilt", &HelpManager::OFF_SideTilt)
      .Method("off_TotalHelp", &HelpManager::off_TotalHelp);
}

}  // namespace game
