#pragma once
// ButtonHandler: an on-screen button that drives the virtual button or axis `Name`; its
// operations are bound to the button's pointer-down and pointer-up events.
#include <string>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class ButtonHandler : public Component {
 public:
  static inline Ref<ButtonHandler> myScript;

  std::string Name;  // the virtual button or axis it drives

  void Awake() override;
  void SetDownState();
  void SetUpState();
  void SetAxisPositiveState();
  void SetAxisNeutralState();
  void SetAxisNegativeState();

  static void describe(TypeInfo<ButtonHandler>& t);
};

}  // namespace game
