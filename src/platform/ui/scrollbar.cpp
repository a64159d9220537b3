/*
 * Keeps a value and a handle size, both from 0 to 1, and mirrors them in the handle's anchors
 * through Place. Pointer positions become fractions along the track, and FollowPointer turns these
 * into values for SetValue.
 */
#include "platform/ui/scrollbar.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/scalar.h"
#include "platform/ui/canvas.h"

namespace platform {

void Scrollbar::SetValue(float value) {
  const float fitted = std::isfinite(value) ? Clamp01(value) : 0.0f;
  const bool changed = fitted != value_;
  value_ = fitted;
  Place();
  // Comes last, since a binding may destroy this widget; by then the value and the handle agree.
  if (changed) RunBindings(onValueChanged, CallArg(value_));
}

void Scrollbar::SetValueWithoutNotify(float value) {
  value_ = std::isfinite(value) ? Clamp01(value) : 0.0f;
  Place();
}

void Scrollbar::SetSize(float size) {
  size_ = std::isfinite(size) ? Clamp01(size) : 0.0f;
  Place();
}

void Scrollbar::Place() {
  // Size 0.2 and value 0.5 put the handle from 0.4 to 0.6; at value 1 it ends exactly at 1.
  const float from = value_ * (1.0f - size_);
  if (RectTransform* handle = handleRect.Get()) PlaceAlong(*handle, direction, from, from + size_);
}

const RectTransform* Scrollbar::Track() const {
  // The handle's anchors are fractions of its parent, so pointer fractions must be measured on
  // that same rectangle.
  if (const RectTransform* handle = handleRect.Get())
    if (const Transform* parent = handle->GetTransform().Parent())
      return parent->GetGameObject().GetComponent<RectTransform>();
  return GetGameObject().GetComponent<RectTransform>();
}

void Scrollbar::Awake() {
  Selectable::Awake();
  // Brings the described fields into range and places the handle without running onValueChanged.
  SetSize(size_);
  SetValueWithoutNotify(value_);
}

bool Scrollbar::Handles(PointerEventKind kind) const {
  return Selectable::Handles(kind) || (kind == PointerEventKind::Drag && IsInteractable());
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
  const Ref<Component> self(this);
  Selectable::OnPointerDown(event);
  // The bindings run by the base class may have destroyed this scrollbar.
  if (!self) return;
  grab_ = 0;
  const RectTransform* track = Track();
  float at = 0;
  if (!track || !FractionAlong(*track, direction, event.position, at)) return;
  const float from = value_ * (1.0f - size_);
  // Pressing a handle that spans 0.4 to 0.6 at 0.55 stores 0.05, so the value stays (0.55 - 0.05 -
  // 0.1) / 0.8 = 0.5 and the handle does not jump.
  if (at >= from && at <= from + size_) grab_ = at - (from + size_ * 0.5f);  // on the handle
  FollowPointer(event.position);
}

void Scrollbar::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) FollowPointer(event.position);
}

void Scrollbar::FollowPointer(Vec2 screenPoint) {
  const RectTransform* track = Track();
  float at = 0;
  if (!track || !FractionAlong(*track, direction, screenPoint, at)) return;
  const float travel = 1.0f - size_;
  // A handle as long as the track has no travel to divide by.
  SetValue(travel > 0 ? (at - grab_ - size_ * 0.5f) / travel : 0.0f);
}

void Scrollbar::describe(TypeInfo<Scrollbar>& t) {
  t.Base<Selectable>()
      .Field("value", &Scrollbar::value_)
      .Field("size", &Scrollbar::size_)
      .Field("direction", &Scrollbar::direction)
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("onValueChanged", &Scrollbar::onValueChanged)
      .Method("SetValue", &Scrollbar::SetValue);
}

}  // namespace platform
