#pragma once
// AeroplaneMenu_start: the menu background's aeroplane. A second after the menu starts its engine
// starts; after six it sets off along its path with its in-flight drone, and the camera rig
// moves onto the camera's own path and keeps looking at the aeroplane.
#include "platform/core/engine.h"
#include "platform/presentation/path_mover.h"

namespace game {

using namespace platform;

class AeroplaneMenu_start : public Component {
 public:
  Ref<PathMover> AeroplaneTweenObj;  // the aeroplane's path (switched off in the scene)
  Ref<PathMover> CamHomove;          // the camera's path (its object inactive in the scene)
  Ref<GameObject> parentObj;         // the camera's aiming rig
  bool LookNow = false;

  void Start() override;
  void StartEngine();
  void StartPlane();
  /// After the paths have moved this frame: the rig looks at the aeroplane.
  void LateUpdate() override;

  static void describe(TypeInfo<AeroplaneMenu_start>& t);
};

}  // namespace game
