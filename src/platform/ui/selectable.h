#pragma once
// Selectable: the base of widgets the player presses (Button, Slider, Scrollbar). It shows its
// state through a target graphic's tint and runs its pointer-down and pointer-up bindings. Not
// interactable, it takes no events, but it still covers what lies below it.
#include <vector>

#include "platform/core/method_binding.h"
#include "platform/core/type_info.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"

namespace platform {

enum class SelectableTransition {
  None,       // the target graphic keeps its colour
  ColorTint,  // the target graphic's colour is multiplied by the colour of the state
};

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Content bindings ({"target": {"ref": …}, "method": …, "arg": …}) run on pointer down / up.
  std::vector<MethodBinding> onPointerDown;
  std::vector<MethodBinding> onPointerUp;

  /// Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  void SetInteractable(bool value);
  bool IsPressed() const { return pressed_; }
  /// The graphic that shows the state: the one set, or the first on this object.
  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  /// The colour of the current state (white without a transition).
  Color Tint() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool Handles(PointerEventKind kind) const override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  static void describe(TypeInfo<Selectable>& t);

 protected:
  Selectable() = default;
  void RunBindings(const std::vector<MethodBinding>& bindings, const CallArg& value = {});

 private:
  Ref<Graphic> targetGraphic_;
  bool pressed_ = false;
};

}  // namespace platform
