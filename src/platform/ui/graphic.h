#pragma once
// Graphic: a widget that the front end draws (Text, Image). It has a colour with alpha and may
// take part in hit tests (`raycastTarget`); one that does not lets pointers through to what lies
// below.
#include "platform/core/type_info.h"
#include "platform/math/types.h"

namespace platform {

class Selectable;

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  /// The colour to draw with: `color` times the tint of the button or slider that shows its state
  /// through this graphic (pressed, disabled), alpha included.
  Color EffectiveColor() const;
  void SetAlpha(float alpha) { color.a = alpha; }

  static void describe(TypeInfo<Graphic>& t);

 protected:
  Graphic() = default;

 private:
  friend class Selectable;
  Ref<Selectable> tintedBy_;
};

}  // namespace platform
