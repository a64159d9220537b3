#pragma once
// NavigatorCS: the navigation arrow's holder; it only makes itself known through `myScript`.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class NavigatorCS : public Component {
 public:
  static inline Ref<NavigatorCS> myScript;
  void Awake() override;
  static void describe(TypeInfo<NavigatorCS>& t);
};

}  // namespace game
