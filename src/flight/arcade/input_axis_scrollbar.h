#pragma once
// InputAxisScrollbar: the throttle lever. A vertical scroll bar (0 at the bottom, 1 at the top)
// whose value-changed binding calls HandleInput; it writes its virtual axis as a throttle rate:
// 2 × value − 0.2, so the bottom lowers the throttle slowly, 0.1 holds it and 0.6 or more raises
// it at full rate.
#include <string>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class InputAxisScrollbar : public Component {
 public:
  /// From this lever value up the tutorial's throttle hint goes away.
  static constexpr float kHelpOffValue = 0.5f;

  std::string axis = "Vertical";  // the virtual axis it writes
  bool IsEngineDamaged = false;   // set for the engine-failure level: the lever does nothing

  void Awake() override;
  /// The lever moved to `value` (0 … 1).
  void HandleInput(float value);

  static void describe(TypeInfo<InputAxisScrollbar>& t);
};

}  // namespace game
