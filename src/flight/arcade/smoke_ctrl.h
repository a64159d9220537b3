#pragma once
// SmokeCtrl: the engine smoke of the engine-failure level, switched by the level flow.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class SmokeCtrl : public Component {
 public:
  static inline Ref<SmokeCtrl> myScript;

  Ref<GameObject> SmokeObj;  // the smoke effect, inactive until OnSmoke

  void Awake() override;
  void OnSmoke();
  void OffSmoke();

  static void describe(TypeInfo<SmokeCtrl>& t);
};

}  // namespace game
