/*
 * Turns lever positions into throttle rates on a named virtual axis, which Awake sets to 0 and
 * HandleInput leaves alone once the engine is damaged.
 */
#include "flight/arcade/input_axis_scrollbar.h"

#include "flight/arcade/virtual_input.h"
#include "missions/help_manager.h"

namespace game {

void InputAxisScrollbar::Awake() { VirtualInput::SetAxis(axis, 0); }

void InputAxisScrollbar::HandleInput(float value) {
  if (IsEngineDamaged) return;  // the axis keeps whatever value it has
  // Nothing is clamped here: a lever at 1 writes 1.8.
  VirtualInput::SetAxis(axis, 2 * value - 0.2f);
  if (value >= kHelpOffValue)
    if (HelpManager* help = HelpManager::myScript.Get()) help->Off_HelpThrottle();
}

void InputAxisScrollbar::describe(TypeInfo<InputAxisScrollbar>& t) {
  t.Field("axis", &InputAxisScrollbar::axis)
      .Field("IsEngineDamaged", &InputAxisScrollbar::IsEngineDamaged)
      .Method("HandleInput", &InputAxisScrollbar::HandleInput);
}

}  // namespace game
