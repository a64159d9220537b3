#pragma once
// Reload: a reload button's target. Call_Reload loads the scene that is loaded now again, by its
// name, so the whole level restarts (without the loading scene).
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class Reload : public Component {
 public:
  void Call_Reload();
  static void describe(TypeInfo<Reload>& t);
};

}  // namespace game
