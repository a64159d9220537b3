#include "platform/ui/button.h"

namespace platform {

void Button::Click() {
  if (IsInteractable()) RunBindings(onClick);
}

bool Button::Handles(PointerEventKind kind) const {
  return Selectable::Handles(kind) || (kind == PointerEventKind::Click && IsInteractable());
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::describe(TypeInfo<Button>& t) {
  t.Base<Selectable>().Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

}  // namespace platform
