#pragma once
// Button: runs its click bindings when pressed and released on it (content form
// "onClick": [{"target": {"ref": "Canvas/Menu"}, "method": "OnClickButton", "arg": 3}]).
#include <vector>

#include "platform/ui/selectable.h"

namespace platform {

class Button : public Selectable {
 public:
  std::vector<MethodBinding> onClick;

  /// Runs the click bindings as a tap would; nothing when the button is not interactable.
  void Click();
  /// Adds a click binding: `method` of the component registered as `component` on `target`.
  void AddClickBinding(GameObject& target, std::string component, std::string method);

  bool Handles(PointerEventKind kind) const override;
  void OnPointerClick(const PointerEvent& event) override;

  static void describe(TypeInfo<Button>& t);
};

}  // namespace platform
