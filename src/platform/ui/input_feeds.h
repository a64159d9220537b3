#pragma once
// Widgets that feed the named axes and buttons of the input configuration, so that game code
// reading named input sees the on-screen controls as it sees keys and sticks (the reverse of
// input_shortcuts.h). The input takes what they set at its next Input stage, a frame later.
#include <string>

#include "platform/core/type_info.h"

namespace platform {

/// Holds a named input button while the Selectable on its object (a Button) is pressed, as a
/// finger holds it; lets go when released, disabled or deactivated.
class HeldButtonInput : public Component {
 public:
  std::string button = "Fire1";
  void Update() override;
  void OnDisable() override;
  static void describe(TypeInfo<HeldButtonInput>& t);

 private:
  void Hold(bool held);
  bool holding_ = false;
};

/// Sets a named input axis to the value of the Scrollbar or Slider on its object whenever it
/// changes (a lever's position as an axis of 0 … 1).
class WidgetValueAxis : public Component {
 public:
  std::string axis = "Throttle";
  void Update() override;
  static void describe(TypeInfo<WidgetValueAxis>& t);

 private:
  float sent_ = -1;  // the value last set; −1: none yet
};

}  // namespace platform
