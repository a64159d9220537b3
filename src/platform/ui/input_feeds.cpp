/*
 * Polls widgets on the same object and passes their state to DeviceInput as named buttons and
 * axes. Each component remembers what it last sent and calls the input only on a change.
 */
#include "platform/ui/input_feeds.h"

#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"

namespace platform {

void HeldButtonInput::Update() {
  const Selectable* widget = GetGameObject().GetComponent<Selectable>();
  Hold(widget && widget->IsPressed());
}

void HeldButtonInput::OnDisable() { Hold(false); }

void HeldButtonInput::Hold(bool held) {
  if (held == holding_) return;
  DeviceInput* input = GetWorld().Get<DeviceInput>();
  // holding_ stays as it was when there is no input, so the next Update tries again.
  if (!input) return;
  input->SetButton(button, held);
  holding_ = held;
}

void HeldButtonInput::describe(TypeInfo<HeldButtonInput>& t) { t.Field("button", &HeldButtonInput::button); }

void WidgetValueAxis::Update() {
  float value = 0;
  // A Scrollbar wins when the object has both widgets.
  if (const Scrollbar* bar = GetGameObject().GetComponent<Scrollbar>()) value = bar->Value();
  else if (const Slider* slider = GetGameObject().GetComponent<Slider>()) value = slider->Value();
  else return;
  // sent_ starts at −1, so a widget resting at 0 still sends its first value.
  if (value == sent_) return;
  DeviceInput* input = GetWorld().Get<DeviceInput>();
  if (!input) return;
  input->SetAxis(axis, value);
  sent_ = value;
}

void WidgetValueAxis::describe(TypeInfo<WidgetValueAxis>& t) { t.Field("axis", &WidgetValueAxis::axis); }

}  // namespace platform
