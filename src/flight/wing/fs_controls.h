#pragma once
// FS_Controls: the wing-based aircraft's cockpit button panel: the throttle lever (read by the
// engines as `Value_Throttle`), the gear and brake buttons whose faces show their state, and the
// camera button. The gear and wheel brakes belong to the undercarriage on the aircraft; the panel
// asks them by name ("LandingGears" on the aircraft's root, "Apply_Break" and "Remove_Break" on
// its wheels), so a panel without them only shows its faces. The brake button sets the wheel
// brakes on and off with its face; Remove_Break releases them and shows the button off.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class FS_Controls : public Component {
 public:
  static inline Ref<FS_Controls> myScript;

  /// The gear button works only above this many feet (Aircraft::AltitudeValue).
  static constexpr int kGearMinimumFeet = 10;

  Ref<GameObject> Obj_Throttel;  // the throttle lever: a Slider or a Scrollbar, 0 … 1
  float Value_Throttle = 0;      // the lever's last value
  Ref<GameObject> Btn_Gear;      // buttons whose image shows the state
  Ref<GameObject> Btn_Breaks;
  std::string Sprite_GearOn, Sprite_GearOff, Sprite_BreaksOn, Sprite_BreaksOff;
  bool Is_Breaks = false;
  bool Is_LandGears = false;
  Ref<Text> TextA_Speed, Text_Speed, Text_Altitude;  // labels nothing writes
  float Value_Break = 0;                             // nothing writes it

  void Awake() override;
  void Update() override;

  /// The camera button: the aircraft's next camera view (the argument is not used).
  void Set_Cam(int Value);
  /// The gear button: toggles the gear above 10 feet.
  void Call_LandGears();
  /// The brake button: toggles `Is_Breaks`, its face and the wheel brakes.
  void Call_Break();
  /// Releases the wheel brakes and shows the brake button off (`Is_Breaks` cleared).
  void Remove_Break();
  /// `Value_Throttle` = the lever's value.
  void GetThrottleValue();

  static void describe(TypeInfo<FS_Controls>& t);

 private:
  static void ShowFace(const Ref<GameObject>& button, const std::string& sprite);
  /// Calls `method` by name on the objects of the aircraft's wheel colliders (gear up too).
  static void SendToWheels(const char* method);
};

}  // namespace game
