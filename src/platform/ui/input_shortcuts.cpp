/*
 * Polls the world's DeviceInput on every Update and passes a named button or axis on to the Button
 * or Scrollbar of the same object.
 */
#include "platform/ui/input_shortcuts.h"

#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/ui/button.h"
#include "platform/ui/scrollbar.h"

namespace platform {

void ButtonShortcut::Update() {
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  if (!input) return;
  // The result is kept even when the name is not found, so changing `button` after the first
  // lookup has no effect.
  if (index_ == -2) index_ = input->FindButton(button);
  if (index_ < 0 || !input->ButtonDown(index_)) return;
  if (Button* target = GetGameObject().GetComponent<Button>()) target->Click();
}

void ButtonShortcut::describe(TypeInfo<ButtonShortcut>& t) { t.Field("button", &ButtonShortcut::button); }

void ScrollbarAxis::Update() {
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  if (!input) return;
  if (index_ == -2) index_ = input->FindAxis(axis);
  if (index_ < 0) return;
  const float v = input->Axis(index_);
  if (v == 0) return;
  // With v = 1, 0.5 units per second and a 0.02 s frame the value rises by 0.01; SetValue clamps
  // the sum.
  if (Scrollbar* bar = GetGameObject().GetComponent<Scrollbar>())
    bar->SetValue(bar->Value() + v * unitsPerSecond * GetWorld().GetTime().DeltaTime());
}

void ScrollbarAxis::describe(TypeInfo<ScrollbarAxis>& t) {
  t.Field("axis", &ScrollbarAxis::axis).Field("unitsPerSecond", &ScrollbarAxis::unitsPerSecond);
}

}  // namespace platform
