#pragma once
// CaneraTumble: puts its camera under a new pivot object ("camParent") at the pivot point, so
// that the camera can be turned around that point.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class CaneraTumble : public Component {
 public:
  Ref<Transform> pivotPoint;
  Ref<GameObject> camParent;  // the pivot made by startCamFun

  void startCamFun();
  static void describe(TypeInfo<CaneraTumble>& t);
};

}  // namespace game
