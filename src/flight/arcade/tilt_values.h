#pragma once
// TiltValues: a debug readout of the device acceleration.
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class TiltValues : public Component {
 public:
  static inline Ref<TiltValues> myScript;

  Ref<Text> Value_X;
  Ref<Text> Value_Y;

  void Awake() override;
  void Update() override;

  static void describe(TypeInfo<TiltValues>& t);
};

}  // namespace game
