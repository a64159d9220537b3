#pragma once
// Scrollbar: a value 0 … 1 shown by a handle that covers `size` of the track (the throttle lever:
// bottom to top). Dragging the handle moves it with the pointer; pressing the track outside it
// puts the handle's centre under the pointer. The handle is placed by its anchors in its parent.
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slide_direction.h"

namespace platform {

class Scrollbar : public Selectable {
 public:
  SlideDirection direction = SlideDirection::BottomToTop;
  Ref<RectTransform> handleRect;
  /// Run with the new value as a float whenever the value changes.
  std::vector<MethodBinding> onValueChanged;

  float Value() const { return value_; }
  /// Sets the value (clamped to 0 … 1) and runs onValueChanged if it changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// The handle's share of the track, 0 … 1.
  float Size() const { return size_; }
  void SetSize(float size);

  void Awake() override;
  bool Handles(PointerEventKind kind) const override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool DragsAtOnce() const override { return true; }

  static void describe(TypeInfo<Scrollbar>& t);

 private:
  void Place();
  const RectTransform* Track() const;
  void FollowPointer(Vec2 screenPoint);

  float value_ = 0;
  float size_ = 0.2f;
  float grab_ = 0;
};

}  // namespace platform
