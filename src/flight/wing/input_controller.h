#pragma once
// InputController: how one part of the wing-based aircraft reads the pilot, a plain value
// embedded in that part (a control surface's stick axis, the camera button).
//
// Axes: on a handheld phone (DeviceInput::IsHandheld) they read the device acceleration
// straight — x, y + 0.5 or z (g) for the three getters; elsewhere (desktop, headless) the named
// axis `AxisName` of the input configuration (content/input.json), 0 without a name. Either is
// clamped to −1 … 1 and negated by `Invert`. The axes ignore `Source` and `ManualInput`.
//
// Buttons follow `Source`: Manual reads `ManualButtonPressed`; Reflected reads the boolean field
// named `ReflectedFieldName` of `ReflectedComponent` (a reference to an object reads the first of
// its components that has a boolean field of that name); InputManager reads the named button
// `ButtonName`; Tilt never presses. `Invert` inverts the state. Each GetButton or
// GetButtonPressed call moves the press edge on, so one reader polls a controller once a frame.
#include <string>

#include "platform/core/engine.h"
#include "platform/input/device_input.h"

namespace game {

using namespace platform;

enum class InputSource { InputManager = 0, Reflected = 1, Manual = 2, Tilt = 3 };

struct InputController {
  std::string AxisName;            // named axis read off the phone
  std::string ButtonName;          // named button of source InputManager
  std::string ReflectedFieldName;  // boolean field read for source Reflected
  InputSource Source = InputSource::InputManager;
  bool Invert = false;             // negate the axis, invert the button
  Ref<Component> ReflectedComponent;
  float ManualInput = 0;           // −1 … 1
  bool ManualButtonPressed = false;
  bool ButtonPressedLastFrame = false;
  bool ButtonWasPressedThisFrame = false;

  void SetInputSource(InputSource source) { Source = source; }
  /// Stores the manual axis value clamped to −1 … 1.
  void SetManualInputMinusOneToOne(float value);
  void SetManualInputButtonPressed(bool pressed) { ManualButtonPressed = pressed; }

  /// The axis: acceleration x on a handheld phone, else the named axis (see above).
  float GetAxisInput(const DeviceInput* input);
  /// As GetAxisInput, with acceleration y + 0.5 on a handheld phone.
  float GetAxisInput_Y(const DeviceInput* input);
  /// As GetAxisInput, with acceleration z on a handheld phone.
  float GetAxisInput_Z(const DeviceInput* input);

  /// The button's state by `Source` (see above), and the edge detection moved on.
  bool GetButton(const DeviceInput* input);
  /// True on the first poll after the button went down.
  bool GetButtonPressed(const DeviceInput* input);

  static void describe(TypeInfo<InputController>& t);
  static void RegisterEnums();

 private:
  static constexpr int kUnresolved = -2;
  float Axis(const DeviceInput* input, float handheldValue);
  bool ReflectedState();

  // Names looked up once, not every frame.
  const DeviceInput* axisInput_ = nullptr;
  const DeviceInput* buttonInput_ = nullptr;
  std::string resolvedAxis_, resolvedButton_;
  int axisIndex_ = kUnresolved, buttonIndex_ = kUnresolved;
  Ref<Component> reflectedTarget_;
  Ref<Component> reflectedFrom_;
  std::string reflectedName_;
  const FieldDesc* reflectedField_ = nullptr;
};

}  // namespace game
