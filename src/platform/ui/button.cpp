/*
 * Runs a list of method bindings on a click. Pointer clicks and direct calls both pass through
 * Click, which tests IsInteractable at that moment.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::Click() {
  if (IsInteractable()) RunBindings(onClick);
}

void Button::AddClickBinding(GameObject& target, std::string component, std::string method) {
  MethodBinding binding;
  binding.target = &target;
  binding.component = std::move(component);
  binding.method = std::move(method);
  onClick.push_back(std::move(binding));
}

bool Button::Handles(PointerEventKind kind) const {
  // The click is added to what Selectable handles, and only while the button is interactable.
  return Selectable::Handles(kind) || (kind == PointerEventKind::Click && IsInteractable());
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::describe(TypeInfo<Button>& t) {
  t.Base<Selectable>().Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

}  // namespace platform
