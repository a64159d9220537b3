/*
 * Turns pointer events into a pressed state, a tint and binding runs for the widgets derived from
 * it. Handles offers only Down and Up, and only while interactable; derived widgets add further
 * kinds. The link to the graphic runs both ways, through targetGraphic_ here and tintedBy_ there.
 */
#include "platform/ui/selectable.h"

#include "platform/core/world.h"
#include "platform/ui/graphic.h"

namespace platform {

void Selectable::SetInteractable(bool value) {
  interactable = value;
  // Otherwise the widget could show pressedColor again once it is made interactable.
  if (!value) pressed_ = false;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  if (graphic) graphic->tintedBy_ = this;
}

Color Selectable::Tint() const {
  // The tint multiplies the graphic's colour, so white leaves it unchanged.
  if (transition == SelectableTransition::None) return {1, 1, 1, 1};
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::Awake() {
  if (!targetGraphic_) targetGraphic_ = GetGameObject().GetComponent<Graphic>();
}

// Passing the graphic through the setter also sets its tintedBy_ link, which Awake does not do.
void Selectable::OnEnable() { SetTargetGraphic(targetGraphic_.Get()); }

void Selectable::OnDisable() { pressed_ = false; }

bool Selectable::Handles(PointerEventKind kind) const {
  return IsInteractable() && (kind == PointerEventKind::Down || kind == PointerEventKind::Up);
}

void Selectable::OnPointerDown(const PointerEvent&) {
  // Set before the bindings run, so they already see the widget as pressed; afterwards no member
  // may be touched, as the widget may be gone.
  pressed_ = true;
  RunBindings(onPointerDown);
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  RunBindings(onPointerUp);
}

void Selectable::RunBindings(const std::vector<MethodBinding>& bindings, const CallArg& value) {
  // A binding may destroy this widget: copy first, stop once gone.
  const Ref<Component> self(this);
  platform::Log& log = GetWorld().GetLog();
  const std::vector<MethodBinding> copy = bindings;
  for (const MethodBinding& b : copy) {
    b.Run(log, value);
    if (!self) return;
  }
}

void Selectable::describe(TypeInfo<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Field("targetGraphic", &Selectable::targetGraphic_)
      .Field("onPointerDown", &Selectable::onPointerDown)
      .Field("onPointerUp", &Selectable::onPointerUp)
      .Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace platform
