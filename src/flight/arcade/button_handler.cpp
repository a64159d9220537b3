/*
 * Forwards parameterless calls to the virtual input under the configured Name, which serves as a
 * button name or an axis name depending on the method called. The down and up calls also pass the
 * current frame number, while the axis calls pass the name alone. No state is kept here between
 * calls.
 */
#include "flight/arcade/button_handler.h"

#include "flight/arcade/virtual_input.h"

namespace game {

void ButtonHandler::Awake() { myScript = this; }

void ButtonHandler::SetDownState() { VirtualInput::SetButtonDown(Name, GetWorld().GetTime().FrameCount()); }

void ButtonHandler::SetUpState() { VirtualInput::SetButtonUp(Name, GetWorld().GetTime().FrameCount()); }

void ButtonHandler::SetAxisPositiveState() { VirtualInput::SetAxisPositive(Name); }

void ButtonHandler::SetAxisNeutralState() { VirtualInput::SetAxisZero(Name); }

void ButtonHandler::SetAxisNegativeState() { VirtualInput::SetAxisNegative(Name); }

void ButtonHandler::describe(TypeInfo<ButtonHandler>& t) {
  t.Field("Name", &ButtonHandler::Name)
      .Method("SetDownState", &ButtonHandler::SetDownState)
      .Method("SetUpState", &ButtonHandler::SetUpState)
      .Method("SetAxisPositiveState", &ButtonHandler::SetAxisPositiveState)
      .Method("SetAxisNeutralState", &ButtonHandler::SetAxisNeutralState)
      .Method("SetAxisNegativeState", &ButtonHandler::SetAxisNegativeState);
}

}  // namespace game
