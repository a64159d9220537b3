#pragma once
// HelpManager: the tutorial of theme 1 levels in the gameplay HUD. When flying begins, CheckHelp
// picks by the stored "Training" value: the first training run walks the player through the HUD
// (altitude, time, radar, throttle) with explanation bubbles and OK buttons; the second freezes the
// game on the stars bubble until its OK; a trained player gets the full HUD at once. Help triggers
// along the route show timed hints (wait, collect, checkpoint, landing, tilt). The class-wide
// `myScript` is empty while no tutorial controller exists.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class HelpManager : public Component {
 public:
  static inline Ref<HelpManager> myScript;
  /// The radar frame slides to this local x (canvas units) when it is explained or shown.
  static constexpr float kMapShownX = 548;
  // Seconds the timed hints stay.
  static constexpr float kWaitHintSeconds = 6;
  static constexpr float kCollectHintSeconds = 6;
  static constexpr float kCheckpointHintSeconds = 3;
  static constexpr float kStarsHintSeconds = 3;
  static constexpr float kSideTiltDelaySeconds = 8;
  static constexpr float kSideTiltHintSeconds = 3;

  Ref<GameObject> HelpCanvas;  // the whole tutorial overlay
  Ref<GameObject> Btn_Brake;   // the brake button (shown on the ground by the completion rules)
  Ref<GameObject> HelpMObj;      // throttle hint
  Ref<GameObject> Throttle_Obj;  // its arrow
  Ref<Text> MainText;            // text of the throttle step
  std::vector<std::string> Text_ToShow;  // hint texts; element 0 is used
  Ref<GameObject> Panel_Speed, Panel_Altitude, Panel_Time;
  Ref<GameObject> Btn_OkSpeed, HelpObj_Speed;
  Ref<GameObject> Btn_OkAltitude, HelpObj_Altitude;
  Ref<GameObject> Btn_OkTime, HelpObj_Time;
  Ref<GameObject> Btn_OkRadar, HelpObj_Radar;
  Ref<GameObject> Btn_OkStars, HelpObj_Stars;
  Ref<GameObject> WaitHelp, CollectHelp, LandingHelp_Obj, StarsCollectHelp_Obj, CheckPOintHelp_obj, TiltHelp_Obj,
      TiltSideHelp_Obj;
  Ref<GameObject> MapObj;            // the radar frame
  Ref<GameObject> ThrottleObj;       // the throttle lever
  Ref<GameObject> Collectables_Obj;  // the ring counter

  void Awake() override;
  /// The first tutorial step, by the stored "Training" value.
  void CheckHelp();
  /// The full flying HUD without explanations: what a trained player sees, and every ship or
  /// runway level (themes 2 and 3, which run no tutorial).
  void ShowFullHud();

  // The walkthrough: each OK button shows the next step.
  void Show_AltitudeHelp();
  void Show_TimeHelp();
  void Show_RadarHelp();
  void Show_Throttle();
  /// Hides the throttle hint and its arrow (the player has raised the lever).
  void Off_HelpThrottle();
  /// OK of the stars step: the game runs again.
  void StartPlaying();

  // Timed hints, fired by help triggers.
  void OnWait_Help();
  void OffWait_Help();
  void OnCollect_Help();
  void OffCollect_Help();
  void OnCheckPoint_help();
  void OffCheckPoint_help();
  void OnLanding_Help();
  void OffstarHelp();
  void OFFLanding_Help();

  // Tilt hints, on the first level only.
  void On_Tilt();
  /// Called each frame above 200 m: hides the tilt hint; the first time, the side-tilt hint follows.
  void OFF_Tilt();
  void On_SideTilt();
  void OFF_SideTilt();

  /// Hides the whole tutorial overlay (level completed or failed).
  void off_TotalHelp();

  static void describe(TypeInfo<HelpManager>& t);

 private:
  int Training() const;
  bool OnFirstLevel() const;
  void ShowMap();

  bool RunOnceA = true;     // the side-tilt hint has not been scheduled yet
  bool firstLevel_ = false;  // the stored level number is 1 (read at creation)
};

}  // namespace game
