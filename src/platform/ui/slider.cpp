/*
 * Turns pointer positions along a track into a value kept between two limits, and lays out the
 * fill and handle from that value. A press or a drag goes through FollowPointer, which measures a
 * fraction along the track, then SetNormalizedValue and SetValue, which fits the value, places the
 * parts and lastly runs the bindings. The offset grab_ is set on each press and used by the drags
 * that follow it.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/scalar.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

const RectTransform* ParentRect(const RectTransform& part) {
  const Transform* parent = part.GetTransform().Parent();
  return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

/// Whether a screen point lies on the part's rectangle.
bool Over(const RectTransform* part, Vec2 screenPoint) {
  UiLayout layout;
  Vec2 local;
  return part && part->Layout(layout) &&
         layout.CanvasToLocal(layout.canvas->ScreenToCanvas(screenPoint), local) && layout.rect.Contains(local);
}

}  // namespace

float Slider::Fit(float value) const {
  // The limits may come in either order: 10 and 0 give lo 0 and hi 10. A NaN or infinite value
  // becomes lo, so value_ stays finite while the limits are.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value = Clamp(std::isfinite(value) ? value : lo, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float fitted = Fit(value);
  // Compared after fitting: with wholeNumbers, going from 3 to 3.2 fits to 3 again and runs
  // nothing.
  const bool changed = fitted != value_;
  value_ = fitted;
  Place();
  if (changed) RunBindings(onValueChanged, CallArg(value_));
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Fit(value);
  Place();
}

float Slider::NormalizedValue() const {
  // Equal limits would divide by zero, so they read as 0. Swapped limits work too: 8 between 10
  // and 0 gives (8 - 10) / (0 - 10) = 0.2.
  return maxValue != minValue ? Clamp01((value_ - minValue) / (maxValue - minValue)) : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) { SetValue(LerpUnclamped(minValue, maxValue, Clamp01(fraction))); }

void Slider::Place() {
  const float n = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) PlaceAlong(*fill, direction, 0.0f, n);
  if (RectTransform* handle = handleRect.Get()) PlaceAlong(*handle, direction, n, n);
}

const RectTransform* Slider::Track() const {
  if (const RectTransform* handle = handleRect.Get()) return ParentRect(*handle);
  if (const RectTransform* fill = fillRect.Get()) return ParentRect(*fill);
  return GetGameObject().GetComponent<RectTransform>();
}

void Slider::Awake() {
  Selectable::Awake();
  // value_ is also exposed as a plain field, which bypasses Fit, so it is fitted here; no bindings
  // run.
  value_ = Fit(value_);
  Place();
}

bool Slider::Handles(PointerEventKind kind) const {
  return Selectable::Handles(kind) || (kind == PointerEventKind::Drag && IsInteractable());
}

void Slider::OnPointerDown(const PointerEvent& event) {
  // Detects whether the slider was destroyed during the base handler; no member may be touched
  // after that.
  const Ref<Component> self(this);
  Selectable::OnPointerDown(event);
  if (!self) return;
  grab_ = 0;
  float at = 0;
  const RectTransform* track = Track();
  if (track && Over(handleRect.Get(), event.position) && FractionAlong(*track, direction, event.position, at))
    grab_ = at - NormalizedValue();
  FollowPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) FollowPointer(event.position);
}

void Slider::FollowPointer(Vec2 screenPoint) {
  const RectTransform* track = Track();
  float at = 0;
  if (track && FractionAlong(*track, direction, screenPoint, at)) SetNormalizedValue(at - grab_);
}

void Slider::describe(TypeInfo<Slider>& t) {
  t.Base<Selectable>()
      .Field("value", &Slider::value_)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

}  // namespace platform
