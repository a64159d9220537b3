#pragma once
// HelpManager: the tutorial controller of the gameplay HUD. For now it carries the class-wide
// `myScript` (empty until a tutorial controller is created) and the throttle step that the
// throttle lever ends; the walkthrough, the timed hints and the tilt hints come with the rest of
// the tutorial.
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
