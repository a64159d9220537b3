/*
 * Turns device, named or script-set input into one axis value or button state for the part that
 * owns the controller. The three axis getters differ only in the acceleration they hand to Axis,
 * which picks the source, clamps and inverts. GetButton does the same for buttons and also keeps
 * the press edge, so its calls change state. Name lookups are cached and repeated only when the
 * name or its source changes.
 */
#include "flight/wing/input_controller.h"

namespace game {

namespace {
constexpr float kHandheldYOffset = 0.5f;  // g added to the acceleration's y on the phone
}  // namespace

void InputController::SetManualInputMinusOneToOne(float value) { ManualInput = Clamp(value, -1.0f, 1.0f); }

float InputController::Axis(const DeviceInput* input, float handheldValue) {
  float value = 0;
  if (input && input->IsHandheld()) {
    value = handheldValue;
  } else if (input && !AxisName.empty()) {
    // A failed lookup is cached as well: the negative index stays until the name or device
    // changes, so an unknown name is neither searched nor logged on each call.
    if (axisInput_ != input || resolvedAxis_ != AxisName) {
      axisInput_ = input;
      resolvedAxis_ = AxisName;
      axisIndex_ = input->FindAxis(AxisName);
      if (axisIndex_ < 0) input->Axis(AxisName);  // logs the unknown name once
    }
    if (axisIndex_ >= 0) value = input->Axis(axisIndex_);
  }
  // Clamped before inversion: an acceleration y of -0.8 becomes -0.3 with the offset, and 0.3 when
  // inverted.
  value = Clamp(value, -1.0f, 1.0f);
  return Invert ? -value : value;
}

float InputController::GetAxisInput(const DeviceInput* input) {
  return Axis(input, input ? input->Acceleration().x : 0.0f);
}

float InputController::GetAxisInput_Y(const DeviceInput* input) {
  return Axis(input, input ? input->Acceleration().y + kHandheldYOffset : 0.0f);
}

float InputController::GetAxisInput_Z(const DeviceInput* input) {
  return Axis(input, input ? input->Acceleration().z : 0.0f);
}

bool InputController::ReflectedState() {
  Component* from = ReflectedComponent.Get();
  if (!from || ReflectedFieldName.empty()) return false;
  // The search runs again only for a new component or field name. Clearing the old target first
  // means a failed search reads as false instead of the previous field.
  if (from != reflectedFrom_.Get() || reflectedName_ != ReflectedFieldName) {
    reflectedFrom_ = from;
    reflectedName_ = ReflectedFieldName;
    reflectedTarget_.Reset();
    reflectedField_ = nullptr;
    const auto fits = [&](Component& c) {
      const FieldDesc* f = c.Type().FindField(ReflectedFieldName);
      if (!f || !f->readBool) return false;
      reflectedTarget_ = &c;
      reflectedField_ = f;
      return true;
    };
    // The referenced component itself is tried first; its neighbours on the same object are
    // searched only if it has no readable boolean of that name.
    if (!fits(*from))
      for (const auto& c : from->GetGameObject().Components())
        if (fits(*c)) break;
  }
  Component* target = reflectedTarget_.Get();
  return target && reflectedField_ && reflectedField_->readBool(target);
}

bool InputController::GetButton(const DeviceInput* input) {
  bool state = false;
  switch (Source) {
    case InputSource::Manual: state = ManualButtonPressed; break;
    case InputSource::Reflected: state = ReflectedState(); break;
    case InputSource::InputManager:
      if (input && !ButtonName.empty()) {
        if (buttonInput_ != input || resolvedButton_ != ButtonName) {
          buttonInput_ = input;
          resolvedButton_ = ButtonName;
          buttonIndex_ = input->FindButton(ButtonName);
          if (buttonIndex_ < 0) input->Button(ButtonName);  // logs the unknown name once
        }
        state = buttonIndex_ >= 0 && input->Button(buttonIndex_);
      }
      break;
    case InputSource::Tilt: state = false; break;
  }
  // Applied after the source is read, so an inverted controller with no button name, or with Tilt,
  // reads as held.
  if (Invert) state = !state;
  // The edge compares with the previous poll and must be computed before that record is
  // overwritten. Polls of up, down, down give false, true, false; with Invert the edge falls on
  // the physical release.
  ButtonWasPressedThisFrame = state && !ButtonPressedLastFrame;
  ButtonPressedLastFrame = state;
  return state;
}

bool InputController::GetButtonPressed(const DeviceInput* input) {
  // Called for its side effect: it refreshes the edge flag returned below.
  GetButton(input);
  return ButtonWasPressedThisFrame;
}

void InputController::describe(TypeInfo<InputController>& t) {
  t.Field("AxisName", &InputController::AxisName)
      .Field("ButtonName", &InputController::ButtonName)
      .Field("ReflectedFieldName", &InputController::ReflectedFieldName)
      .Field("Source", &InputController::Source)
      .Field("Invert", &InputController::Invert)
      .Field("ReflectedComponent", &InputController::ReflectedComponent)
      .Field("ManualInput", &InputController::ManualInput)
      .Field("ManualButtonPressed", &InputController::ManualButtonPressed);
}

void InputController::RegisterEnums() {
  RegisterEnum<InputSource>({{"InputManager", InputSource::InputManager},
                             {"Reflected", InputSource::Reflected},
                             {"Manual", InputSource::Manual},
                             {"Tilt", InputSource::Tilt}});
}

}  // namespace game
