#pragma once
// Slider: a value between `minValue` and `maxValue` set by dragging along the widget. Pressing
// outside the handle jumps the value there; pressing on the handle keeps it under the pointer.
// The fill and handle are placed by their anchors inside their parents (the fill and handle areas).
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slide_direction.h"

namespace platform {

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SlideDirection direction = SlideDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  /// Run with the new value as a float whenever the value changes.
  std::vector<MethodBinding> onValueChanged;

  float Value() const { return value_; }
  /// Sets the value (clamped, rounded with `wholeNumbers`) and runs onValueChanged if it changed.
  void SetValue(float value);
  /// Sets the value without running the bindings.
  void SetValueWithoutNotify(float value);
  /// The value as a fraction of the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);

  void Awake() override;
  bool Handles(PointerEventKind kind) const override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool DragsAtOnce() const override { return true; }

  static void describe(TypeInfo<Slider>& t);

 private:
  float Fit(float value) const;
  void Place();
  /// The rectangle the pointer is measured along: the handle's parent, else the fill's, else this.
  const RectTransform* Track() const;
  void FollowPointer(Vec2 screenPoint);

  float value_ = 0;
  float grab_ = 0;  // fraction between the pointer and the handle's centre while dragging it
};

}  // namespace platform
