#pragma once
// BreakLogic: the brake button of the gameplay screen. Pressing it toggles the wheel brakes and
// the button's face; while the brakes are on the throttle lever is held at the bottom, so the
// throttle runs down and the lever cannot be raised.
#include <string>

#include "flight/arcade/input_axis_scrollbar.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class BreakLogic : public Component {
 public:
  static inline Ref<BreakLogic> myScript;

  bool Is_Breaks = false;                // brakes engaged
  Ref<GameObject> Btn_Breaks;            // the button whose image shows the state
  std::string Sprite_BreaksOn;           // button faces (sprite names)
  std::string Sprite_BreaksOff;
  Ref<InputAxisScrollbar> ThrotleStickGo;  // the throttle lever held at 0 while braking

  void Awake() override;
  void Update() override;
  /// Bound to the brake button: brakes on, or off again.
  void Call_Break();

  static void describe(TypeInfo<BreakLogic>& t);

 private:
  void ShowFace(const std::string& sprite);
};

}  // namespace game
