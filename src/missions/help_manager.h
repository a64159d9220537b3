#pragma once
// HelpManager: the tutorial controller of the gameplay HUD: the class-wide `myScript` (empty while
// no tutorial controller exists) and the throttle hint, which the throttle lever ends.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class HelpManager : public Component {
 public:
  static inline Ref<HelpManager> myScript;

  Ref<GameObject> HelpMObj;      // throttle hint
  Ref<GameObject> Throttle_Obj;  // its arrow

  void Awake() override;
  /// Hides the throttle hint and its arrow (the player has raised the lever).
  void Off_HelpThrottle();

  static void describe(TypeInfo<HelpManager>& t);
};

}  // namespace game
