#pragma once
// LodManger: regroups the scenery below `MainObj` into two layers, when the user interface calls
// StartA. Each direct child of MainObj moves below `TopOBJ` and joins TopLayerObjects; a child
// without children is renamed "NoChild" and an empty object takes its slot in
// SecondLayerObjects (so the two lists stay in step), one with children is renamed "HadChild" and its children move below
// `SecondObj` and join SecondLayerObjects. It does nothing each frame.
#include <vector>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class LodManger : public Component {
 public:
  Ref<GameObject> MainObj;     // whose children are regrouped
  Ref<GameObject> TopOBJ;      // new parent of those children
  Ref<GameObject> SecondObj;   // new parent of their children
  std::vector<Ref<GameObject>> TopLayerObjects;
  std::vector<Ref<GameObject>> SecondLayerObjects;
  Ref<GameObject> MainObjCam;

  void StartA();
  static void describe(TypeInfo<LodManger>& t);
};

}  // namespace game
