#pragma once
// Widgets driven by the named axes and buttons of the input configuration, so that keys and
// gamepads can work the same on-screen controls a finger does (their bindings run as for a tap).
#include <string>

#include "platform/core/type_info.h"

namespace platform {

/// Presses the Button on its object when a named input button goes down (as a click would).
class ButtonShortcut : public Component {
 public:
  std::string button = "Submit";
  void Update() override;
  static void describe(TypeInfo<ButtonShortcut>& t);

 private:
  int index_ = -2;  // -2: not looked up yet; -1: no such button
};

/// Moves the Scrollbar on its object while a named input axis is off its rest value: by the axis
/// value × `unitsPerSecond` per second of game time, through SetValue, so its value-changed
/// bindings run as when dragged.
class ScrollbarAxis : public Component {
 public:
  std::string axis = "Throttle";
  float unitsPerSecond = 0.5f;
  void Update() override;
  static void describe(TypeInfo<ScrollbarAxis>& t);

 private:
  int index_ = -2;
};

}  // namespace platform
